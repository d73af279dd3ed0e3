// The parts of tListaIni that touch the file system: opening with the WIN.INI and
// SYSTEM.INI rule, reading, writing and the freshness check.
#include <utility>

#include "framework/cp1250.h"
#include "framework/file_names.h"
#include "ini/document.h"
#include "ini/file_primitives.h"
#include "ini/file_system.h"
#include "ini/file_waits.h"

namespace ini {

std::unique_ptr<tListaIni> tListaIni::Open(const std::string& fileName, uint32_t flags,
                                           const framework::TStringList* lines) {
    auto document = std::make_unique<tListaIni>(fileName, flags);
    document->ApplySystemProfileRule();
    if (lines)
        document->ParseLines(lines);
    else
        document->ParseFile();
    return document;
}

// A copy of the system file beside the program is preferred; otherwise the system's own
// file is used through the profile functions. Only the file name decides (MYWIN.INI
// qualifies too): a folder called "WIN.INI.old" holds ordinary files.
void tListaIni::ApplySystemProfileRule() {
    const std::string name = framework::cp1250::UpperCase(framework::ExtractFileName(fileName_));
    if (name.find("WIN.INI") == std::string::npos && name.find("SYSTEM.INI") == std::string::npos) return;
    FileSystem& files = SystemFiles();
    std::string beside = framework::ExtractFilePath(files.ExecutablePath()) + framework::ExtractFileName(fileName_);
    if (files.IsFile(beside)) {
        fileName_ = std::move(beside);
        return;
    }
    profile_ = files.OpenProfile(framework::cp1250::UpperCase(fileName_));
}

void tListaIni::ParseFile() {
    if (profile_) return;
    // The contents are replaced, never changed: a document re-read stays as clean as it was.
    RemoveAllSections();
    if (fileName_.empty()) return;
    // The stamp is taken before the text, so a change made while reading shows next time.
    const std::optional<FileStamp> stamp = FileStampOf(fileName_);
    ReadResult result = OpenForReading(fileName_);
    if (result.code != 0) return;
    stamp_ = stamp;
    MarkChecked();
    if (result.text) ParseText(std::move(*result.text));
}

void tListaIni::SaveFile() {
    // A change made meanwhile (a message box of the save runs the program's messages)
    // is not in the image, so it keeps the document dirty.
    struct ClearDirty {
        tListaIni& document;
        uint64_t imaged;
        ~ClearDirty() {
            if (document.changes_ == imaged) document.dirty_ = false;
        }
    } clearDirty{*this, changes_};
    if (profile_ || !dirty_ || (flags_ & kNeverSave) || fileName_.empty()) return;
    if (sections_.empty() && !SystemFiles().IsFile(fileName_)) return;
    const std::string image = FileImage();
    MarkChecked();
    if (SaveStreamSafely(image, fileName_)) stamp_ = FileStampOf(fileName_);
}

void tListaIni::RefreshIfChanged() {
    if (dirty_ || profile_) return;
    const auto freshness = CurrentFileWaits().freshness;
    if (freshness.count() > 0 && checked_ && std::chrono::steady_clock::now() <= lastCheck_ + freshness) return;
    // Size and last-write time, not the file date alone: a document reused while its
    // file holds other contents would show, print and write back stale values.
    const std::optional<FileStamp> stamp = FileStampOf(fileName_);
    if (stamp != stamp_)
        ParseFile();
    else
        MarkChecked();
}

}  // namespace ini
