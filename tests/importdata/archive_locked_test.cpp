// An archive copy that another program keeps from being written: the INI engine tells
// the user where the data went, and the record keeps the edited lines for the next show.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/message_box.h"
#include "importdata/archive_writer.h"
#include "importdata/import_file.h"
#include "ini/file_waits.h"
#include "temp_folder.h"

namespace importdata {
namespace {

using testing::CrLf;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The archive copy is held open read-only by another handle during the second save. The copy must
// stay untouched, the record must keep the edits, and the user must learn where the INI engine put
// the data instead.
TEST(ArchiveWriterLocked, EditsSurviveAnUnwritableArchiveCopy) {
    ini::FileWaits waits;
    // Short waits make the write retry give up quickly; ScopedFileWaits installs them for this
    // test.
    waits.writeRetry = std::chrono::milliseconds(200);
    waits.freshness = std::chrono::milliseconds(0);
    ini::ScopedFileWaits shortWaits(waits);

    TempFolder folder;
    ArchiveSaveContext context;
    context.importDir = folder.Folder("import");
    context.archiveDir = folder.Folder("archive");
    WriteBytes(context.importDir + "1a.dta", CrLf({"[form_1]", "symbol=X", "P1=old", "", "[Formularze]", "Count=1", ""}));
    std::vector<std::unique_ptr<TFormul>> records;
    LoadImportFile(context.importDir, "1a.dta",
                   [&](std::string, std::unique_ptr<TFormul> record) { records.push_back(std::move(record)); });
    ASSERT_EQ(records.size(), 1u);

    std::vector<framework::MessageBoxRequest> boxes;
    framework::ScopedMessageBoxHandler handler([&](const framework::MessageBoxRequest& box) {
        boxes.push_back(box);
        // Answers Yes to the save question and OK to every note, recording each box.
        return (box.flags & 0x0F) == framework::mb::kYesNo ? framework::mb::kIdYes : framework::mb::kIdOk;
    });
    framework::TStringList fields;
    fields.Add("P1=first");
    SaveFormToArchive(*records[0], fields, true, context);
    const std::string target = context.archiveDir + "1a.dta";
    const std::string firstCopy = ReadBytes(target);
    ASSERT_NE(firstCopy.find("P1=first"), std::string::npos);

    // Readable by everyone, writable by no one else.
    HANDLE lock = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // Boxes from the first save are dropped, so the count below covers only the locked save.
    boxes.clear();
    fields.Clear();
    fields.Add("P1=second");
    SaveFormToArchive(*records[0], fields, true, context);
    CloseHandle(lock);

    EXPECT_EQ(records[0]->Values("P1"), "second");
    EXPECT_EQ(ReadBytes(target), firstCopy);
    ASSERT_EQ(boxes.size(), 3u);  // the question, then the two notes of the INI engine
    // The caption is compared only up to its first NUL.
    EXPECT_EQ(boxes[2].caption.substr(0, boxes[2].caption.find('\0')), "Proszę zanotować: ");
    const std::string prefix = "Nowa nazwa pliku: ";
    const size_t start = boxes[2].text.find(prefix);
    ASSERT_NE(start, std::string::npos);
    // The temporary file name runs from after the prefix to the following " ." The test reads that
    // file to find the second edit, then deletes it.
    const size_t end = boxes[2].text.find(" .", start);
    const std::string tempName = boxes[2].text.substr(start + prefix.size(), end - start - prefix.size());
    const std::string saved = ReadBytes(tempName);
    DeleteFileA(tempName.c_str());
    EXPECT_NE(saved.find("P1=second"), std::string::npos);
}

}  // namespace
}  // namespace importdata
