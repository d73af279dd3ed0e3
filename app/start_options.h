#pragma once
// The command line and directory rules of the start-up, free of any window or file
// access so that they can be checked everywhere. Arguments are counted from 1 as the
// program receives them: args[0] is the first argument (the import directory or file).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Options read from the second argument on (see ScanOptions).
struct StartOptions {
    bool SingleFile = false;       // /PLIK
    bool AutoPrint = false;        // /DRUK or /CICHYDRUK
    bool CloseAfterPrint = false;  // /ZPW
    bool NoSave = false;           // /NOSAVE
    bool NoEdit = false;           // /NOEDIT
    bool QuietPrintAll = false;    // /CICHYDRUK
    std::string ReturnTitle;       // /RET<text>, the last one wins
};

// Upper-cases the letters a to z only.
std::string UpperCaseAscii(std::string_view text);

// Options of args[1..]; an option as the first argument is the import directory.
StartOptions ScanOptions(const std::vector<std::string>& args);

// The upper-cased text after the first argument beginning with /INIDIR= (at most 255
// characters); none when no argument begins so.
std::optional<std::string> FindIniDirArgument(const std::vector<std::string>& args);

// Blanks and control characters removed at both ends; a non-empty result ends with a
// backslash.
std::string NormalizeDirPath(std::string_view path);

// An argument made a directory: unchanged when empty or ending in ":" or "\", a drive
// letter gets ":\", anything else "\".
std::string WithDirectoryEnding(std::string_view path);

// The file name part of the first argument when /PLIK applies (two arguments or more).
std::string SingleFileName(const std::vector<std::string>& args, bool singleFile);

// What the import directory is chosen from besides the command line.
struct ImportDirSources {
    std::function<std::string()> settingsImportDir;  // katDTA; empty without settings
    // Key of the section [formularze] of win.ini, with its default.
    std::function<std::string(const std::string& key, const std::string& defaultValue)> readWinIni;
    std::function<bool(const std::string& path)> directoryExists;
};

std::string ResolveImportDir(const std::vector<std::string>& args, bool singleFile, const std::string& iniDir,
                             const ImportDirSources& sources);

}  // namespace app
