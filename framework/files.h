#pragma once
// File system queries and the recursive creation of directories, with ANSI
// (Windows-1250) paths.
#include <string>

namespace framework {

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the directory and every missing parent; failures are not reported (the
// caller checks DirectoryExists when it matters). A trailing backslash is ignored.
void ForceDirectories(const std::string& path);
// The full path of the running program (ParamStr(0)).
std::string ExeFileName();

}  // namespace framework
