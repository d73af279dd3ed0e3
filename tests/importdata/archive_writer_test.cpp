// SaveFormToArchive on real files: the archive copy checked byte for byte, the
// questions and messages answered by script.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/message_box.h"
#include "importdata/archive_writer.h"
#include "importdata/import_file.h"
#include "temp_folder.h"

namespace importdata {
namespace {

namespace mb = framework::mb;
using testing::CrLf;
using testing::Exists;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Sections as the INI engine writes them back: sorted, each followed by an empty line.
const std::string kCharcode = CrLf({"[charcode]", "185=165", "165=185", ""});
const std::string kFormularze = CrLf({"[Formularze]", "Count=2", ""});
const std::string kForm1 = CrLf({"[form_1]", "symbol=PIT11", "name=Jan \xB9", "edit=1", "P1=\xB9x", "P2=old", "Q9=keep", ""});
const std::string kForm2 = CrLf({"[form_2]", "symbol=PIT40", "P1=two", ""});

class ArchiveWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        importDir_ = folder_.Folder("import");
        archiveDir_ = folder_.Folder("archive");
    }

    // Loads the import file and keeps its records, as the form list does.
    void LoadImport(const std::string& content, const std::string& name = "1a.dta") {
        WriteBytes(importDir_ + name, content);
        records_.clear();
        LoadImportFile(importDir_, name, [&](std::string, std::unique_ptr<TFormul> record) {
            records_.push_back(std::move(record));
        });
    }

    ArchiveSaveContext Context(bool saveModified = true) const {
        ArchiveSaveContext context;
        context.importDir = importDir_;
        context.archiveDir = archiveDir_;
        context.saveModified = saveModified;
        return context;
    }

    // Saves with the given edited lines, answering the question with `answer`.
    void Save(TFormul& record, std::initializer_list<const char*> edited, bool modified = true, int answer = mb::kIdYes,
              const ArchiveSaveContext* context = nullptr) {
        framework::TStringList fields;
        for (const char* line : edited) fields.Add(line);
        framework::ScopedMessageBoxHandler handler([&](const framework::MessageBoxRequest& box) {
            boxes_.push_back(box);
            return (box.flags & 0x0F) == mb::kYesNo ? answer : mb::kIdOk;
        });
        SaveFormToArchive(record, fields, modified, context ? *context : Context());
    }

    TempFolder folder_;
    std::string importDir_, archiveDir_;
    std::vector<std::unique_ptr<TFormul>> records_;
    std::vector<framework::MessageBoxRequest> boxes_;
};

TEST_F(ArchiveWriterTest, FirstSaveCopiesAndRewritesTheSectionWithTheInverseTranslation) {
    const std::string original = kCharcode + kForm1 + kForm2 + kFormularze;
    LoadImport(original);
    ASSERT_EQ(records_.size(), 2u);
    Save(*records_[0], {"P1=\xA5\xB9", "P3=new", "R1=extra"});

    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Czy zapisać wprowadzone zmiany ?");
    EXPECT_EQ(boxes_[0].caption, "Pytanie");
    EXPECT_EQ(boxes_[0].flags, mb::kIconQuestion | mb::kYesNo);

    // Program characters 165 and 185 go back to the file as 185 and 165.
    EXPECT_EQ(ReadBytes(archiveDir_ + "1a.dta"),
              kCharcode +
                  CrLf({"[form_1]", "symbol=PIT11", "name=Jan \xB9", "edit=1", "Q9=keep", "P1=\xB9\xA5", "P3=new",
                        "R1=extra", ""}) +
                  kForm2 + kFormularze);
    EXPECT_EQ(ReadBytes(importDir_ + "1a.dta"), original);
    // The record holds the same lines in program characters.
    EXPECT_EQ(records_[0]->Text(),
              CrLf({"symbol=PIT11", "name=Jan \xA5", "edit=1", "Q9=keep", "P1=\xA5\xB9", "P3=new", "R1=extra"}));
}

TEST_F(ArchiveWriterTest, SecondFormOfTheFileRewritesOnlyItsSectionInTheCopy) {
    const std::string original = kForm1 + kForm2 + kFormularze;
    LoadImport(original);
    Save(*records_[0], {"P1=first"});
    // The import file changes meanwhile; the existing copy is not replaced.
    WriteBytes(importDir_ + "1a.dta", original + CrLf({"[zzz]", "a=1", ""}));
    Save(*records_[1], {"P1=second", "p2=lower"});

    EXPECT_EQ(ReadBytes(archiveDir_ + "1a.dta"),
              CrLf({"[form_1]", "symbol=PIT11", "name=Jan \xB9", "edit=1", "Q9=keep", "P1=first", ""}) +
                  CrLf({"[form_2]", "symbol=PIT40", "P1=second", "p2=lower", ""}) + kFormularze);
}

TEST_F(ArchiveWriterTest, ArchiveFolderIsTheImportFolder) {
    const std::string original = kCharcode + kForm1 + kForm2 + kFormularze;
    LoadImport(original);
    ArchiveSaveContext context = Context();
    context.archiveDir = importDir_;
    Save(*records_[1], {"P1=\xA5"}, true, mb::kIdYes, &context);
    EXPECT_EQ(ReadBytes(importDir_ + "1a.dta"),
              kCharcode + kForm1 + CrLf({"[form_2]", "symbol=PIT40", "P1=\xB9", ""}) + kFormularze);
    EXPECT_FALSE(Exists(archiveDir_ + "1a.dta"));
}

