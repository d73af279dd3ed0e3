// Translation tables, record preparation and field-line replacement, without files.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "importdata/field_lines.h"
#include "importdata/form_record.h"
#include "importdata/translation.h"

namespace importdata {
namespace {

using Init = std::initializer_list<const char*>;

void Fill(framework::TStringList& list, Init lines) {
    for (const char* line : lines) list.Add(line);
}

// The text of a list holding these lines.
std::string Text(Init lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

TEST(Translation, TextKeepsItsLengthAndMapsEveryByte) {
    TranslationTable table = IdentityTable();
    table['a'] = 'b';
    table[0] = '!';
    table[0xB9] = 0xA5;
    const std::string long_text(1000, 'a');
    EXPECT_EQ(TranslateText(long_text, table), std::string(1000, 'b'));
    EXPECT_EQ(TranslateText(std::string("xa\0a\xB9", 5), table), std::string("xb!b\xA5", 5));
    EXPECT_EQ(TranslateText("", table), "");
}

TEST(Translation, LoadAndSaveTablesFromCharcodeLines) {
    const struct {
        std::initializer_list<const char*> charcode;
        int fileByte, character;  // load[fileByte] == character and save[character] == fileByte
    } cases[] = {
        {{"185=165", "165=185"}, 185, 165},
        {{"185=165", "165=185"}, 165, 185},
        {{"65=66", "65=67"}, 65, 67},        // later line for the same byte wins
        {{"$B1=$B9"}, 0xB1, 0xB9},           // hexadecimal both sides
        {{"441=-1"}, 185, 255},              // low 8 bits of each number
    };
    for (const auto& c : cases) {
        framework::TStringList charcode;
        Fill(charcode, c.charcode);
        EXPECT_EQ(BuildLoadTable(charcode)[c.fileByte], c.character) << charcode.Text();
        EXPECT_EQ(BuildSaveTable(charcode)[c.character], c.fileByte) << charcode.Text();
    }
    framework::TStringList none, twoBytes, oneLine;
    EXPECT_EQ(BuildLoadTable(none)[123], 123);
    // Two file bytes for one character: saving uses the byte of the later line.
    Fill(twoBytes, {"10=65", "11=65"});
    EXPECT_EQ(BuildSaveTable(twoBytes)[65], 11);
    // Bytes that no line names stay themselves.
    Fill(oneLine, {"185=165"});
    EXPECT_EQ(BuildSaveTable(oneLine)[185], 185);
}

// NUL ends a text sent to the server, CR and LF end lines: an entry naming one of them
// on either side is ignored, on loading and on saving.
TEST(Translation, EntriesNamingALineBreakOrNulAreIgnored) {
    const char* const entries[] = {"10=200", "13=200", "0=200", "200=10", "200=13", "200=0", "$0A=65", "266=65",
                                   "65=-243", "abc=66", "200"};  // no digits, no value: 0
    for (const char* entry : entries) {
        framework::TStringList charcode;
        Fill(charcode, {entry});
        EXPECT_EQ(BuildLoadTable(charcode), IdentityTable()) << entry;
        EXPECT_EQ(BuildSaveTable(charcode), IdentityTable()) << entry;
    }
    // The other lines of the same section still count.
    framework::TStringList mixed;
    Fill(mixed, {"10=200", "185=165"});
    EXPECT_EQ(TranslateText("a\xC8\xB9", BuildLoadTable(mixed)), "a\xC8\xA5");
    EXPECT_EQ(TranslateText("a\xC8\xA5", BuildSaveTable(mixed)), "a\xC8\xB9");
}

TEST(Translation, LineValuesOnlyNamesUntouched) {
    TranslationTable table = IdentityTable();
    table['a'] = 'A';
    framework::TStringList lines;
    Fill(lines, {"name=aaa", "Pa=a=a", "noequals", "=a", ""});
    TranslateLineValues(lines, table);
    EXPECT_EQ(lines.Text(), Text({"name=AAA", "Pa=A=A", "noequals=", "=A", "="}));
}

TEST(FormRecord, CaptionSymbolAndTranslation) {
    TranslationTable swap = IdentityTable();
    swap[0xB9] = 0xA5;
    swap[0xA5] = 0xB9;
    const std::string symbol60(60, 'S');
    const struct {
        Init lines;
        bool translate;
        bool listed;
        std::string caption;
        Init linesAfter;
    } cases[] = {
        {{"symbol=PIT11", "name=Jan \xB9", "P1=\xB9"}, true, true, "Jan \xA5", {"symbol=PIT11", "name=Jan \xA5", "P1=\xA5"}},
        // Without a translation the lines stay exactly as read, even without "=".
        {{"symbol=PIT11", "name=Jan \xB9", "odd line"}, false, true, "Jan \xB9", {"symbol=PIT11", "name=Jan \xB9", "odd line"}},
        // No name: the symbol untranslated.
        {{"symbol=\xB9X"}, true, true, "\xB9X", {"symbol=\xA5X"}},
        {{"symbol=ABC", "name="}, false, true, "ABC", {"symbol=ABC", "name="}},
        {{"SYMBOL=ABC", "NAME=Big"}, false, true, "Big", {"SYMBOL=ABC", "NAME=Big"}},
        // An empty or missing symbol is never listed, whatever else is there.
        {{"symbol=", "name=x", "P1=1"}, false, false, "", {}},
        {{"name=x", "P1=1"}, true, false, "", {}},
        {{"symbol"}, false, false, "", {}},
    };
    for (const auto& c : cases) {
        TFormul record;
        Fill(record, c.lines);
        const std::string before = record.Text();
        const auto caption = PrepareFormRecord(record, c.translate ? swap : IdentityTable(), c.translate);
        ASSERT_EQ(caption.has_value(), c.listed) << before;
        if (!c.listed) continue;
        EXPECT_EQ(*caption, c.caption) << before;
        EXPECT_EQ(record.Text(), Text(c.linesAfter)) << before;
    }

    TFormul longSymbol;
    longSymbol.Add("symbol=" + symbol60);
    EXPECT_EQ(PrepareFormRecord(longSymbol, IdentityTable(), false), symbol60.substr(0, 50));
}

TEST(FieldLines, OnlyLinesStartingWithPAreReplaced) {
    framework::TStringList lines, edited, editedAgain;
    Fill(lines, {"symbol=X", "P1=a", "edit=1", "p2=b", "Q=keep", "P3=c", "calc=1"});
    Fill(edited, {"P1=new", "R1=extra", "p9=z"});
    ReplaceFieldLines(lines, edited);
    EXPECT_EQ(lines.Text(), Text({"symbol=X", "edit=1", "Q=keep", "calc=1", "P1=new", "R1=extra", "p9=z"}));
    // The appended non-field line stays on the next replacement.
    Fill(editedAgain, {"P1=newer"});
    ReplaceFieldLines(lines, editedAgain);
    EXPECT_EQ(lines.Text(), Text({"symbol=X", "edit=1", "Q=keep", "calc=1", "R1=extra", "P1=newer"}));
    EXPECT_FALSE(IsFieldLine(""));
    EXPECT_TRUE(IsFieldLine("p"));
}

}  // namespace
}  // namespace importdata
