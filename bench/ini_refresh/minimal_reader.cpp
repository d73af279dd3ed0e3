/*
 * Loads a whole file into text_ and indexes it once: each upper-cased section name maps to views
 * of that section's non-empty lines inside text_. The lookups copy those lines out, hand back the
 * views, or search them for a key. Every view stays valid only while the reader lives and text_ is
 * unchanged.
 */
#include "bench/ini_refresh/minimal_reader.h"

#include <cstdio>
#include <cstring>

#include "framework/cp1250.h"

namespace bench {

MinimalReader::MinimalReader(const std::string& path) {
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        std::fseek(file, 0, SEEK_END);
        text_.resize(static_cast<size_t>(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        // Resizes to what fread actually read, so a short read leaves no trailing zeros; a file
        // that cannot be opened leaves text_ empty.
        text_.resize(std::fread(text_.data(), 1, text_.size(), file));
        std::fclose(file);
    }
    // current stays null until the first header, so lines above any section are dropped.
    std::vector<std::string_view>* current = nullptr;
    const char* pos = text_.data();
    const char* const end = pos + text_.size();
    while (pos < end) {
        const char* lf = static_cast<const char*>(std::memchr(pos, '\n', static_cast<size_t>(end - pos)));
        const char* lineEnd = lf ? lf : end;
        std::string_view line(pos, static_cast<size_t>(lineEnd - pos));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = lf ? lf + 1 : end;
        if (line.empty()) continue;
        if (line.front() == '[') {
            // Drops the first and last characters, so "[form_3]" becomes "FORM_3". A repeated
            // header reopens the same entry, and its lines are appended. Pointers to map values
            // survive rehashing.
            current = &sections_[framework::cp1250::UpperCase(line.substr(1, line.size() - 2))];
        } else if (current) {
            current->push_back(line);
        }
    }
}

// upperName must already be upper-case, as the map keys are.
bool MinimalReader::SectionLines(std::string_view upperName, framework::TStringList& lines) const {
    const auto it = sections_.find(std::string(upperName));
    if (it == sections_.end()) return false;
    for (std::string_view line : it->second) lines.Add(std::string(line));
    return true;
}

const std::vector<std::string_view>* MinimalReader::SectionViews(std::string_view upperName) const {
    const auto it = sections_.find(std::string(upperName));
    return it == sections_.end() ? nullptr : &it->second;
}

// The first line whose name part matches key wins; a later duplicate is never seen.
std::string MinimalReader::Value(std::string_view upperSection, std::string_view key) const {
    const auto it = sections_.find(std::string(upperSection));
    if (it == sections_.end()) return std::string();
    for (std::string_view line : it->second) {
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos && framework::cp1250::SameText(line.substr(0, eq), key))
            return std::string(line.substr(eq + 1));
    }
    return std::string();
}

}  // namespace bench
