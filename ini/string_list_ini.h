#pragma once
// Base of an INI section: lines kept in the order they were added (never sorted).
// Lines read from a file stay where they are, in the file's text, which the list shares
// with the other sections of its document; a line added or replaced otherwise is copied
// into the list. Callers read the lines; only the section changes them, so that its key
// index always designates the right lines.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// Invariant of the line store: every Line points either into one of texts_ (file texts
// shared with the document, kept alive here and never changed) or into one element of
// copies_ (a deque, whose elements never move); nothing else. A replaced line leaves its
// old copy behind until ReplaceWithCopy's compaction pass, which tells a line in a file
// text from a copy by comparing its pointer with each text's range, and rebuilds
// copies_ from the copies still designated by a line.
class TStringListIni {
public:
    TStringListIni() = default;
    TStringListIni(const TStringListIni&) = delete;
    TStringListIni& operator=(const TStringListIni&) = delete;

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    std::string_view operator[](int index) const { return lines_[static_cast<size_t>(index)].View(); }
    std::string_view Strings(int index) const { return (*this)[index]; }
    // Every line followed by CR LF.
    std::string Text() const;

protected:
    // A line that lies in text, which the list keeps alive.
    int AppendShared(std::string_view line, const std::shared_ptr<const std::string>& text);
    int AppendCopy(std::string_view line);
    void ReplaceWithCopy(int index, std::string_view line);
    void ReserveLines(size_t count) { lines_.reserve(count); }

private:
    struct Line {
        const char* data;
        size_t size;
        std::string_view View() const { return std::string_view(data, size); }
    };
    const char* Store(std::string_view line);

    std::vector<Line> lines_;
    std::vector<std::shared_ptr<const std::string>> texts_;  // file texts the lines lie in
    std::deque<std::string> copies_;                        // lines copied in (a deque never moves them)
};

}  // namespace ini
