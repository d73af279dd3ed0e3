#pragma once
// Base of an INI section: lines kept in the order they were added (never sorted).
// Lines read from a file stay where they are, in the file's text, which the list shares
// with the other sections of its document; a line added or replaced otherwise is copied
// into the list. Callers read the lines; only the section changes them, so that its key
// index always designates the right lines.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// Invariant of the line store: every line points either into text_ or one of
// moreTexts_ (file texts shared with the document, kept alive here and never changed)
// or into one element of copies_ (each a string of its own on the heap, which never
// moves); nothing else. A section built from one file text thus costs one array of
// (pointer, size) pairs and no allocation per line. A replaced line leaves its old copy
// behind until ReplaceWithCopy's compaction pass, which tells a line in a file text from
// a copy by comparing its pointer with each text's range, and rebuilds copies_ from the
// copies still designated by a line.
class TStringListIni {
public:
    TStringListIni() = default;
    TStringListIni(const TStringListIni&) = delete;
    TStringListIni& operator=(const TStringListIni&) = delete;

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    std::string_view operator[](int index) const { return lines_[static_cast<size_t>(index)]; }
    std::string_view Strings(int index) const { return (*this)[index]; }
    std::span<const std::string_view> Lines() const { return lines_; }
    // Every line followed by CR LF.
    std::string Text() const;

protected:
    // A line that lies in text, which the list keeps alive.
    int AppendShared(std::string_view line, const std::shared_ptr<const std::string>& text);
    // Lines that all lie in text, appended in order in one step.
    void AppendAllShared(std::span<const std::string_view> lines, const std::shared_ptr<const std::string>& text);
    int AppendCopy(std::string_view line);
    void ReplaceWithCopy(int index, std::string_view line);
    void ReserveLines(size_t count) { lines_.reserve(count); }

private:
    void KeepText(const std::shared_ptr<const std::string>& text);
    bool InText(const char* data) const;
    const char* Store(std::string_view line);

    std::vector<std::string_view> lines_;
    std::shared_ptr<const std::string> text_;                    // the file text the lines lie in
    std::vector<std::shared_ptr<const std::string>> moreTexts_;  // others, when lines came from several
    std::vector<std::unique_ptr<std::string>> copies_;           // lines copied in
};

}  // namespace ini
