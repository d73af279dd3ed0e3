#pragma once
// The least a reader of import files must do: one read per file, lines split with
// memchr, sections indexed by upper-cased name; no document, no cache, no key index.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/string_list.h"

namespace bench {

class MinimalReader {
public:
    explicit MinimalReader(const std::string& path);
    // Appends the section's lines; false when there is no such section.
    bool SectionLines(std::string_view upperName, framework::TStringList& lines) const;
    // The section's lines as views into the file's text; null when there is no such section.
    const std::vector<std::string_view>* SectionViews(std::string_view upperName) const;
    std::string Value(std::string_view upperSection, std::string_view key) const;
private:
    std::string text_;
    std::unordered_map<std::string, std::vector<std::string_view>> sections_;
};

}  // namespace bench
