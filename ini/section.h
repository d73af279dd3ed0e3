#pragma once
// One section of an INI document: its lines verbatim in file order, its header line, and
// a sorted index of the upper-cased key (NamePart) of every line.
//
// Duplicate-key rule: a line whose key is already present replaces the earlier line in
// place and is not kept itself, so among lines with one key the text of the last one
// survives at the place of the first. This holds for every line, comments included.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ini/string_list_ini.h"

namespace ini {

// Orders keys as their upper-cased (Windows-1250) bytes; 0 exactly for the same key
// in another letter case.
int CompareKeys(std::string_view a, std::string_view b);

// Invariant: no two lines have the same key (any letter case), by the duplicate-key
// rule. While indexed_, keys_ holds one entry per line, sorted by CompareKeys; an
// entry's position is the line of that key and keyLength the length of its NamePart (a
// replacing line has the same key, so entries stay right). The index follows from the
// lines alone, so it is built on the first lookup by key rather than when a file is read
// (most sections read are only listed); AddLine keeps a built index up to date, AddLines
// drops it. AddLines applies the rule to a batch in one pass through a hash table of the
// keys (existing and new), with no allocation per line.
class tDaneSekcji : public TStringListIni {
public:
    explicit tDaneSekcji(std::string headerLine) : header_(std::move(headerLine)) {}

    // "[name]" as read or created; empty for the lines before the first header.
    const std::string& HeaderLine() const { return header_; }

    // Adds a copy of the line under the duplicate-key rule; returns the position now
    // holding it.
    int AddLine(std::string_view line);
    // The same as AddLine for each line in order, in one pass. When text is given, the
    // lines lie in it and are kept there instead of being copied.
    void AddLines(std::span<const std::string_view> lines, const std::shared_ptr<const std::string>& text = nullptr);
    // Position of the line with that key (any letter case), or -1.
    int IndexOfKey(std::string_view key) const;
    // Replaces the line at position by one with the same key.
    void ReplaceLine(int position, std::string_view line) { ReplaceWithCopy(position, line); }

private:
    struct KeyEntry {
        uint32_t position;
        uint32_t keyLength;  // the key is the line's first keyLength characters
    };
    std::string_view KeyOf(const KeyEntry& entry) const {
        return (*this)[static_cast<int>(entry.position)].substr(0, entry.keyLength);
    }
    // The index, built when it is not.
    const std::vector<KeyEntry>& Keys() const;
    // First entry whose key is not less than key.
    std::vector<KeyEntry>::const_iterator LowerBound(std::string_view key) const;

    std::string header_;
    mutable std::vector<KeyEntry> keys_;  // sorted by CompareKeys, while indexed_
    mutable bool indexed_ = false;
};

}  // namespace ini
