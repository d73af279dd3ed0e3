#pragma once
// The print requests in the reference server's request log: which entry (by the
// caption sent) was printed how, with which page range.
#include <ostream>
#include <string>
#include <vector>

#include "refserver/testing/server_folder.h"

namespace e2e {

struct PrintRequest {
    bool dialog = false;     // through the server's print dialog (9 up to version 3, else 13)
    std::string caption;
    std::string firstPage;   // as sent; empty for a dialog print without a range
    std::string lastPage;
    size_t payloadLines = 0;
    bool operator==(const PrintRequest&) const = default;
};

inline void PrintTo(const PrintRequest& print, std::ostream* out) {
    *out << (print.dialog ? "dialog " : "direct ") << print.caption << " [" << print.firstPage << "-" << print.lastPage
         << "] lines " << print.payloadLines;
}

inline std::vector<std::string> PayloadLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Request 9 is a dialog print only for servers of version 3 (otherwise the tax scale).
inline std::vector<PrintRequest> PrintRequests(const std::vector<refserver::testing::LogEntry>& log, int version = 6) {
    std::vector<PrintRequest> prints;
    for (const auto& entry : log) {
        const bool dialog = entry.code == 13 || (entry.code == 9 && version <= 3);
        if (entry.code != 8 && !dialog) continue;
        const std::vector<std::string> lines = PayloadLines(entry.text);
        auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
        prints.push_back({dialog, line(3), line(1), line(2), lines.size()});
    }
    return prints;
}

inline int CountCode(const std::vector<refserver::testing::LogEntry>& log, int code) {
    int count = 0;
    for (const auto& entry : log) count += entry.code == code;
    return count;
}

}  // namespace e2e
