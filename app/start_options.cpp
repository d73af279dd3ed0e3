/*
 * Parses the start-up switches and works out the import directory. ScanOptions reads flags from
 * the second argument on, and FindIniDirArgument looks at every argument. ResolveImportDir
 * combines the first argument, the /PLIK flag and the injected ImportDirSources into a trimmed
 * folder ending with a backslash.
 */
#include "app/start_options.h"

#include "framework/file_names.h"

namespace app {
namespace {

// Caps the text kept from /RET and /INIDIR=.
constexpr size_t kMaxOptionText = 255;

// substr clamps, so a prefix longer than the text simply fails to match.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

StartOptions ScanOptions(const std::vector<std::string>& args) {
    StartOptions options;
    // Starts at 1 so the import path in args[0] is never read as an option.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string arg = UpperCaseAscii(args[i]);
        if (arg == "/PLIK") {
            options.SingleFile = true;
        } else if (arg == "/DRUK") {
            options.AutoPrint = true;
        } else if (arg == "/ZPW") {
            options.CloseAfterPrint = true;
        } else if (arg == "/NOSAVE") {
            options.NoSave = true;
        } else if (arg == "/NOEDIT") {
            options.NoEdit = true;
        } else if (arg == "/CICHYDRUK") {
            // /CICHYDRUK implies /DRUK.
            options.QuietPrintAll = true;
            options.AutoPrint = true;
        } else if (StartsWith(arg, "/RET")) {
            // arg is the upper-cased copy, so "/retOkno" gives "OKNO". Any switch starting with
            // /RET matches here.
            options.ReturnTitle = arg.substr(4, kMaxOptionText);
        }
    }
    return options;
}

std::optional<std::string> FindIniDirArgument(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        const std::string upper = UpperCaseAscii(arg);
        // The directory returned is upper-cased as well.
        if (StartsWith(upper, "/INIDIR=")) return upper.substr(8, kMaxOptionText);
    }
    return std::nullopt;
}

std::string NormalizeDirPath(std::string_view path) {
    // Every byte up to space, control characters included, is blank. The cast keeps high bytes
    // from reading as negative.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!path.empty() && blank(path.front())) path.remove_prefix(1);
    while (!path.empty() && blank(path.back())) path.remove_suffix(1);
    if (path.empty()) return std::string();
    std::string result(path);
    if (result.back() != '\\') result += '\\';
    return result;
}

std::string WithDirectoryEnding(std::string_view path) {
    if (path.empty() || path.back() == ':' || path.back() == '\\') return std::string(path);
    // A lone letter such as "D" becomes "D:\"; "D:" stays as it is.
    if (path.size() == 1 && IsAsciiLetter(path.front())) return std::string(path) + ":\\";
    return std::string(path) + "\\";
}

std::string SingleFileName(const std::vector<std::string>& args, bool singleFile) {
    if (args.size() < 2 || !singleFile) return std::string();
    return framework::ExtractFileName(args[0]);
}

std::string ResolveImportDir(const std::vector<std::string>& args, bool singleFile, const std::string& iniDir,
                             const ImportDirSources& sources) {
    std::string dir;
    if (args.empty()) {
        dir = sources.settingsImportDir();
        if (dir.empty()) {
            // With no katDTA, kat_danych is read with katalog as its default and danewsp.obs is
            // appended. "C:\Dane " gives "C:\Dane\danewsp.obs\" after the final trim.
            const std::string installDir = sources.readWinIni("katalog", std::string());
            const std::string dataDir = sources.readWinIni("kat_danych", installDir);
            if (!dataDir.empty()) dir = NormalizeDirPath(dataDir) + "danewsp.obs";
        }
    } else {
        dir = WithDirectoryEnding(args[0]);
        // With /PLIK the folder is the file's own path, not the argument itself.
        if (singleFile) dir = WithDirectoryEnding(framework::ExtractFilePath(args[0]));
        // Falls back to katDTA only when the directory is missing and iniDir is non-empty;
        // otherwise the missing path is kept.
        if (!sources.directoryExists(dir) && !iniDir.empty()) dir = sources.settingsImportDir();
    }
    return NormalizeDirPath(dir);
}

}  // namespace app
