/*
 * Test support that builds a throwaway folder with copies of the server program and its settings
 * file, starts a copy and waits for both of its window classes, then reads back what the server
 * left: the request log as parsed entries and the printouts in the spool folder. The destructor
 * kills every process whose program lies under the folder and then deletes the folder, so the
 * object must outlive the servers a test uses. Free helpers find a server window, describe a
 * window's process and count global string atoms.
 */
#include "refserver/testing/server_folder.h"

#include <tlhelp32.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/win_handles.h"
#include "tests/support/temp_folder.h"

namespace refserver::testing {
namespace {

using test_support::RemoveTree;

constexpr const char* kClasses[] = {"Tformularze_ZOV", "Tpagehost_ZOV"};

// A path starting with '/' is put on drive Z:, so "/tmp/s.exe" becomes "Z:\tmp\s.exe"; any other
// path only has its slashes turned.
std::string ToWindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// SYNCHRONIZE is asked for as well so the wait below is allowed. A process that can't be opened,
// such as one already gone, is skipped.
void Terminate(DWORD pid) {
    const framework::UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid));
    if (!process) return;
    TerminateProcess(process.Get(), 1);
    // Bounded only so that a test cannot hang: a busy machine may take seconds.
    WaitForSingleObject(process.Get(), 30000);
}

// Lowercases in place so paths can be compared regardless of case.
std::string Lower(std::string text) {
    CharLowerBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

}  // namespace

std::string InstalledServer() { return ToWindowsPath(REFSERVER_EXE); }

// All share flags are passed so the log can be read while a server holds it open for appending.
// The string is sized at open and then cut to what was really read, and a missing file gives an
// empty string.
std::string ReadWholeFile(const std::string& path) {
    const framework::UniqueFile file(CreateFileA(path.c_str(), GENERIC_READ,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string text(GetFileSize(file.Get(), nullptr), '\0');
    DWORD read = 0;
    ReadFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    text.resize(read);
    return text;
}

// Reverses EscapeLogText: "\r" and "\n" give CR and LF, and "\xHH" gives one byte, so "a\x09b"
// gives 'a', a tab and 'b'. Any other escaped character stands for itself, so "\\" yields one
// backslash, and a backslash at the very end is kept.
std::string UnescapeLogText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        if (c == 'r') out += '\r';
        else if (c == 'n') out += '\n';
        else if (c == 'x' && i + 2 < text.size() + 0) {
            out += static_cast<char>(std::strtoul(std::string(text.substr(i + 1, 2)).c_str(), nullptr, 16));
            i += 2;
        } else out += c;
    }
    return out;
}

// Splits at CRLF and leaves out any text after the last CRLF. Empty lines and lines starting with
// '#' keep only raw, with LogEntry's defaults in the other fields.
std::vector<LogEntry> ParseLog(const std::string& text) {
    std::vector<LogEntry> entries;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;  // a line still being written
        LogEntry entry;
        entry.raw = text.substr(start, end - start);
        start = end + 2;
        if (!entry.raw.empty() && entry.raw[0] != '#') {
            const char* line = entry.raw.c_str();
            entry.code = std::atoi(line);
            // The first match in the line wins. Every numeric field comes before " text=" in a
            // logged line, so the escaped text can't shadow them.
            auto field = [&](const char* name) -> const char* {
                const char* at = std::strstr(line, name);
                return at ? at + std::strlen(name) : nullptr;
            };
            if (auto v = field(" wparam=")) entry.wparam = std::strtoull(v, nullptr, 10);
            if (auto v = field(" lo=")) entry.lo = std::strtoul(v, nullptr, 10);
            if (auto v = field(" hi=")) entry.hi = std::strtoul(v, nullptr, 10);
            if (auto v = field(" answer=")) entry.answer = std::strtoll(v, nullptr, 10);
            size_t textAt = entry.raw.find(" text=");
            if (textAt != std::string::npos) {
                entry.hasText = true;
                if (auto v = field(" pieces=")) entry.pieces = std::atoi(v);
                // Skips the six characters of " text=" and unescapes the rest of the line.
                entry.text = UnescapeLogText(std::string_view(entry.raw).substr(textAt + 6));
            }
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The name combines the process id with a per-process counter, so folders of one run or of
// parallel test processes don't collide; a leftover folder of that name is removed first. The log
// and spool are set as relative names, and Start makes the folder the working directory.
ServerFolder::ServerFolder(const std::vector<std::string>& exeNames) {
    static int serial = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "mvfs_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++serial) + "\\";
    RemoveTree(path_);
    CreateDirectoryA(path_.c_str(), nullptr);
    for (const auto& name : exeNames) CopyFileA(InstalledServer().c_str(), (path_ + name).c_str(), FALSE);
    Set("server", "Log", "requests.log");
    Set("server", "Spool", "spool");
}

ServerFolder::~ServerFolder() {
    KillServers();
    RemoveTree(path_);
}

void ServerFolder::Set(const std::string& section, const std::string& key, const std::string& value) const {
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), (path_ + "refserver.ini").c_str());
}

// A null key makes WritePrivateProfileStringA delete the whole section.
void ServerFolder::ClearSection(const std::string& section) const {
    WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, (path_ + "refserver.ini").c_str());
}

