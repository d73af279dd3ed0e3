/*
 * Holds the server's forms in a map keyed by handles counted up from 1 and never handed out twice
 * in a run, and edits the "name=value" field text line by line. SplitLines breaks that text into
 * lines; SetFieldValues replaces values in it and rebuilds it only when one really changed.
 */
#include "refserver/form_store.h"

namespace refserver {

Form& FormStore::Create(std::string symbol, std::string identifier) {
    // operator[] makes the entry, then next_ moves on for the following create.
    Form& form = forms_[next_];
    form.handle = next_++;
    form.symbol = std::move(symbol);
    form.identifier = std::move(identifier);
    return form;
}

Form* FormStore::Find(int32_t handle) {
    auto found = forms_.find(handle);
    return found == forms_.end() ? nullptr : &found->second;
}

Form* FormStore::FindByShowWindow(uint16_t window16) {
    for (auto& [handle, form] : forms_)
        if (form.showWindow && LOWORD(reinterpret_cast<UINT_PTR>(form.showWindow)) == window16) return &form;
    return nullptr;
}

bool FormStore::Remove(int32_t handle) { return forms_.erase(handle) != 0; }

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // A CR just before the LF is dropped: "a\r\nb" gives "a" and "b", and a final "\r\n" adds
        // no empty line.
        size_t cut = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(start, cut - start));
        start = end + 1;
    }
    return lines;
}

bool SetFieldValues(std::string& fields, const NameValues& values) {
    auto lines = SplitLines(fields);
    bool changed = false;
    for (const auto& [name, value] : values) {
        for (auto& line : lines) {
            size_t eq = line.find('=');
            // Only the first line with exactly that name is set; names with no line are not added.
            if (eq == std::string::npos || line.compare(0, eq, name) != 0) continue;
            if (line.compare(eq + 1, std::string::npos, value) != 0) {
                line = name + "=" + value;
                changed = true;
            }
            break;
        }
    }
    // Unchanged text stays byte for byte as sent; rebuilt text ends every line with CR LF.
    if (changed) {
        fields.clear();
        for (const auto& line : lines) fields += line + "\r\n";
    }
    return changed;
}

}  // namespace refserver
