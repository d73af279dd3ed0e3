#pragma once
// A deterministic import folder: files 1000.dta, 1001.dta... each with the same number
// of forms, every form with a symbol, a name, flags and a dozen field lines.
#include <string>

namespace bench {

// Writes the files into folder (ending with a backslash); returns the bytes written.
size_t WriteImportFolder(const std::string& folder, int files, int formsPerFile);

}  // namespace bench
