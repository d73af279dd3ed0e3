#pragma once
// The few file-system questions of the archive write-back, one implementation per
// platform: the shell's copy on Windows, the standard library elsewhere.
#include <string>

namespace importdata {

// An empty directory value means the current directory, which exists.
bool DirectoryExists(const std::string& directory);
// True for an existing entry that is not a directory.
bool FileExists(const std::string& path);
// Copies `source` to `target` without asking anything, creating missing folders;
// false when the copy failed or was aborted. `ownerWindow` owns any shell window.
bool CopyFileForArchive(const std::string& source, const std::string& target, void* ownerWindow);

}  // namespace importdata
