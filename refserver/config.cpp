/*
 * Reads refserver.ini beside the executable into ServerConfig through the private-profile API, and
 * watches the file so the scripted sections can be read again. LoadConfig reads [server] and the
 * script and records the file's stamp in a file-scope variable. RefreshScript compares a fresh
 * stamp with that one and rereads only Script when they differ. LoadConfig has to run first, or
 * the recorded stamp is an empty one.
 */
#include "refserver/config.h"

#include <windows.h>

#include <cstdlib>

#include "framework/file_names.h"
#include "framework/files.h"

namespace refserver {
namespace {

std::string ReadString(const std::string& ini, const char* section, const char* key, const char* otherwise) {
    char value[2048];
    // A missing key gives the default; a value longer than 2047 characters comes back cut.
    GetPrivateProfileStringA(section, key, otherwise, value, sizeof value, ini.c_str());
    return value;
}

unsigned ReadNumber(const std::string& ini, const char* section, const char* key, unsigned otherwise) {
    return GetPrivateProfileIntA(section, key, static_cast<int>(otherwise), ini.c_str());
}

std::vector<std::string> ReadSection(const std::string& ini, const char* section) {
    // The API returns the section as NUL-ended lines followed by one more NUL; a section larger
    // than 64 KiB comes back cut.
    std::vector<char> buffer(65536);
    DWORD length = GetPrivateProfileSectionA(section, buffer.data(), static_cast<DWORD>(buffer.size()), ini.c_str());
    std::vector<std::string> lines;
    // Each step takes the text up to the next NUL and moves past it; empty lines are dropped.
    for (DWORD i = 0; i < length;) {
        std::string line(buffer.data() + i);
        i += static_cast<DWORD>(line.size()) + 1;
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

NameValues ReadPairs(const std::string& ini, const char* section) {
    NameValues pairs;
    for (const auto& line : ReadSection(ini, section)) {
        size_t eq = line.find('=');
        // Split at the first '=', so a value may itself contain '='; lines without '=' are
        // skipped.
        if (eq != std::string::npos) pairs.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return pairs;
}

std::string Absolute(const std::string& folder, const std::string& path) {
    if (path.empty()) return path;
    // A drive path ("C:...") or a UNC path ("\\host\...") is kept; any other path is appended to
    // folder. An empty path stays empty, which for Log means no log.
    if (path.size() > 1 && (path[1] == ':' || (path[0] == '\\' && path[1] == '\\'))) return path;
    return folder + path;
}

Script ReadScript(const std::string& ini) {
    Script script;
    script.closeAfterMs = ReadNumber(ini, "script", "CloseAfter", 0);
    std::string answer = ReadString(ini, "script", "PrintDialog", "");
    // Compared without case; any other answer leaves DialogAnswer::User.
    if (lstrcmpiA(answer.c_str(), "ok") == 0) script.printDialog = DialogAnswer::Ok;
    if (lstrcmpiA(answer.c_str(), "cancel") == 0) script.printDialog = DialogAnswer::Cancel;
    std::string range = ReadString(ini, "script", "PrintRange", "");
    // "3-7" gives printFrom 3 and printTo 7, since strtoul stops at the dash; without a dash both
    // stay 0.
    if (size_t dash = range.find('-'); dash != std::string::npos) {
        script.printFrom = std::strtoul(range.c_str(), nullptr, 10);
        script.printTo = std::strtoul(range.c_str() + dash + 1, nullptr, 10);
    }
    script.printDialogDelayMs = ReadNumber(ini, "script", "PrintDialogDelay", 100);
    script.refuseCreate = ReadNumber(ini, "script", "RefuseCreate", 0) != 0;
    script.refuseRelease = ReadNumber(ini, "script", "RefuseRelease", 0) != 0;
    script.refuseShow = static_cast<int>(ReadNumber(ini, "script", "RefuseShow", 0));
    script.breakFieldAnswer = ReadNumber(ini, "script", "BreakFieldAnswer", 0) != 0;
    script.refusePrint = ReadString(ini, "script", "RefusePrint", "");
    script.endAtCreate = ReadNumber(ini, "script", "EndAtCreate", 0);
    script.edits = ReadPairs(ini, "edit");
    script.calc = ReadPairs(ini, "calc");
    script.errors = ReadSection(ini, "errors");
    return script;
}

// Last write time, the low 32 bits of the size, and whether the file exists; two looks at a
// missing file compare equal.
struct FileStamp {
    FILETIME written{};
    DWORD size = 0;
    bool exists = false;
    bool operator==(const FileStamp& other) const {
        return exists == other.exists && size == other.size && CompareFileTime(&written, &other.written) == 0;
    }
};

FileStamp Stamp(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    FileStamp stamp;
    if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
        stamp.exists = true;
        stamp.written = data.ftLastWriteTime;
        stamp.size = data.nFileSizeLow;
    }
    return stamp;
}

// Shared by LoadConfig and RefreshScript.
FileStamp lastStamp;

}  // namespace

ServerConfig LoadConfig() {
    ServerConfig config;
    config.folder = framework::ExtractFilePath(framework::ExeFileName());
    config.iniPath = config.folder + "refserver.ini";
    const std::string& ini = config.iniPath;
    config.version = static_cast<int>(ReadNumber(ini, "server", "Version", 6));
    config.spoolDir = Absolute(config.folder, ReadString(ini, "server", "Spool", "spool"));
    // A final backslash lets file names be appended directly; an empty Spool value stays empty.
    if (!config.spoolDir.empty() && config.spoolDir.back() != '\\') config.spoolDir += '\\';
    config.logPath = Absolute(config.folder, ReadString(ini, "server", "Log", ""));
    config.startDelayMs = ReadNumber(ini, "server", "StartDelay", 0);
    config.quitOnClientExit = ReadNumber(ini, "server", "QuitOnClientExit", 1) != 0;
    config.clientQuietMs = ReadNumber(ini, "server", "ClientQuietTime", 3000);
    // Stamped before the script is read, so a change written during the reading shows up at the
    // next refresh.
    lastStamp = Stamp(ini);
    config.script = ReadScript(ini);
    return config;
}

bool RefreshScript(ServerConfig& config) {
    FileStamp now = Stamp(config.iniPath);
    // The [server] values are never read again, only the script.
    if (now == lastStamp) return false;
    lastStamp = now;
    config.script = ReadScript(config.iniPath);
    return true;
}

}  // namespace refserver
