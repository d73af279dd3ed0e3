#pragma once
// The settings file as one in-memory INI document. Sections and keys are found
// without regard to case (Windows-1250); keys and values are trimmed of blanks and
// control characters; comment lines and the order of everything are kept; a written
// value that equals the stored one changes nothing (the document stays clean).
//
// Booleans are written as "1" or "0"; a value reads true when it is a non-zero integer
// (decimal, or hexadecimal after "0x" or "$"), and gives the default when it is no integer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/str_to_int.h"

namespace placement {

class TMemIniFile {
public:
    void SetText(std::string_view text);
    // Lines end with CR LF; a blank line separates sections.
    std::string Text() const;
    void Clear();

    std::string ReadString(std::string_view section, std::string_view key, const std::string& defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    void WriteBool(std::string_view section, std::string_view key, bool value);
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;

    // Changed since it was loaded or last written.
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;  // "key=value", comments and other lines verbatim
    };
    const Section* FindSection(std::string_view name) const;
    static int FindKey(const Section& section, std::string_view key);

    std::vector<std::string> preamble_;  // lines before the first section
    std::vector<Section> sections_;
    bool modified_ = false;
};

using framework::StrToIntDef;

// Blanks and control characters removed at both ends.
std::string_view Trim(std::string_view text);

}  // namespace placement
