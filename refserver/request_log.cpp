/*
 * Escapes request texts so that each logged request stays on one line, and appends those lines to
 * the log file as they come.
 */
#include "refserver/request_log.h"

#include <cstdio>

namespace refserver {

// Every backslash is doubled, so a literal backslash followed by 'r' can't read back as a carriage
// return. A tab becomes "\x09", and bytes 0x80 and up pass unchanged.
std::string EscapeLogText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 8);
    for (unsigned char c : text) {
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            escaped += hex;
        } else {
            escaped += static_cast<char>(c);
        }
    }
    return escaped;
}

// An empty path leaves the handle empty, so Write does nothing. FILE_APPEND_DATA sends every write
// to the end, and the wide share flags let a test read or truncate the file while the server keeps
// it open.
RequestLog::RequestLog(const std::string& path) {
    if (path.empty()) return;
    file_.Reset(CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void RequestLog::Write(const std::string& line) {
    if (!file_) return;
    std::string text = line + "\r\n";
    DWORD written;
    WriteFile(file_.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace refserver
