// How file text becomes a document and what the document writes back: a table of
// inputs, the image written, and lookups that show where each line went.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ini/document.h"

namespace {

using ini::tListaIni;

// Each lookup is one ReadValue call on the parsed document, made with "<default>" as the default.
struct Lookup {
    std::string section, key, expected;  // expected "<default>" when the key is absent
};

// The name also labels the generated test, so it holds only letters; the section names are listed
// as SectionName returns them, upper-cased and in index order, and repeated sections are not among
// them.
struct ParseCase {
    const char* name;
    std::string text;
    std::string image;
    std::vector<std::string> sectionNames;
    std::vector<Lookup> lookups;
};

// This builds a string from a size, since a literal holding NUL bytes would otherwise stop at the
// first one.
std::string S(const char* text, size_t size) { return std::string(text, size); }

// In the header case, the last character is dropped without checking it, so "[abc] ;note" becomes
// section "ABC] ;NOT" and "[def" becomes "DE".
const std::vector<ParseCase> kCases = {
    {"LinesBeforeFirstHeaderComeFirstAfterAnEmptyLine", "a=1\r\n[x]\r\nk=v\r\n",
     "\r\na=1\r\n\r\n[x]\r\nk=v\r\n\r\n", {"", "X"}, {{"", "a", "1"}, {"x", "K", "v"}}},
    {"LaterDuplicateKeyWinsAtThePlaceOfTheFirst", "[s]\na=1\nb=2\nA=3\n", "[s]\r\nA=3\r\nb=2\r\n\r\n", {"S"},
     {{"s", "a", "3"}}},
    {"RepeatedSectionIsNeverReadAndFollowsTheFirstOnWriting", "[x]\na=1\nb=1\n[y]\nc=1\n[X]\na=2\nd=2\n[x]\nb=3\n",
     "[x]\r\na=1\r\nb=1\r\n\r\n[X]\r\na=2\r\nd=2\r\n\r\n[x]\r\nb=3\r\n\r\n[y]\r\nc=1\r\n\r\n", {"X", "Y"},
     {{"x", "a", "1"}, {"x", "b", "1"}, {"X", "d", "<default>"}}},
    {"RepeatedSectionKeepsEveryLineVerbatim", "[s]\nk=1\n[s]\nk=2\nk=3\n;c\n;c\n",
     "[s]\r\nk=1\r\n\r\n[s]\r\nk=2\r\nk=3\r\n;c\r\n;c\r\n\r\n", {"S"}, {{"s", "k", "1"}}},
    {"HeaderAfterSpacesKeepsThem", "  [abc]\nk=v\n", "  [abc]\r\nk=v\r\n\r\n", {"ABC"}, {{"abc", "k", "v"}}},
    {"LastCharacterOfAHeaderIsDroppedUnchecked", "[abc] ;note\nk=v\n[def\nq=1\n[gh]  \nz=1\n",
     "[abc] ;note\r\nk=v\r\n\r\n[def\r\nq=1\r\n\r\n[gh]  \r\nz=1\r\n\r\n", {"ABC] ;NOT", "DE", "GH] "},
     {{"abc", "k", "<default>"}, {"ABC] ;NOT", "k", "v"}, {"de", "q", "1"}, {"gh] ", "z", "1"}}},
    {"SpacesAroundTheEqualsSignBelongToKeyAndValue", "[s]\nkey = value\n", "[s]\r\nkey = value\r\n\r\n", {"S"},
     {{"s", "key", "<default>"}, {"s", "key ", " value"}}},
    {"NulIsAnOrdinaryByteOfItsLine", S("[s]\na=1\0x\nb=2\n\0\n", 16), S("[s]\r\na=1\0x\r\nb=2\r\n\0\r\n\r\n", 22), {"S"},
     {{"s", "a", S("1\0x", 3)}, {"s", "b", "2"}}},
    {"LoneCrAndLoneLfEndLines", "[s]\ra=1\rb=2\r\n\nc=3", "[s]\r\na=1\r\nb=2\r\nc=3\r\n\r\n", {"S"},
     {{"s", "b", "2"}, {"s", "c", "3"}}},
    {"EmptyLinesGoSpaceOnlyLinesStay", "[s]\n\n   \n\ta\n\n", "[s]\r\n   \r\n\ta\r\n\r\n", {"S"}, {}},
    {"TabBeforeBracketIsNoHeader", "[s]\n\t[x]\n", "[s]\r\n\t[x]\r\n\r\n", {"S"}, {}},
    {"SectionsAreWrittenInCollationOrder", "[B]\n[A]\nx=1\n[form_10]\n[form_2]\n[\xAF]\n[Z]\n[\xA5]\n",
     "[A]\r\nx=1\r\n\r\n[\xA5]\r\n\r\n[B]\r\n\r\n[form_10]\r\n\r\n[form_2]\r\n\r\n[Z]\r\n\r\n[\xAF]\r\n\r\n",
     {"A", "\xA5", "B", "FORM_10", "FORM_2", "Z", "\xAF"}, {}},
    {"IdenticalCommentLinesCollapse", "[s]\n;c\nk=1\n;c\n", "[s]\r\n;c\r\nk=1\r\n\r\n", {"S"}, {}},
    {"LoneBracketHeaderRepeatsTheUnnamedSection", "x=1\n[\ny=2\n", "\r\nx=1\r\n\r\n[\r\ny=2\r\n\r\n", {""},
     {{"", "x", "1"}, {"", "y", "<default>"}}},
    {"LineWithoutEqualsReadsAsEmptyValue", "[s]\nplain text\n=v\n", "[s]\r\nplain text\r\n=v\r\n\r\n", {"S"},
     {{"s", "plain text", ""}, {"s", "", "<default>"}}},
    {"PolishLettersMatchInAnyCase", "[\xB3\xF3\xBF\x6B\x6F]\n\xB9=1\n", "[\xB3\xF3\xBF\x6B\x6F]\r\n\xB9=1\r\n\r\n",
     {"\xA3\xD3\xAF\x4B\x4F"}, {{"\xA3\xD3\xAF\x4B\x4F", "\xA5", "1"}}},
    {"EmptyText", "", "", {}, {}},
    {"OnlyBlankLines", "\r\n\n\r\r\n", "", {}, {}},
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, ReadsWritesAndFinds) {
    const ParseCase& c = GetParam();
    tListaIni document("", 0);
    // Parsing alone must leave the document clean.
    document.ParseText(c.text);
    EXPECT_FALSE(document.Dirty());
    EXPECT_EQ(document.FileImage(), c.image);
    std::vector<std::string> names;
    for (int i = 0; i < document.SectionCount(); ++i) names.push_back(document.SectionName(i));
    EXPECT_EQ(names, c.sectionNames);
    for (const Lookup& l : c.lookups)
        EXPECT_EQ(document.ReadValue(l.section, l.key, "<default>"), l.expected) << l.section << "/" << l.key;

    // What was written reads back as the same document.
    tListaIni reread("", 0);
    // Parsing the written image again must give the same image, so writing after any read loses
    // nothing that this parser keeps.
    reread.ParseText(document.FileImage());
    EXPECT_EQ(reread.FileImage(), c.image);
}

// The generator returns each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(Ini, ParseTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(ParseText, LinesOfAnyLengthSurvive) {
    const std::string value(200000, 'v');
    // The header line holds 70000 'h' characters between brackets, and the lookup below finds it
    // by the upper-case name.
    const std::string header = std::string(1, '[').append(70000, 'h').append(1, ']');
    tListaIni document("", 0);
    document.ParseText("[s]\nk=" + value + "\n" + header + "\r\nq=1\r\n");
    EXPECT_EQ(document.ReadValue("s", "k", ""), value);
    EXPECT_EQ(document.ReadValue(std::string(70000, 'H'), "q", ""), "1");
}

