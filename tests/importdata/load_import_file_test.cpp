// LoadImportFile on real files, read through the INI facade.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "importdata/import_file.h"
#include "temp_folder.h"

namespace importdata {
namespace {

using testing::CrLf;
using testing::TempFolder;
using testing::WriteBytes;

// One callback call: the caption passed and the record it owns.
struct Entry {
    std::string caption;
    std::unique_ptr<TFormul> record;
};

class LoadImportFileTest : public ::testing::Test {
protected:
    // Writes content under name in the temporary folder and collects every entry LoadImportFile
    // reports, in callback order.
    std::vector<Entry> Load(const std::string& content, const std::string& name = "1a.dta") {
        WriteBytes(folder_.Path() + name, content);
        std::vector<Entry> entries;
        LoadImportFile(folder_.Path(), name, [&](std::string caption, std::unique_ptr<TFormul> record) {
            entries.push_back({std::move(caption), std::move(record)});
        });
        return entries;
    }
    TempFolder folder_;
};

// Charcode swaps 185 and 165 in captions, values and the symbol, but key names stay as read (P\xB9
// keeps byte 185). A line without '=' comes back with a trailing '='.
TEST_F(LoadImportFileTest, CharcodeSwapTranslatesCaptionsAndValuesButNotNames) {
    const auto entries = Load(CrLf({"[charcode]", "185=165", "165=185", "", "[Formularze]", "Count=1", "",
                                    "[form_1]", "symbol=S\xB9", "name=\xB9\xA5 x", "P\xB9=\xB9\xA5", "odd line", ""}));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, "\xA5\xB9 x");
    EXPECT_EQ(entries[0].record->Text(),
              CrLf({"symbol=S\xA5", "name=\xA5\xB9 x", "P\xB9=\xA5\xB9", "odd line="}));
    EXPECT_EQ(entries[0].record->SourceFile, "1a.dta");
    EXPECT_EQ(entries[0].record->SectionName, "form_1");
}

// Caption AF becomes CH. The $41 line, later for byte 65, beats 65=66, and the second line for 70
// maps F to H.
TEST_F(LoadImportFileTest, LaterCharcodeLineForTheSameByteWins) {
    // Two spellings of byte 65; the same key twice keeps only its last line anyway.
    const auto entries = Load(CrLf({"[charcode]", "65=66", "$41=67", "70=71", "70=72", "[Formularze]", "Count=1",
                                    "[form_1]", "symbol=X", "name=AF"}));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, "CH");
}

TEST_F(LoadImportFileTest, WithoutCharcodeLinesStayVerbatim) {
    // A missing or an empty charcode section leaves every byte alone. Here a line without '=' gets
    // no added '=', and spaces are kept verbatim.
    for (const std::string charcode : {"", "[charcode]\r\n"}) {
        const auto entries = Load(charcode + CrLf({"[Formularze]", "Count=1", "[form_1]", "symbol=X", "name=\xB9",
                                                   "no equals sign", "P1= spaced ", "  indented=1"}));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].caption, "\xB9");
        EXPECT_EQ(entries[0].record->Text(),
                  CrLf({"symbol=X", "name=\xB9", "no equals sign", "P1= spaced ", "  indented=1"}));
    }
}

// Without a non-empty name the caption is the symbol, cut to its first 50 bytes and left
// untranslated (AB\xB9 keeps 185). The 60-byte symbol loses its final \xB9 in the cut, and keys
// are matched without case.
TEST_F(LoadImportFileTest, CaptionFallsBackToTheSymbolCutTo50AndUntranslated) {
    const std::string symbol60 = std::string(59, 'S') + "\xB9";
    const std::string symbol50 = std::string(50, 'S');
    const auto entries = Load(CrLf({"[charcode]", "185=165", "[Formularze]", "Count=3",
                                    "[form_1]", "symbol=AB\xB9",
                                    "[form_2]", "symbol=" + symbol60, "name=",
                                    "[form_3]", "SYMBOL=Q", "NAME=Named"}));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].caption, "AB\xB9");
    EXPECT_EQ(entries[1].caption, symbol50);
    EXPECT_EQ(entries[2].caption, "Named");
}

