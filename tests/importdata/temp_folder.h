#pragma once
// Real files for the import-data tests: a private folder per test (the tests' shared
// support), whole files written and read as bytes.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "tests/support/temp_folder.h"

namespace importdata::testing {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// Lines joined as an INI file holds them: each followed by CR LF.
inline std::string CrLf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

}  // namespace importdata::testing
