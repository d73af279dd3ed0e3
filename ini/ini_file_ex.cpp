#include "ini/ini_file_ex.h"

#include <vector>

#include "framework/exceptions.h"

namespace ini {
namespace {
void Check(BOOL ok, const std::string& fileName) {
    if (!ok) throw framework::Exception("Błąd zapisu pliku: " + fileName);
}
}  // namespace

std::string tIniFileEx::Query(const char* section, const char* key, const char* defaultValue) const {
    // A full buffer comes back as size - 1 (one text) or size - 2 (a list of texts).
    for (DWORD size = 2048;; size *= 2) {
        std::vector<char> buffer(size);
        const DWORD n = GetPrivateProfileStringA(section, key, defaultValue, buffer.data(), size, fileName_.c_str());
        if (n + 2 < size || size >= (1u << 26)) return std::string(buffer.data(), n);
    }
}

std::string tIniFileEx::ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) {
    return Query(section.c_str(), key.c_str(), defaultValue.c_str());
}

void tIniFileEx::WriteString(const std::string& section, const std::string& key, const std::string& value) {
    Check(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), fileName_.c_str()), fileName_);
}

void tIniFileEx::EraseSection(const std::string& section) {
    Check(WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, fileName_.c_str()), fileName_);
}

void tIniFileEx::DeleteKey(const std::string& section, const std::string& key) {
    WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, fileName_.c_str());
}

void tIniFileEx::ReadSectionValues(const std::string& section, framework::TStringList& lines) {
    // The keys come as NUL-separated texts; each value is then read on its own, so the
    // lines carry the values as the profile functions give them (quotes removed).
    const std::string keys = Query(section.c_str(), nullptr, "");
    framework::ListUpdate update(lines);
    lines.Clear();
    for (size_t pos = 0; pos < keys.size();) {
        const size_t end = keys.find('\0', pos);
        const std::string key = keys.substr(pos, end - pos);
        if (!key.empty()) lines.Add(key + "=" + ReadString(section, key, ""));
        if (end == std::string::npos) break;
        pos = end + 1;
    }
}

}  // namespace ini
