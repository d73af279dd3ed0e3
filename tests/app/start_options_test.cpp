// The command line and directory rules of the start-up.
#include <gtest/gtest.h>

#include <set>

#include "app/start_options.h"

namespace app {
namespace {

using Args = std::vector<std::string>;

// The first argument is always skipped. Options match case-insensitively and only as whole
// arguments, so "/DRUKUJ" and "/PLIK2" set nothing. "/CICHYDRUK" sets both QuietPrintAll and
// AutoPrint. For "/RET" the rest of the argument becomes the title, upper-cased for a to z only. A
// later "/RET" replaces an earlier one, so "/retPłace", "/RETkadry" yields "KADRY".
TEST(ScanOptions, OptionsFromTheSecondArgumentOn) {
    struct Case {
        Args args;
        StartOptions expected;
    };
    // Builds an expected StartOptions from the defaults with one change applied, so each case
    // lists only the fields it turns on.
    auto with = [](auto change) {
        StartOptions o;
        change(o);
        return o;
    };
    const Case cases[] = {
        {{}, {}},
        {{"/DRUK"}, {}},  // the first argument is the import directory, never an option
        {{"c:\\in", "/druk", "/zpw"}, with([](StartOptions& o) { o.AutoPrint = o.CloseAfterPrint = true; })},
        {{"c:\\in", "/CICHYDRUK"}, with([](StartOptions& o) { o.QuietPrintAll = o.AutoPrint = true; })},
        {{"c:\\in", "/Plik", "/NoSave", "/NOEDIT"},
         with([](StartOptions& o) { o.SingleFile = o.NoSave = o.NoEdit = true; })},
        {{"c:\\in", "/DRUKUJ", "/PLIK2", "DRUK"}, {}},  // whole-argument options match exactly
        {{"c:\\in", "/RET"}, {}},                       // an empty title: nothing to restore
        {{"c:\\in", "/RETKadry - firma"}, with([](StartOptions& o) { o.ReturnTitle = "KADRY - FIRMA"; })},
        {{"c:\\in", "/retPłace", "/RETkadry"}, with([](StartOptions& o) { o.ReturnTitle = "KADRY"; })},
        // only a to z are upper-cased: ł stays as it is
        {{"c:\\in", "/retpłace"}, with([](StartOptions& o) { o.ReturnTitle = "PłACE"; })},
    };
    for (const Case& c : cases) {
        const StartOptions got = ScanOptions(c.args);
        // Failures are labelled with the last argument, or "(none)" for an empty command line.
        const std::string context = c.args.empty() ? "(none)" : c.args.back();
        EXPECT_EQ(got.SingleFile, c.expected.SingleFile) << context;
        EXPECT_EQ(got.AutoPrint, c.expected.AutoPrint) << context;
        EXPECT_EQ(got.CloseAfterPrint, c.expected.CloseAfterPrint) << context;
        EXPECT_EQ(got.NoSave, c.expected.NoSave) << context;
        EXPECT_EQ(got.NoEdit, c.expected.NoEdit) << context;
        EXPECT_EQ(got.QuietPrintAll, c.expected.QuietPrintAll) << context;
        EXPECT_EQ(got.ReturnTitle, c.expected.ReturnTitle) << context;
    }
}

// 300 'k' becomes 255 'K': the title is cut to 255 characters as well as upper-cased.
TEST(ScanOptions, ReturnTitleKeepsAtMost255Characters) {
    const std::string longTitle(300, 'k');
    EXPECT_EQ(ScanOptions({"d", "/RET" + longTitle}).ReturnTitle, std::string(255, 'K'));
}

// The match needs the "=" and may be the first argument. The value is upper-cased and cut to 255
// characters. The first match wins whether or not its folder exists.
TEST(FindIniDirArgument, FirstArgumentBeginningWithIniDirInAnyPosition) {
    EXPECT_EQ(FindIniDirArgument({}), std::nullopt);
    EXPECT_EQ(FindIniDirArgument({"c:\\in", "/INIDIR"}), std::nullopt);
    EXPECT_EQ(FindIniDirArgument({"/inidir=c:\\data"}), "C:\\DATA");
    EXPECT_EQ(FindIniDirArgument({"c:\\in", "/INIDIR=c:\\missing", "/INIDIR=c:\\data"}), "C:\\MISSING");
    EXPECT_EQ(FindIniDirArgument({"x", "/INIDIR=" + std::string(300, 'a')}), std::string(255, 'A'));
}

// Blanks and control characters such as \x01 are trimmed from both ends, then a backslash is added
// unless one ends the text. A blank-only input gives "", not "\".
TEST(NormalizeDirPath, TrimsAndEndsWithABackslash) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"  \t\r\n", ""},
        {"C:\\dane", "C:\\dane\\"},
        {" C:\\dane\\ ", "C:\\dane\\"},
        {"\tD:\x01", "D:\\"},
        {"ąę", "ąę\\"},  // Windows-1250 letters are not blanks
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(NormalizeDirPath(input), expected) << input;
}

