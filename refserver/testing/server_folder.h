#pragma once
// Test support around the reference server: a private folder holding copies of the
// server under chosen names with their own refserver.ini, request log and spool
// folder; starting and ending server processes; reading the request log back.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace refserver::testing {

// The installed server executable (bin/pagezov.exe of the build).
std::string InstalledServer();

// One line of the request log (refserver/request_log.h).
struct LogEntry {
    int code = -1;  // -1: a "# ..." line
    unsigned long long wparam = 0;
    unsigned lo = 0;
    unsigned hi = 0;
    long long answer = 0;
    bool hasText = false;
    int pieces = 0;
    std::string text;  // unescaped
    std::string raw;
};
std::vector<LogEntry> ParseLog(const std::string& text);
std::string UnescapeLogText(std::string_view text);

class ServerFolder {
public:
    // A new folder under the temp directory with the server copied in under each name,
    // and a refserver.ini that logs every request to requests.log there.
    explicit ServerFolder(const std::vector<std::string>& exeNames = {"pagezov.exe"});
    // Ends every server process started from the folder, then removes it.
    ~ServerFolder();
    ServerFolder(const ServerFolder&) = delete;
    ServerFolder& operator=(const ServerFolder&) = delete;

    const std::string& Path() const { return path_; }  // with a final backslash
    void Set(const std::string& section, const std::string& key, const std::string& value) const;
    void ClearSection(const std::string& section) const;
    void AddFile(const std::string& name, const std::string& content = {}) const;
    // A folder inside this one holding the server under the given names; its servers
    // log to this folder's request log. Returns its path, with a final backslash.
    std::string AddSubfolder(const std::string& name, const std::vector<std::string>& exeNames) const;

    // Starts <exe> /SERWER from the folder and waits for its windows; nullptr when
    // they did not appear in time.
    HWND Start(const std::string& exe = "pagezov.exe", unsigned timeoutMs = 20000) const;

    std::vector<LogEntry> Log() const;     // the request lines
    std::vector<LogEntry> RawLog() const;  // with the "# start" lines
    int Starts() const;                    // server processes that started here
    void ClearLog() const;
    std::vector<std::string> Printouts() const;  // spool files' contents, in name order
    // Ends every process started from this folder (the servers, also those still
    // starting, and any program copied in), waiting until each has ended; false when one
    // is still running.
    bool KillServers() const;
    std::vector<DWORD> Processes() const;  // running programs that lie in this folder

private:
    std::string path_;
};

// The window of either server class on this desktop, nullptr when there is none. Tests
// end only the servers they started (ServerFolder::KillServers): one found here before
// a test started its own belongs to another program.
HWND AnyServerWindow();
// Who owns a window: "pid N: <image path>", for a test's failure message.
std::string WindowOwner(HWND window);
// Live string atoms in the global atom table (0xC000 to 0xFFFF).
int CountGlobalAtoms();
std::string ReadWholeFile(const std::string& path);

}  // namespace refserver::testing
