#include "ini/string_list_ini.h"

#include <functional>

namespace ini {

std::string TStringListIni::Text() const {
    std::string text;
    for (const Line& line : lines_) text.append(line.View()).append("\r\n");
    return text;
}

int TStringListIni::AppendShared(std::string_view line, const std::shared_ptr<const std::string>& text) {
    if (texts_.empty() || texts_.back() != text) texts_.push_back(text);
    lines_.push_back(Line{line.data(), line.size()});
    return Count() - 1;
}

int TStringListIni::AppendCopy(std::string_view line) {
    const char* data = Store(line);
    lines_.push_back(Line{data, line.size()});
    return Count() - 1;
}

void TStringListIni::ReplaceWithCopy(int index, std::string_view line) {
    const char* data = Store(line);
    lines_[static_cast<size_t>(index)] = Line{data, line.size()};
    // Replaced copies stay until there are more of them than lines: then only the
    // copies still in use are kept.
    if (copies_.size() > 2 * lines_.size() + 16) {
        std::deque<std::string> kept;
        const std::less_equal<const char*> notAfter;
        for (Line& l : lines_) {
            bool inText = false;
            for (const auto& text : texts_)
                if (notAfter(text->data(), l.data) && notAfter(l.data, text->data() + text->size())) inText = true;
            if (inText) continue;
            kept.emplace_back(l.View());
            l.data = kept.back().data();
        }
        copies_.swap(kept);
    }
}

const char* TStringListIni::Store(std::string_view line) {
    copies_.emplace_back(line);
    return copies_.back().data();
}

}  // namespace ini
