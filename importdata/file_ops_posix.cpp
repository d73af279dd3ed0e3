/*
 * Copies with std::filesystem, overwriting any existing target; the error_code overloads turn
 * failures into false instead of exceptions.
 */
#include <filesystem>
#include <system_error>

#include "importdata/file_ops.h"

namespace importdata {

bool CopyFileForArchive(const std::string& source, const std::string& target, void*) {
    std::error_code error;
    const std::filesystem::path to(target);
    if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path(), error);
    return std::filesystem::copy_file(source, to, std::filesystem::copy_options::overwrite_existing, error);
}

}  // namespace importdata