TEST_F(ArchiveWriterTest, NonFieldLinesFromTheServerStayOnTheNextSave) {
    LoadImport(kForm1 + kFormularze);
    Save(*records_[0], {"P1=a", "R1=extra"});
    Save(*records_[0], {"P1=b"});
    const std::string expected = CrLf({"symbol=PIT11", "name=Jan \xB9", "edit=1", "Q9=keep", "R1=extra", "P1=b"});
    EXPECT_EQ(records_[0]->Text(), expected);
    EXPECT_EQ(ReadBytes(archiveDir_ + "1a.dta"), "[form_1]\r\n" + expected + "\r\n" + kFormularze);
}

// A charcode entry naming a line break is ignored both ways, and a line break inside a
// value from the server is written as a space: one field never becomes several lines
// (no new section header, no new key).
TEST_F(ArchiveWriterTest, NoValueEverBreaksIntoNewLines) {
    const std::string charcode = CrLf({"[charcode]", "10=200", "13=201", "202=0", "185=165", ""});
    LoadImport(charcode + kForm1 + kFormularze);
    Save(*records_[0], {"P1=a\xC8[form_2]\xC8symbol=EVIL\xC9", "P2=b\n[form_3]\r\ncichyDruk=1\rc", "P3=\xA5"});
    EXPECT_EQ(ReadBytes(archiveDir_ + "1a.dta"),
              charcode +
                  CrLf({"[form_1]", "symbol=PIT11", "name=Jan \xB9", "edit=1", "Q9=keep",
                        "P1=a\xC8[form_2]\xC8symbol=EVIL\xC9", "P2=b [form_3]  cichyDruk=1 c", "P3=\xB9", ""}) +
                  kFormularze);
}

// A NUL in the file is an ordinary byte: rewriting one section keeps every byte of the
// others, and the record sends the value as it was read.
TEST_F(ArchiveWriterTest, ANulInTheFileNeverCutsTheRewrite) {
    const std::string withNul = std::string("[form_2]\r\nsymbol=PIT40\r\nP1=t\0wo\r\nP2=after\r\n\r\n", 45);
    LoadImport(kForm1 + withNul + kFormularze);
    ASSERT_EQ(records_.size(), 2u);
    Save(*records_[0], {"P1=first"});
    EXPECT_EQ(ReadBytes(archiveDir_ + "1a.dta"),
              CrLf({"[form_1]", "symbol=PIT11", "name=Jan \xB9", "edit=1", "Q9=keep", "P1=first", ""}) + withNul +
                  kFormularze);
}

// A second section of the same name is read by nobody and lost by nobody.
TEST_F(ArchiveWriterTest, ARepeatedSectionIsNeverReadAndStaysInTheCopy) {
    const std::string repeated = CrLf({"[form_1]", "symbol=DUP", "P1=dup", ""});
    LoadImport(kForm1 + repeated + kFormularze);
    ASSERT_EQ(records_.size(), 1u);
    EXPECT_EQ(records_[0]->Values("symbol"), "PIT11");
    Save(*records_[0], {"P1=edited"});
    EXPECT_EQ(ReadBytes(archiveDir_ + "1a.dta"),
              CrLf({"[form_1]", "symbol=PIT11", "name=Jan \xB9", "edit=1", "Q9=keep", "P1=edited", ""}) + repeated +
                  kFormularze);
}

TEST_F(ArchiveWriterTest, NothingAskedOrWrittenWithoutAYes) {
    const struct {
        const char* what;
        bool modified;
        bool saveModified;
        int answer;
        size_t boxes;
    } cases[] = {
        {"server reports no change", false, true, mb::kIdYes, 0},
        {"saving switched off", true, false, mb::kIdYes, 0},
        {"user answers No", true, true, mb::kIdNo, 1},
        {"user closes the box", true, true, mb::kIdCancel, 1},
    };
    for (const auto& c : cases) {
        LoadImport(kForm1 + kFormularze);
        const std::string before = records_[0]->Text();
        boxes_.clear();
        const ArchiveSaveContext context = Context(c.saveModified);
        Save(*records_[0], {"P1=changed"}, c.modified, c.answer, &context);
        EXPECT_EQ(boxes_.size(), c.boxes) << c.what;
        EXPECT_FALSE(Exists(archiveDir_ + "1a.dta")) << c.what;
        EXPECT_EQ(records_[0]->Text(), before) << c.what;
    }
}

TEST_F(ArchiveWriterTest, MissingArchiveFolderWarnsAndSavesNothing) {
    LoadImport(kForm1 + kFormularze);
    const std::string before = records_[0]->Text();
    ArchiveSaveContext context = Context();
    context.archiveDir = folder_.FolderPath("moved");
    Save(*records_[0], {"P1=changed"}, true, mb::kIdYes, &context);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Katalog: " + context.archiveDir +
                                  "\r\nZostał przeniesiny lub usunięty, proszę określić lokalizację archiwum.");
    EXPECT_EQ(boxes_[0].caption, "Uwaga");
    EXPECT_EQ(boxes_[0].flags, mb::kIconWarning);
    EXPECT_FALSE(Exists(context.archiveDir));
    EXPECT_EQ(records_[0]->Text(), before);
}

TEST_F(ArchiveWriterTest, FailedCopyIsReportedAndTheRecordKeepsTheEdits) {
    LoadImport(kForm1 + kFormularze);
    std::filesystem::remove(importDir_ + "1a.dta");
    Save(*records_[0], {"P1=changed"});
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, "Błąd zapisu pliku: " + archiveDir_ + "1a.dta");
    EXPECT_EQ(boxes_[1].caption, "Błąd");
    EXPECT_EQ(boxes_[1].flags, mb::kIconError);
    EXPECT_FALSE(Exists(archiveDir_ + "1a.dta"));
    EXPECT_EQ(records_[0]->Values("P1"), "changed");
}

}  // namespace
}  // namespace importdata