// CREATE_ALWAYS replaces any file already there.
void ServerFolder::AddFile(const std::string& name, const std::string& content) const {
    const framework::UniqueFile file(
        CreateFileA((path_ + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written;
    WriteFile(file.Get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
}

// The subfolder's settings point at the main folder's log and spool by full path, so its servers
// write where Log and Printouts read.
std::string ServerFolder::AddSubfolder(const std::string& name, const std::vector<std::string>& exeNames) const {
    const std::string folder = path_ + name + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const auto& exe : exeNames) CopyFileA(InstalledServer().c_str(), (folder + exe).c_str(), FALSE);
    const std::string ini = folder + "refserver.ini";
    WritePrivateProfileStringA("server", "Log", (path_ + "requests.log").c_str(), ini.c_str());
    WritePrivateProfileStringA("server", "Spool", (path_ + "spool").c_str(), ini.c_str());
    return folder;
}

// Windows are matched by class alone, whichever process owns them. The window of the first class
// is returned only once both classes have one, polling every 10 ms; a failed start or an expired
// timeout gives null.
HWND ServerFolder::Start(const std::string& exe, unsigned timeoutMs) const {
    std::string commandLine = "\"" + path_ + exe + "\" /SERWER";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, path_.c_str(), &startup,
                        &process))
        return nullptr;
    // Both handles are closed on return; the server process keeps running.
    const framework::UniqueHandle thread(process.hThread);
    const framework::UniqueHandle started(process.hProcess);
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (GetTickCount64() < deadline) {
        HWND first = FindWindowA(kClasses[0], nullptr);
        if (first && FindWindowA(kClasses[1], nullptr)) return first;
        Sleep(10);
    }
    return nullptr;
}

std::vector<LogEntry> ServerFolder::RawLog() const { return ParseLog(ReadWholeFile(path_ + "requests.log")); }

std::vector<LogEntry> ServerFolder::Log() const {
    auto entries = RawLog();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const LogEntry& e) { return e.code < 0; }),
                  entries.end());
    return entries;
}

// Counts the lines that begin with "# start", which the server writes when it starts.
int ServerFolder::Starts() const {
    auto entries = RawLog();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const LogEntry& e) { return e.raw.rfind("# start", 0) == 0; }));
}

// Opening positions at offset 0, so SetEndOfFile empties the log. The share flags let this succeed
// while a server holds the file, and its appends then go to the new end.
void ServerFolder::ClearLog() const {
    const framework::UniqueFile file(CreateFileA((path_ + "requests.log").c_str(), GENERIC_WRITE,
                                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                 OPEN_EXISTING, 0, nullptr));
    if (!file) return;
    SetEndOfFile(file.Get());
}

// Sorting by name puts the numbered files in print order while the numbers keep four digits. A
// missing spool folder gives an empty list.
std::vector<std::string> ServerFolder::Printouts() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const framework::UniqueFind search(FindFirstFileA((path_ + "spool\\*.txt").c_str(), &found));
    if (search) {
        do names.push_back(found.cFileName);
        while (FindNextFileA(search.Get(), &found));
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> contents;
    for (const auto& name : names) contents.push_back(ReadWholeFile(path_ + "spool\\" + name));
    return contents;
}

// Matches the lowercased program path against the folder as a prefix, so programs in subfolders
// count too. Processes that can't be opened or queried are skipped.
std::vector<DWORD> ServerFolder::Processes() const {
    // Found by where their program lies, so also the ones still starting (no window yet).
    std::vector<DWORD> found;
    const framework::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return found;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    const std::string folder = Lower(path_);
    for (BOOL more = Process32First(snapshot.Get(), &entry); more; more = Process32Next(snapshot.Get(), &entry)) {
        const framework::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID));
        if (!process) continue;
        char image[MAX_PATH];
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameA(process.Get(), 0, image, &size) && Lower(image).rfind(folder, 0) == 0)
            found.push_back(entry.th32ProcessID);
    }
    return found;
}

// Takes a fresh process list after terminating to report whether any process survived.
bool ServerFolder::KillServers() const {
    for (DWORD process : Processes()) Terminate(process);
    return Processes().empty();
}

HWND AnyServerWindow() {
    for (const char* cls : kClasses)
        if (HWND window = FindWindowA(cls, nullptr)) return window;
    return nullptr;
}

// Gives "pid N: " followed by the program path, or nothing after the colon when the process can't
// be queried.
std::string WindowOwner(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    std::string owner = "pid " + std::to_string(pid) + ": ";
    const framework::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    char image[MAX_PATH];
    DWORD size = MAX_PATH;
    if (process && QueryFullProcessImageNameA(process.Get(), 0, image, &size)) owner.append(image, size);
    return owner;
}

// String atoms lie in 0xC000 to 0xFFFF, and each one that still resolves to a name is counted.
// Comparing two counts shows atoms created and not deleted in between.
int CountGlobalAtoms() {
    int live = 0;
    char name[256];
    for (unsigned atom = 0xC000; atom <= 0xFFFF; ++atom)
        if (GlobalGetAtomNameA(static_cast<ATOM>(atom), name, sizeof name)) ++live;
    return live;
}

}  // namespace refserver::testing
