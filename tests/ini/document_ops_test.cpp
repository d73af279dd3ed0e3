// Lookups and edits of a document, its dirty flag, and building from a list of lines.
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/string_list.h"
#include "ini/document.h"
#include "ini/line_parts.h"

namespace {

using ini::tListaIni;

std::unique_ptr<tListaIni> Parsed(const std::string& text) {
    auto document = std::make_unique<tListaIni>("", 0);
    document->ParseText(text);
    return document;
}

std::vector<std::string> Lines(const framework::TStringList& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

TEST(WriteValue, DirtyOnlyWhenTheLineChanges) {
    struct Case {
        const char* key;
        const char* value;
        bool dirty;
    } cases[] = {
        {"k", "v", false},   // same text
        {"K", "v", true},    // key in another case: a different line
        {"k", "w", true},    // another value
        {"new", "", true},   // a key added
    };
    for (const Case& c : cases) {
        auto document = Parsed("[s]\nk=v\n");
        document->WriteValue("s", c.key, c.value);
        EXPECT_EQ(document->Dirty(), c.dirty) << c.key << "=" << c.value;
        EXPECT_EQ(document->ReadValue("s", c.key, "?"), c.value);
    }
}

TEST(WriteValue, ReplacesInPlaceAndAppendsNewKeys) {
    auto document = Parsed("[s]\na=1\nb=2\n");
    document->WriteValue("S", "A", "9");
    document->WriteValue("s", "c", "3");
    document->WriteValue("new", "x", "y");
    EXPECT_EQ(document->FileImage(), "[new]\r\nx=y\r\n\r\n[s]\r\nA=9\r\nb=2\r\nc=3\r\n\r\n");
}

TEST(Sections, CreatingIsCleanErasingIsDirty) {
    auto document = Parsed("[s]\na=1\n");
    ASSERT_NE(document->GetSection("Fresh", true), nullptr);
    EXPECT_FALSE(document->Dirty());
    EXPECT_EQ(document->GetSection("FRESH", false)->HeaderLine(), "[Fresh]");

    document->EraseSection("missing");
    EXPECT_FALSE(document->Dirty());
    document->EraseSection("S");
    EXPECT_TRUE(document->Dirty());
    EXPECT_EQ(document->FindSection("s"), -1);
}

TEST(Sections, ClearSectionLeavesItPresentEmptyAndRenamed) {
    auto document = Parsed("[form_1]\nP1=a\nP2=b\n[other]\nq=1\n");
    document->ClearSection("Form_1");
    EXPECT_TRUE(document->Dirty());
    EXPECT_EQ(document->FileImage(), "[Form_1]\r\n\r\n[other]\r\nq=1\r\n\r\n");
}

TEST(Sections, ClearSectionsIsDirtyOnlyWhenThereWereSome) {
    tListaIni empty("", 0);
    empty.ClearSections();
    EXPECT_FALSE(empty.Dirty());
    auto document = Parsed("[s]\n");
    document->GetSection("s", true);
    document->ClearSections();
    EXPECT_TRUE(document->Dirty());
    EXPECT_EQ(document->SectionCount(), 0);
}

TEST(ReadSectionLines, AppendsVerbatimAndNeverCreates) {
    auto document = Parsed("[s]\nb=2\n;note\na = 1\n");
    framework::TStringList lines;
    lines.Add("kept");
    document->ReadSectionLines("S", lines);
    EXPECT_EQ(Lines(lines), (std::vector<std::string>{"kept", "b=2", ";note", "a = 1"}));
    document->ReadSectionLines("missing", lines);
    EXPECT_EQ(lines.Count(), 4);
    EXPECT_EQ(document->FindSection("missing"), -1);
}

TEST(WriteSectionValues, EachLineBecomesAKey) {
    tListaIni document("", 0);
    framework::TStringList lines;
    document.WriteSectionValues("s", lines);
    EXPECT_EQ(document.SectionCount(), 0);
    EXPECT_FALSE(document.Dirty());

    for (const char* line : {"P1=a", "noequals", "P1=b", "x=1=2"}) lines.Add(line);
    document.WriteSectionValues("s", lines);
    EXPECT_EQ(document.FileImage(), "[s]\r\nP1=b\r\nnoequals=\r\nx=1=2\r\n\r\n");
}

TEST(ParseLines, HeadersOnlyInTheFirstColumnAndLinesCutAtNul) {
    framework::TStringList lines;
    for (const std::string& line : {std::string("top=1"), std::string("[Sec]"), std::string(" [no]"),
                                    std::string(""), std::string("a=1\0tail", 8), std::string(300, 'x'),
                                    std::string("[sec]"), std::string("a=2")})
        lines.Add(line);
    tListaIni document("", 0);
    document.ParseLines(&lines);
    // The second [sec] repeats the first: kept for writing, never read.
    EXPECT_EQ(document.FileImage(), "\r\ntop=1\r\n\r\n[Sec]\r\n [no]\r\na=1\r\n" + std::string(300, 'x') +
                                        "\r\n\r\n[sec]\r\na=2\r\n\r\n");
    EXPECT_EQ(document.ReadValue("sec", "a", ""), "1");
    EXPECT_FALSE(document.Dirty());

    document.ParseLines(&lines);  // replacing existing sections makes it dirty
    EXPECT_TRUE(document.Dirty());
}

TEST(ParseText, ReplacesEverythingAndLeavesTheDocumentClean) {
    auto document = Parsed("[old]\nk=1\n");
    document->WriteValue("old", "k", "2");
    document->ParseText("[new]\nk=3\n");
    EXPECT_FALSE(document->Dirty());
    EXPECT_EQ(document->FindSection("old"), -1);
    EXPECT_EQ(document->ReadValue("new", "k", ""), "3");
}

TEST(FileImage, ANulIsWrittenAndReadBackAsAnOrdinaryByte) {
    // Neither the NUL's line nor any later section is lost.
    tListaIni document("", 0);
    document.WriteValue("a", "k", std::string("v\0x", 3));
    document.WriteValue("b", "k", "after");
    auto reread = Parsed(document.FileImage());
    EXPECT_EQ(reread->ReadValue("a", "k", ""), std::string("v\0x", 3));
    EXPECT_EQ(reread->ReadValue("b", "k", ""), "after");
}

TEST(RepeatedSection, SurvivesClearingAndErasingTheFirstOfItsName) {
    // The archive write-back clears the form's section and writes it anew: the lines of
    // a second section of that name stay in the file, after the first.
    auto document = Parsed("[a]\nq=1\n[form_1]\nsymbol=OK\nP1=old\n[form_1]\nsymbol=DUP\n[z]\nw=1\n");
    EXPECT_EQ(document->ReadValue("form_1", "symbol", ""), "OK");
    document->ClearSection("form_1");
    document->WriteValue("form_1", "symbol", "OK");
    document->WriteValue("form_1", "P1", "new");
    EXPECT_EQ(document->FileImage(),
              "[a]\r\nq=1\r\n\r\n[form_1]\r\nsymbol=OK\r\nP1=new\r\n\r\n[form_1]\r\nsymbol=DUP\r\n\r\n"
              "[z]\r\nw=1\r\n\r\n");
    document->EraseSection("form_1");
    EXPECT_EQ(document->FileImage(), "[a]\r\nq=1\r\n\r\n[form_1]\r\nsymbol=DUP\r\n\r\n[z]\r\nw=1\r\n\r\n");
    document->ClearSections();
    EXPECT_EQ(document->FileImage(), "");
}

// The one-pass AddLines must give what adding line by line gives.
TEST(Section, AddLinesMatchesAddLineOneByOne) {
    std::mt19937 random(1234);
    const std::vector<std::string> keys = {"a", "A", "b", "\xB9", "\xA5", "", ";c", "P1", "p1", "P10", "key "};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> texts;
        const int n = 1 + static_cast<int>(random() % 40);
        for (int i = 0; i < n; ++i) {
            const std::string& key = keys[random() % keys.size()];
            texts.push_back(key);
            if (random() % 4 != 0) texts.back().append("=").append(std::to_string(i));
            if (texts.back().empty()) texts.back().push_back('=');
        }
        const size_t split = random() % texts.size();
        ini::tDaneSekcji one("[s]"), batch("[s]");
        for (const std::string& t : texts) one.AddLine(t);
        std::vector<std::string_view> first(texts.begin(), texts.begin() + split);
        std::vector<std::string_view> second(texts.begin() + split, texts.end());
        batch.AddLines(first);
        batch.AddLines(second);
        ASSERT_EQ(batch.Text(), one.Text()) << "round " << round;
        for (const std::string& key : keys) EXPECT_EQ(batch.IndexOfKey(key), one.IndexOfKey(key));
    }
}

// Sections of thousands of lines and of a few, one after the other (the batch's key
// table is reused between them), with every key present in both letter cases and keys
// looked up between batches: the same lines and positions as adding one by one.
TEST(Section, LargeAndSmallBatchesMatchAddLineOneByOne) {
    std::mt19937 random(99);
    for (const int n : {3000, 5, 700, 1, 64}) {
        std::vector<std::string> texts;
        for (int i = 0; i < n; ++i) {
            std::string key = (random() % 2 ? "P" : "p") + std::to_string(random() % (n / 2 + 1));
            texts.push_back(key + "=" + std::to_string(i));
        }
        ini::tDaneSekcji one("[s]"), batch("[s]");
        for (const std::string& t : texts) one.AddLine(t);
        const std::vector<std::string_view> views(texts.begin(), texts.end());
        const size_t half = views.size() / 2;
        batch.AddLines(std::span(views).first(half));
        batch.IndexOfKey("p0");  // the index is built, then the next batch must not leave it stale
        batch.AddLines(std::span(views).subspan(half));
        ASSERT_EQ(batch.Text(), one.Text()) << n << " lines";
        for (int k = 0; k <= n / 2; ++k) {
            const std::string key = "p" + std::to_string(k);
            ASSERT_EQ(batch.IndexOfKey(key), one.IndexOfKey(key)) << key;
        }
    }
}

TEST(Section, AddLineReturnsThePlaceOfTheFirstLineOfItsKey) {
    ini::tDaneSekcji section("[s]");
    EXPECT_EQ(section.AddLine("a=1"), 0);
    EXPECT_EQ(section.AddLine("b=1"), 1);
    EXPECT_EQ(section.AddLine("A=2"), 0);
    EXPECT_EQ(section.Text(), "A=2\r\nb=1\r\n");
}

}  // namespace

namespace {

// Lines read from the file and lines written later live in different places; many
// rewrites of one key must neither lose a line nor keep every old copy forever.
TEST(WriteValue, ManyRewritesKeepEveryLine) {
    auto document = Parsed("[s]\na=1\nb=2\n;c\n");
    for (int i = 0; i < 2000; ++i) {
        document->WriteValue("s", "a", std::to_string(i));
        document->WriteValue("s", "new" + std::to_string(i % 7), std::to_string(i));
    }
    EXPECT_EQ(document->ReadValue("s", "a", ""), "1999");
    EXPECT_EQ(document->ReadValue("s", "b", ""), "2");
    EXPECT_EQ(document->ReadValue("s", "new3", ""), "1998");
    EXPECT_EQ(document->FileImage(),
              "[s]\r\na=1999\r\nb=2\r\n;c\r\nnew0=1995\r\nnew1=1996\r\nnew2=1997\r\nnew3=1998\r\nnew4=1999\r\n"
              "new5=1993\r\nnew6=1994\r\n\r\n");
}

}  // namespace
