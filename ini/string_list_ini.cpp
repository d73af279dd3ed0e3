/*
 * Implements the line store: a line is either a view into a shared file text, kept alive by text_
 * or moreTexts_, or a view into a heap copy in copies_. Text() joins the lines with CR LF, and
 * ReplaceWithCopy compacts the copies once too many are left behind.
 */
#include "ini/string_list_ini.h"

#include <algorithm>
#include <functional>

namespace ini {

// The size is summed first so the text is allocated once; lines "a" and "bc" need 1+2+2+2 = 7
// bytes.
std::string TStringListIni::Text() const {
    size_t size = 0;
    for (const std::string_view line : lines_) size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string_view line : lines_) text.append(line).append("\r\n");
    return text;
}

// Each distinct text is held once: the first goes in text_, later ones in moreTexts_.
void TStringListIni::KeepText(const std::shared_ptr<const std::string>& text) {
    if (!text_) {
        text_ = text;
        return;
    }
    if (text_ == text || std::find(moreTexts_.begin(), moreTexts_.end(), text) != moreTexts_.end()) return;
    moreTexts_.push_back(text);
}

bool TStringListIni::InText(const char* data) const {
    // std::less_equal orders pointers into unrelated arrays. Both bounds are inclusive, so an
    // empty line at a text's end counts as in it.
    const std::less_equal<const char*> notAfter;
    auto in = [&](const std::shared_ptr<const std::string>& text) {
        return text && notAfter(text->data(), data) && notAfter(data, text->data() + text->size());
    };
    return in(text_) || std::any_of(moreTexts_.begin(), moreTexts_.end(), in);
}

int TStringListIni::AppendShared(std::string_view line, const std::shared_ptr<const std::string>& text) {
    KeepText(text);
    lines_.push_back(line);
    return Count() - 1;
}

void TStringListIni::AppendAllShared(std::span<const std::string_view> lines,
                                     const std::shared_ptr<const std::string>& text) {
    if (lines.empty()) return;
    KeepText(text);
    lines_.insert(lines_.end(), lines.begin(), lines.end());
}

int TStringListIni::AppendCopy(std::string_view line) {
    lines_.emplace_back(Store(line), line.size());
    return Count() - 1;
}

void TStringListIni::ReplaceWithCopy(int index, std::string_view line) {
    lines_[static_cast<size_t>(index)] = std::string_view(Store(line), line.size());
    // Replaced copies stay until there are more of them than lines: then only the
    // copies still in use are kept.
    if (copies_.size() > 2 * lines_.size() + 16) {
        // With 10 lines this runs past 36 copies.
        std::vector<std::unique_ptr<std::string>> kept;
        for (std::string_view& l : lines_) {
            if (InText(l.data())) continue;
            kept.push_back(std::make_unique<std::string>(l));
            l = *kept.back();
        }
        copies_.swap(kept);
    }
}

const char* TStringListIni::Store(std::string_view line) {
    // Each copy is its own heap string, so growing copies_ never moves the data a line points to.
    copies_.push_back(std::make_unique<std::string>(line));
    return copies_.back()->data();
}

}  // namespace ini
