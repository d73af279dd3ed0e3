#pragma once
// The import files read as a developer would with the inih library: ini_parse with a
// handler that keeps each section's lines as "key=value" strings. Only in the native
// benchmark, as the yardstick of a library one would pick; never in the program.
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/string_list.h"

namespace bench {

class InihReader {
public:
    explicit InihReader(const std::string& path);
    // Moves the section's lines into lines; false when there is no such section.
    bool TakeSectionLines(const std::string& name, framework::TStringList& lines);
    std::string Value(const std::string& section, const std::string& key) const;

private:
    static int Handler(void* user, const char* section, const char* name, const char* value);
    std::unordered_map<std::string, std::vector<std::string>> sections_;
};

}  // namespace bench
