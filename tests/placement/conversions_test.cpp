// The placement component's conversions and the settings document.
#include <gtest/gtest.h>

#include "placement/app_storage.h"
#include "placement/mem_ini_file.h"
#include "placement/options.h"

namespace placement {
namespace {

// Each root maps to its key and back. Unknown values (17, -1) and keys with no root here
// (performance data) fall back to the current user.
TEST(RegistryRoots, BothDirections) {
    const std::pair<TPlacementRegRoot, TRegKey> to[] = {
        {TPlacementRegRoot::prCurrentUser, TRegKey::hkCurrentUser},
        {TPlacementRegRoot::prLocalMachine, TRegKey::hkLocalMachine},
        {TPlacementRegRoot::prCurrentConfig, TRegKey::hkCurrentConfig},
        {TPlacementRegRoot::prClassesRoot, TRegKey::hkClassesRoot},
        {TPlacementRegRoot::prUsers, TRegKey::hkUsers},
        {TPlacementRegRoot::prDynData, TRegKey::hkDynData},
        {static_cast<TPlacementRegRoot>(17), TRegKey::hkCurrentUser},
    };
    for (const auto& [root, key] : to) EXPECT_EQ(ToPlatformRegKey(root), key) << static_cast<int>(root);

    const std::pair<TRegKey, TPlacementRegRoot> from[] = {
        {TRegKey::hkClassesRoot, TPlacementRegRoot::prClassesRoot},
        {TRegKey::hkCurrentUser, TPlacementRegRoot::prCurrentUser},
        {TRegKey::hkLocalMachine, TPlacementRegRoot::prLocalMachine},
        {TRegKey::hkUsers, TPlacementRegRoot::prUsers},
        {TRegKey::hkPerformanceData, TPlacementRegRoot::prCurrentUser},
        {TRegKey::hkCurrentConfig, TPlacementRegRoot::prCurrentConfig},
        {TRegKey::hkDynData, TPlacementRegRoot::prDynData},
        {static_cast<TRegKey>(-1), TPlacementRegRoot::prCurrentUser},
    };
    for (const auto& [key, root] : from) EXPECT_EQ(FromPlatformRegKey(key), root) << static_cast<int>(key);
}

TEST(Options, BitValuesBothDirections) {
    // Own bit 1 stays 1, bit 2 becomes 6 (2|4) and bit 4 becomes 8, so 3 gives 1|6 = 7. Going
    // back, 2, 4 or both give 2 and 8 gives 4: 15 = 1|2|4|8 gives 1|2|4 = 7.
    const std::pair<int, int> to[] = {{0, 0}, {1, 1}, {2, 6}, {4, 8}, {3, 7}, {7, 15}};
    for (const auto& [own, platformSet] : to) EXPECT_EQ(ToPlatformOptions(own), platformSet) << own;
    const std::pair<int, int> from[] = {{0, 0}, {1, 1}, {2, 2}, {4, 2}, {6, 2}, {8, 4}, {7, 3}, {15, 7}};
    for (const auto& [platformSet, own] : from) EXPECT_EQ(FromPlatformOptions(platformSet), own) << platformSet;
    EXPECT_EQ(FromPlatformOptions(ToPlatformOptions(fpPosition)), fpPosition);
}

// Empty text stays empty; a lone letter becomes a drive root ("C" gives "C:\"); "C:" and a path
// already ending in a backslash stay unchanged; a lone digit is no drive and only gains the
// backslash.
TEST(RootBackslash, Rule) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"Software\\Example", "Software\\Example\\"}, {"C", "C:\\"}, {"c", "c:\\"},
        {"C:", "C:"}, {"Software\\", "Software\\"}, {"7", "7\\"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(WithRootBackslash(input), expected) << input;
}

// The same forms as the INI integer text, but "1 " with a trailing space and words such as "tak"
// give the default, and a ninth hex digit overflows to the default too.
TEST(StrToIntDef, IntegerTextOfTheSettings) {
    const std::pair<std::string, int32_t> cases[] = {
        {"1", 1}, {"0", 0}, {"-5", -5}, {"+7", 7}, {" 42", 42}, {"0x1F", 31}, {"0X10", 16}, {"$10", 16},
        {"x10", 16}, {"0xFFFFFFFF", -1}, {"2147483647", 2147483647}, {"-2147483648", INT32_MIN},
        {"", 99}, {"0x", 99}, {"12abc", 99}, {"2147483648", 99}, {"0x123456789", 99}, {"1 ", 99}, {"tak", 99},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StrToIntDef(text, 99), expected) << text;
}

// Any integer other than 0 is true (0x10 and -3 too), 0 is false, and text that is not an integer,
// empty or missing gives the default. Reads leave Modified false; writes store "0" or "1" and
// create a missing section.
TEST(MemIniFile, BooleansAsTheSettingsHoldThem) {
    TMemIniFile ini;
    ini.SetText("[param]\r\na=1\r\nb=0\r\nc=0x10\r\nd=tak\r\ne=-3\r\nf=\r\n");
    EXPECT_TRUE(ini.ReadBool("param", "a", false));
    EXPECT_FALSE(ini.ReadBool("param", "b", true));
    EXPECT_TRUE(ini.ReadBool("param", "c", false));
    EXPECT_TRUE(ini.ReadBool("param", "d", true));  // no integer: the default
    EXPECT_FALSE(ini.ReadBool("param", "d", false));
    EXPECT_TRUE(ini.ReadBool("param", "e", false));
    EXPECT_TRUE(ini.ReadBool("param", "f", true));
    EXPECT_TRUE(ini.ReadBool("param", "missing", true));
    EXPECT_FALSE(ini.Modified());
    ini.WriteBool("param", "a", false);
    ini.WriteBool("nowa", "x", true);
    EXPECT_EQ(ini.ReadString("param", "a", ""), "0");
    EXPECT_EQ(ini.ReadString("NOWA", "X", ""), "1");
    EXPECT_TRUE(ini.Modified());
}

// Names and values are trimmed, comment lines are not keys, and a repeated section ([PARAM]) is
// merged into the first one. Writing an unchanged value keeps Modified false; a changed key keeps
// its first spelling, and a new key goes to the end of its section.
TEST(MemIniFile, KeepsOrderCommentsAndWritesOnlyChanges) {
    TMemIniFile ini;
    ini.SetText("; ustawienia\r\n[param]\r\n  katDTA = C:\\dane\\ \r\n;uwaga\r\n\r\n[form_miroValt]\nLeft=10\n[PARAM]\nSaveModified=1\n");
    EXPECT_EQ(ini.ReadString("Param", "KATDTA", "?"), "C:\\dane\\");
    EXPECT_EQ(ini.ReadString("param", "SaveModified", "?"), "1");  // a repeated section continues the first
    EXPECT_EQ(ini.ReadString("param", "uwaga", "?"), "?");
    ini.WriteString("param", "katDTA", "C:\\dane\\");
    EXPECT_FALSE(ini.Modified());
    ini.WriteString("PARAM", "KatDta", "D:\\");
    ini.WriteInteger("form_miroValt", "Top", -4);
    EXPECT_TRUE(ini.Modified());
    // The output uses CRLF with one blank line before each section; the second section's lines
    // moved into [param], and a second load gives the same text.
    EXPECT_EQ(ini.Text(),
              "; ustawienia\r\n\r\n[param]\r\nkatDTA=D:\\\r\n;uwaga\r\nSaveModified=1\r\n\r\n[form_miroValt]\r\nLeft=10\r\nTop=-4\r\n");
    TMemIniFile again;
    again.SetText(ini.Text());
    EXPECT_EQ(again.Text(), ini.Text());
}

// The last backslash splits the section from the key; with no backslash the section is empty, and
// a leading backslash is dropped ("\a\b\Top" gives section "a\b").
TEST(StoragePath, SectionAndKey) {
    EXPECT_EQ(SplitStoragePath("form_miroValt\\Left").section, "form_miroValt");
    EXPECT_EQ(SplitStoragePath("form_miroValt\\Left").key, "Left");
    EXPECT_EQ(SplitStoragePath("Left").section, "");
    EXPECT_EQ(SplitStoragePath("\\a\\b\\Top").section, "a\\b");
}

}  // namespace
}  // namespace placement
