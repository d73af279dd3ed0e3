#pragma once
// Deterministic import files for the refresh benchmark: each one a [charcode] section,
// [Formularze] Count=N and N form sections with symbol, name, edit, calc and P-lines.
#include <string>
#include <vector>

namespace bench {

struct ImportSet {
    std::vector<std::string> paths;
    size_t bytes = 0;
    size_t lines = 0;
    int forms = 0;
};

ImportSet WriteImportFiles(const std::string& dir, int files, int formsPerFile);

}  // namespace bench
