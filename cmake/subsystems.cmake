# mv_add_subsystems(<folder>...): each folder of the list is part of the tree; one
# that is missing (or has no CMakeLists.txt) stops the configure instead of leaving
# its targets and tests out unnoticed.
macro(mv_add_subsystems)
  foreach(mv_subsystem ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${mv_subsystem}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${mv_subsystem}/CMakeLists.txt is missing: the source tree is incomplete.")
    endif()
    add_subdirectory(${mv_subsystem})
  endforeach()
endmacro()

# mv_add_compile_options(<option>...): options of the C and C++ compilers only; the
# resource compiler (windres) takes none of them.
function(mv_add_compile_options)
  foreach(option ${ARGN})
    add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:${option}>)
  endforeach()
endfunction()
