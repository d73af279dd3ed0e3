#pragma once
// File system queries and the recursive creation of directories, with ANSI
// (Windows-1250) paths: files_win32.cpp on Windows, files_posix.cpp for the native
// builds of the platform-free code.
#include <string>

namespace framework {

// An entry of that name exists and is not a directory. An empty path names nothing.
bool FileExists(const std::string& path);
// A directory of that name exists. An empty path names nothing: false (a caller for
// whom an empty folder value means the current directory says so itself).
bool DirectoryExists(const std::string& path);
// Creates the directory and every missing parent; failures are not reported (the
// caller checks DirectoryExists when it matters). A trailing backslash is ignored.
void ForceDirectories(const std::string& path);
// The full path of the running program (ParamStr(0)).
std::string ExeFileName();

}  // namespace framework
