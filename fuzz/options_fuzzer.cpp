// Any bytes as the program's command line. The split arguments, each quoted again,
// must split back to the same arguments; every option must be set exactly when an
// argument from the second on names it (letters a to z in any case), the first
// argument never counting; /RET and /INIDIR= give upper-cased tails of at most 255
// characters; the directory rules give texts that end as directories and stay
// unchanged when applied again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/start_options.h"
#include "framework/command_line.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

bool HasLowerAscii(std::string_view text) {
    for (char c : text)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

bool SameOptions(const app::StartOptions& a, const app::StartOptions& b) {
    return a.SingleFile == b.SingleFile && a.AutoPrint == b.AutoPrint && a.CloseAfterPrint == b.CloseAfterPrint &&
           a.NoSave == b.NoSave && a.NoEdit == b.NoEdit && a.QuietPrintAll == b.QuietPrintAll &&
           a.ReturnTitle == b.ReturnTitle;
}

bool Names(const std::vector<std::string>& args, std::string_view option) {
    for (size_t i = 1; i < args.size(); ++i)
        if (app::UpperCaseAscii(args[i]) == option) return true;
    return false;
}

void CheckSplit(const std::vector<std::string>& split) {
    std::string quoted;
    for (const std::string& argument : split) {
        Require(argument.find('"') == std::string::npos);
        quoted += "\"" + argument + "\" ";
    }
    Require(framework::SplitCommandLine(quoted) == split);
}

void CheckOptions(const std::vector<std::string>& args) {
    const app::StartOptions options = app::ScanOptions(args);
    Require(options.SingleFile == Names(args, "/PLIK"));
    Require(options.CloseAfterPrint == Names(args, "/ZPW"));
    Require(options.NoSave == Names(args, "/NOSAVE"));
    Require(options.NoEdit == Names(args, "/NOEDIT"));
    Require(options.QuietPrintAll == Names(args, "/CICHYDRUK"));
    Require(options.AutoPrint == (Names(args, "/DRUK") || options.QuietPrintAll));

    std::string title;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string upper = app::UpperCaseAscii(args[i]);
        if (upper.rfind("/RET", 0) == 0) title = upper.substr(4, 255);
    }
    Require(options.ReturnTitle == title);
    Require(options.ReturnTitle.size() <= 255 && !HasLowerAscii(options.ReturnTitle));

    if (!args.empty()) {
        // The first argument is the import folder or file, whatever it says.
        std::vector<std::string> other = args;
        other[0] = args.size() > 1 ? args[1] : "/DRUK";
        Require(SameOptions(app::ScanOptions(other), options));
    }

    const auto iniDir = app::FindIniDirArgument(args);
    bool any = false;
    for (const std::string& argument : args) any = any || app::UpperCaseAscii(argument).rfind("/INIDIR=", 0) == 0;
    Require(iniDir.has_value() == any);
    if (iniDir) Require(iniDir->size() <= 255 && !HasLowerAscii(*iniDir));
}

void CheckDirectories(const std::vector<std::string>& args) {
    for (const std::string& argument : args) {
        const std::string normal = app::NormalizeDirPath(argument);
        Require(normal.empty() || (normal.back() == '\\' && static_cast<unsigned char>(normal.front()) > ' '));
        Require(app::NormalizeDirPath(normal) == normal);
        const std::string ending = app::WithDirectoryEnding(argument);
        Require(ending.empty() || ending.back() == '\\' || ending.back() == ':');
        Require(ending.compare(0, argument.size(), argument) == 0);
    }
    const std::string file = app::SingleFileName(args, true);
    Require(file.find_first_of("\\:") == std::string::npos);

    app::ImportDirSources sources;
    sources.settingsImportDir = [] { return std::string("C:\\Dane\\"); };
    sources.readWinIni = [&](const std::string&, const std::string& otherwise) {
        return args.size() > 2 ? args[2] : otherwise;
    };
    sources.directoryExists = [&](const std::string& path) { return path.size() % 2 == 0; };
    for (bool singleFile : {false, true}) {
        const std::string dir = app::ResolveImportDir(args, singleFile, args.size() > 1 ? args[1] : "", sources);
        Require(app::NormalizeDirPath(dir) == dir);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view commandLine(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> split = framework::SplitCommandLine(commandLine);
    CheckSplit(split);
    // The program's own name comes first on a command line; the rules see what follows.
    const std::vector<std::string> args(split.empty() ? split.begin() : split.begin() + 1, split.end());
    CheckOptions(args);
    CheckDirectories(args);
    return 0;
}
