#pragma once
// An INI file read and written through the system's private-profile functions: the
// system's own WIN.INI or SYSTEM.INI when no copy stands beside the program.
#include <string>

#include "framework/string_list.h"

namespace ini {

class ProfileIni {
public:
    virtual ~ProfileIni() = default;
    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) = 0;
    virtual void WriteString(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void EraseSection(const std::string& section) = 0;
    virtual void DeleteKey(const std::string& section, const std::string& key) = 0;
    // Replaces the list's contents by one "key=value" line per key of the section.
    virtual void ReadSectionValues(const std::string& section, framework::TStringList& lines) = 0;
};

}  // namespace ini