// Count=5 tries form_1 to form_5. An empty or absent symbol skips a section whatever else it
// holds, and the missing form_4 is skipped silently.
TEST_F(LoadImportFileTest, FormsWithoutSymbolAndMissingSectionsAreSkipped) {
    const auto entries = Load(CrLf({"[Formularze]", "Count=5",
                                    "[form_1]", "symbol=A",
                                    "[form_2]", "symbol=", "name=Never", "P1=1",
                                    "[form_3]", "name=NoSymbol",
                                    "[form_5]", "symbol=E"}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].record->SectionName, "form_1");
    EXPECT_EQ(entries[1].record->SectionName, "form_5");
    EXPECT_EQ(entries[1].caption, "E");
}

// Count is read as a number. Empty, non-numeric, zero or negative values try nothing, and 0x3
// means 3. A Count above the sections present gives only those present, and section and key names
// match without case.
TEST_F(LoadImportFileTest, CountDecidesHowManySectionsAreTried) {
    const std::string forms = CrLf({"[form_1]", "symbol=A", "[form_2]", "symbol=B", "[form_3]", "symbol=C"});
    const struct {
        std::string formularze;
        size_t entries;
    } cases[] = {
        {"", 0},
        {"[Formularze]\r\n", 0},
        {"[Formularze]\r\nCount=\r\n", 0},
        {"[Formularze]\r\nCount=abc\r\n", 0},
        {"[Formularze]\r\nCount=0\r\n", 0},
        {"[Formularze]\r\nCount=-2\r\n", 0},
        {"[Formularze]\r\nCount=2\r\n", 2},
        {"[Formularze]\r\nCount=0x3\r\n", 3},
        {"[FORMULARZE]\r\ncount=9\r\n", 3},
    };
    int file = 0;
    for (const auto& c : cases) {
        // Each case writes its own file name, so no case can see what an earlier case left.
        const auto entries = Load(c.formularze + forms, "1f" + std::to_string(file++) + ".dta");
        EXPECT_EQ(entries.size(), c.entries) << c.formularze;
    }
}

// Only sections named form_ plus a decimal number without leading zero, up to Count, are tried, in
// numeric order and regardless of case. form_02, form_3x, a number past Count and an empty number
// never are.
TEST_F(LoadImportFileTest, HugeCountTriesOnlyTheFormSectionsPresentInOrder) {
    // The same entries as trying every number up to Count, without the two billion tries.
    const auto entries = Load(CrLf({"[Formularze]", "Count=2000000000",
                                    "[form_10]", "symbol=J", "[form_2]", "symbol=B", "[Form_1]", "symbol=A",
                                    "[form_02]", "symbol=Never", "[form_3x]", "symbol=Never",
                                    "[form_4000000000]", "symbol=Never", "[form_]", "symbol=Never"}));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].record->SectionName, "form_1");
    EXPECT_EQ(entries[1].record->SectionName, "form_2");
    EXPECT_EQ(entries[2].record->SectionName, "form_10");
    EXPECT_EQ(entries[2].caption, "J");
}

// 300-byte values are translated in full, in the caption and in the record.
TEST_F(LoadImportFileTest, LongValuesAreTranslatedWhole) {
    const std::string value(300, '\xB9');
    const auto entries = Load(CrLf({"[charcode]", "185=165", "[Formularze]", "Count=1",
                                    "[form_1]", "symbol=X", "name=" + value, "P1=" + value + "a"}));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].caption, std::string(300, '\xA5'));
    EXPECT_EQ(entries[0].record->Values("P1"), std::string(300, '\xA5') + "a");
}

// A file that does not exist produces no callback at all.
TEST_F(LoadImportFileTest, MissingFileGivesNoEntries) {
    std::vector<Entry> entries;
    LoadImportFile(folder_.Path(), "1missing.dta",
                   [&](std::string caption, std::unique_ptr<TFormul> record) {
                       entries.push_back({std::move(caption), std::move(record)});
                   });
    EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace importdata