// A single letter becomes a drive root with its case kept, while a single digit only gets a
// backslash. A text ending in a colon is left as is, and an empty one stays empty.
TEST(WithDirectoryEnding, DriveLettersColonsAndBackslashes) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"D", "D:\\"}, {"d", "d:\\"}, {"1", "1\\"}, {"C:", "C:"},
        {"C:\\in\\", "C:\\in\\"}, {"C:\\in", "C:\\in\\"}, {"ab", "ab\\"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(WithDirectoryEnding(input), expected) << input;
}

// The name part of the first argument is returned only with the flag on and a second argument
// present. Otherwise the result is empty.
TEST(SingleFileName, OnlyWithPlikAndTwoArguments) {
    EXPECT_EQ(SingleFileName({"C:\\in\\1a.dta", "/PLIK"}, true), "1a.dta");
    EXPECT_EQ(SingleFileName({"C:\\in\\1a.dta"}, true), "");
    EXPECT_EQ(SingleFileName({"C:\\in\\1a.dta", "/PLIK"}, false), "");
}

// The import directory: from the command line, else the settings, else the form
// server's data folder named in win.ini.
struct ImportDirWorld {
    // katDTA is the stored import folder. katalog and katDanych answer the two win.ini keys, and
    // katDanychSet tells an absent key (default returned) from a set one. existing lists the
    // folders reported as present. winIniReads records every key read, so tests can prove win.ini
    // was not consulted.
    std::string katDTA;
    std::string katalog, katDanych;
    bool katDanychSet = false;
    std::set<std::string> existing;
    std::vector<std::string> winIniReads;

    ImportDirSources Sources() {
        ImportDirSources sources;
        sources.settingsImportDir = [this] { return katDTA; };
        sources.readWinIni = [this](const std::string& key, const std::string& defaultValue) {
            winIniReads.push_back(key);
            // An empty "katalog" falls back to the caller's default. Any other key returns
            // katDanych only when katDanychSet is true.
            if (key == "katalog") return katalog.empty() ? defaultValue : katalog;
            return katDanychSet ? katDanych : defaultValue;
        };
        sources.directoryExists = [this](const std::string& path) { return existing.count(path) > 0; };
        return sources;
    }
};

// A stored folder wins and win.ini is not read. With none stored and no win.ini values the result
// is "", the current directory. Otherwise "danewsp.obs\" is appended to the win.ini folder after
// trimming: "C:\serwer " gives "C:\serwer\danewsp.obs\". Once the data-folder key is set, its
// value is used instead.
TEST(ResolveImportDir, WithoutArguments) {
    ImportDirWorld world;
    world.katDTA = "C:\\stored";
    EXPECT_EQ(ResolveImportDir({}, false, "", world.Sources()), "C:\\stored\\");
    EXPECT_TRUE(world.winIniReads.empty());

    world.katDTA.clear();
    EXPECT_EQ(ResolveImportDir({}, false, "", world.Sources()), "");  // the current directory

    world.katalog = "C:\\serwer ";
    EXPECT_EQ(ResolveImportDir({}, false, "", world.Sources()), "C:\\serwer\\danewsp.obs\\");
    world.katDanychSet = true;
    world.katDanych = "D:\\dane\\";
    EXPECT_EQ(ResolveImportDir({}, false, "", world.Sources()), "D:\\dane\\danewsp.obs\\");
}

// The first argument goes through WithDirectoryEnding, so "d" gives "d:\". In single-file mode the
// folder part of the file path is used, and a bare file name gives "". A first argument such as
// "/DRUK" is still taken as a folder. win.ini is never read here.
TEST(ResolveImportDir, WithArguments) {
    ImportDirWorld world;
    world.katDTA = "C:\\stored";
    world.existing = {"C:\\in\\", "D:\\"};
    EXPECT_EQ(ResolveImportDir({"C:\\in"}, false, "", world.Sources()), "C:\\in\\");
    EXPECT_EQ(ResolveImportDir({"d"}, false, "", world.Sources()), "d:\\");
    EXPECT_EQ(ResolveImportDir({"C:\\in\\1a.dta", "/PLIK"}, true, "", world.Sources()), "C:\\in\\");
    // A missing directory is kept, unless /INIDIR= named a settings folder: then the stored one.
    EXPECT_EQ(ResolveImportDir({"C:\\gone"}, false, "", world.Sources()), "C:\\gone\\");
    // "C:\gone\" is not in existing and a settings folder was named, so the stored folder is used
    // instead, ending in a backslash.
    EXPECT_EQ(ResolveImportDir({"C:\\gone"}, false, "C:\\SETTINGS", world.Sources()), "C:\\stored\\");
    EXPECT_EQ(ResolveImportDir({"/DRUK"}, false, "", world.Sources()), "/DRUK\\");
    EXPECT_EQ(ResolveImportDir({"1a.dta", "/PLIK"}, true, "", world.Sources()), "");
    EXPECT_TRUE(world.winIniReads.empty());
}

}  // namespace
}  // namespace app
