#pragma once
// The archive write-back's copy, one implementation per platform: the shell's copy on
// Windows, the standard library elsewhere. Existence questions: framework/files.h.
#include <string>

namespace importdata {

// Copies `source` to `target` without asking anything, creating missing folders;
// false when the copy failed or was aborted. `ownerWindow` owns any shell window.
bool CopyFileForArchive(const std::string& source, const std::string& target, void* ownerWindow);

}  // namespace importdata
