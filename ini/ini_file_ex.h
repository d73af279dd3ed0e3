#pragma once
// The system's WIN.INI or SYSTEM.INI, read and written through the private-profile
// functions (the system resolves a bare file name in its own directory).
#include <windows.h>

#include <string>

#include "ini/profile_ini.h"

namespace ini {

class tIniFileEx final : public ProfileIni {
public:
    explicit tIniFileEx(std::string fileName) : fileName_(std::move(fileName)) {}

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override;
    void WriteString(const std::string& section, const std::string& key, const std::string& value) override;
    void EraseSection(const std::string& section) override;
    void DeleteKey(const std::string& section, const std::string& key) override;
    void ReadSectionValues(const std::string& section, framework::TStringList& lines) override;

private:
    // GetPrivateProfileStringA into a buffer that grows until the answer fits.
    std::string Query(const char* section, const char* key, const char* defaultValue) const;
    std::string fileName_;
};

}  // namespace ini
