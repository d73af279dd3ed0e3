// The settings file's INI parser trims keys and values (a hand-edited file); ini/document.cpp keeps lines verbatim.
#include "placement/mem_ini_file.h"

#include "framework/cp1250.h"
#include "framework/str_to_int.h"

namespace placement {
namespace {

// Every byte up to and including space counts as blank, so tabs, CR and other control characters
// are trimmed. The unsigned cast keeps bytes above 127 from counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A line without "=" gives an empty key.
std::string_view KeyOf(std::string_view line) {
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : Trim(line.substr(0, eq));
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

void TMemIniFile::Clear() {
    preamble_.clear();
    sections_.clear();
    modified_ = false;
}

void TMemIniFile::SetText(std::string_view text) {
    Clear();
    Section* current = nullptr;
    size_t pos = 0;
    while (pos < text.size()) {
        // Accepts CR LF, a lone LF or a lone CR as a line end. A CR LF pair is consumed as one
        // break.
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;

        const std::string_view line = Trim(raw);
        // Blank lines are dropped; Text later adds back only its own separator lines.
        if (line.empty()) continue;
        // A trimmed line in brackets names a section, and the name is trimmed too: "[ Main ]"
        // gives "Main".
        if (line.front() == '[' && line.back() == ']') {
            const std::string_view name = Trim(line.substr(1, line.size() - 2));
            current = const_cast<Section*>(FindSection(name));  // a repeated section continues the first
            if (!current) {
                sections_.push_back(Section{std::string(name), {}});
                current = &sections_.back();
            }
            continue;
        }
        // Key lines are normalised unless they start with ";": " Left = 10 " becomes "Left=10".
        // Comments and lines without "=" stay as trimmed text. Lines before any section header go
        // to the preamble.
        std::string stored(line);
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos && line.front() != ';')
            stored = std::string(Trim(line.substr(0, eq))) + "=" + std::string(Trim(line.substr(eq + 1)));
        (current ? current->lines : preamble_).push_back(std::move(stored));
    }
    // A freshly loaded document is unmodified, even though normalised lines may differ from the
    // source text.
    modified_ = false;
}

std::string TMemIniFile::Text() const {
    std::string text;
    for (const std::string& line : preamble_) text += line + "\r\n";
    // A blank line goes before each section, except the first section when there is no preamble.
    // Preamble "x" followed by section [A] gives "x", "", "[A]".
    bool first = preamble_.empty();
    for (const Section& section : sections_) {
        if (!first) text += "\r\n";
        first = false;
        text += "[" + section.name + "]\r\n";
        for (const std::string& line : section.lines) text += line + "\r\n";
    }
    return text;
}

const TMemIniFile::Section* TMemIniFile::FindSection(std::string_view name) const {
    // The first section whose name matches, ignoring case, is used.
    for (const Section& section : sections_)
        if (framework::cp1250::SameText(section.name, name)) return &section;
    return nullptr;
}

int TMemIniFile::FindKey(const Section& section, std::string_view key) {
    for (size_t i = 0; i < section.lines.size(); ++i) {
        const std::string& line = section.lines[i];
        // Comment lines never match, even when they contain "key=".
        if (!line.empty() && line.front() == ';') continue;
        // Returns the first match. The "=" test stops an empty key from matching a line that has
        // no "=".
        if (framework::cp1250::SameText(KeyOf(line), key) && line.find('=') != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

bool TMemIniFile::SectionExists(std::string_view section) const { return FindSection(section) != nullptr; }

bool TMemIniFile::ValueExists(std::string_view section, std::string_view key) const {
    const Section* found = FindSection(section);
    return found && FindKey(*found, key) >= 0;
}

std::string TMemIniFile::ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const {
    const Section* found = FindSection(section);
    if (!found) return defaultValue;
    const int index = FindKey(*found, key);
    if (index < 0) return defaultValue;
    const std::string& line = found->lines[static_cast<size_t>(index)];
    // Everything after the first "=" is the value, so a value may itself contain "=".
    return line.substr(line.find('=') + 1);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // Key and value are trimmed just as SetText stores them, so written and loaded lines compare
    // alike.
    const std::string trimmedKey(Trim(key));
    const std::string line = trimmedKey + "=" + std::string(Trim(value));
    Section* found = const_cast<Section*>(FindSection(section));
    if (!found) {
        // A new section is appended after all existing ones.
        sections_.push_back(Section{std::string(Trim(section)), {}});
        found = &sections_.back();
    }
    const int index = FindKey(*found, trimmedKey);
    if (index < 0) {
        // A new key goes at the end of its section and marks the document modified.
        found->lines.push_back(line);
        modified_ = true;
        return;
    }
    std::string& existing = found->lines[static_cast<size_t>(index)];
    // The stored key keeps its original case and only the value changes. Writing the same value
    // again leaves modified_ untouched.
    const std::string replaced = std::string(KeyOf(existing)) + "=" + std::string(Trim(value));
    if (existing == replaced) return;
    existing = replaced;
    modified_ = true;
}

int32_t TMemIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const {
    return StrToIntDef(ReadString(section, key, std::string()), defaultValue);
}

void TMemIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

bool TMemIniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // The default passes through as 1 or 0. Any non-zero stored integer reads true, e.g. "-1" or
    // "0x10".
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace placement