// The time of this mix against its size is measured by bench/ini_parse.
TEST(ParseText, ThousandsOfSectionsAndDuplicatesResolveAsFirstSectionAndLastKey) {
    std::string text;
    // The headers run from sec20000 down to sec1, so the sections arrive in reverse order and must
    // be sorted.
    for (int i = 20000; i > 0; --i) text += "[sec" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    text += "[big]\n";
    // The 50000 lines use only 1000 distinct keys, so each key repeats fifty times in [big].
    for (int i = 0; i < 50000; ++i) text += "key" + std::to_string(i % 1000) + "=" + std::to_string(i) + "\n";
    // These 20000 headers repeat sec1 to sec100, so each is a repeated section whose "r" line is
    // never read.
    for (int i = 0; i < 20000; ++i) text += "[sec" + std::to_string(i % 100 + 1) + "]\nr=" + std::to_string(i) + "\n";
    tListaIni document("", 0);
    document.ParseText(text);
    // There are 20000 distinct sec sections plus big; repeats add none.
    EXPECT_EQ(document.SectionCount(), 20001);
    EXPECT_EQ(document.ReadValue("sec777", "k", ""), "777");
    EXPECT_EQ(document.ReadValue("sec42", "r", "none"), "none");
    const int big = document.FindSection("BIG");
    ASSERT_GE(big, 0);
    EXPECT_EQ(document.Section(big).Count(), 1000);
    // key42 last appears at i = 49042, the largest i below 50000 with i % 1000 equal to 42, so
    // that value wins.
    EXPECT_EQ(document.ReadValue("big", "KEY42", ""), "49042");
    EXPECT_EQ(document.RepeatedSections().size(), 20000u);
}

}  // namespace
