/*
 * Reads a file through inih into a map from section name to "key=value" lines, which callers then
 * take whole or search by key.
 */
#include "bench/ini_refresh/inih_reader.h"

#include <ini.h>

namespace bench {

InihReader::InihReader(const std::string& path) { ini_parse(path.c_str(), &InihReader::Handler, this); }

// Returning 1 tells inih to go on parsing.
int InihReader::Handler(void* user, const char* section, const char* name, const char* value) {
    static_cast<InihReader*>(user)->sections_[section].push_back(std::string(name) + "=" + value);
    return 1;
}

// The lookup is case-sensitive. The strings are moved out, so each section is meant to be taken
// once.
bool InihReader::TakeSectionLines(const std::string& name, framework::TStringList& lines) {
    const auto it = sections_.find(name);
    if (it == sections_.end()) return false;
    lines.Reserve(it->second.size());
    for (std::string& line : it->second) lines.Add(std::move(line));
    return true;
}

// A line matches only when key is followed by '=': key "Count" returns "200" from "Count=200" but
// skips "Counter=5".
std::string InihReader::Value(const std::string& section, const std::string& key) const {
    const auto it = sections_.find(section);
    if (it == sections_.end()) return std::string();
    for (const std::string& line : it->second)
        if (line.size() > key.size() && line[key.size()] == '=' && line.compare(0, key.size(), key) == 0)
            return line.substr(key.size() + 1);
    return std::string();
}

}  // namespace bench
