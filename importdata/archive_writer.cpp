#include "importdata/archive_writer.h"

#include <string>
#include <string_view>

#include "framework/file_names.h"
#include "framework/files.h"
#include "framework/message_box.h"
#include "importdata/field_lines.h"
#include "importdata/file_ops.h"
#include "importdata/translation.h"
#include "ini/ini_file.h"

namespace importdata {
namespace {

int Ask(const ArchiveSaveContext& context, std::string text, std::string caption, unsigned flags) {
    return framework::ShowMessageBoxRequest({std::move(text), std::move(caption), flags, context.ownerWindow});
}

// A CR or LF inside a value from the server would end its line in the file and start
// another (a new key, a new section header): each stands as a space instead.
void KeepOnOneLine(framework::TStringList& lines) {
    framework::ListUpdate update(lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        if (line.find_first_of("\r\n") == std::string_view::npos) continue;
        std::string single(line);
        for (char& c : single)
            if (c == '\r' || c == '\n') c = ' ';
        lines.Put(i, std::move(single));
    }
}

}  // namespace

// Rewrites the form's section of the archive copy with the working copy's lines,
// encoded with the archive copy's own translation. The file is written when the
// facade goes, also when a step here fails.
void WriteArchiveSection(const std::string& target, TFormul& workingCopy) {
    ini::TIniFile archive(target);
    framework::TStringList charcode;
    archive.ReadSectionLines("charcode", charcode);
    archive.ClearSection(workingCopy.SectionName);
    if (!charcode.Empty()) TranslateLineValues(workingCopy, BuildSaveTable(charcode));
    KeepOnOneLine(workingCopy);
    archive.WriteSectionValues(workingCopy.SectionName, workingCopy);
}

std::string SaveFormToArchive(TFormul& record, const framework::TStringList& editedFields, bool modified,
                              const ArchiveSaveContext& context) {
    if (!modified) return {};
    // An empty archive folder value is the current directory, which exists.
    if (!context.archiveDir.empty() && !framework::DirectoryExists(context.archiveDir)) {
        Ask(context,
            "Katalog: " + context.archiveDir + "\r\n" + "Został przeniesiny lub usunięty," +
                " proszę określić lokalizację archiwum.",
            "Uwaga", framework::mb::kIconWarning);
        return {};
    }
    if (!context.saveModified) return {};
    if (Ask(context, "Czy zapisać wprowadzone zmiany ?", "Pytanie",
            framework::mb::kIconQuestion | framework::mb::kYesNo) != framework::mb::kIdYes)
        return {};

    TFormul workingCopy;
    workingCopy.SourceFile = record.SourceFile;
    workingCopy.SectionName = record.SectionName;
    workingCopy.Assign(record);

    const std::string name = framework::ExtractFileName(record.SourceFile);
    const std::string target = context.archiveDir + name;
    if (!framework::FileExists(target) && !CopyFileForArchive(context.importDir + name, target, context.ownerWindow))
        Ask(context, "Błąd zapisu pliku: " + target, "Błąd", framework::mb::kIconError);

    // The record takes the edited lines before anything is written, so that a failed
    // write (told to the user) never loses them: the next show sends them again.
    ReplaceFieldLines(record, editedFields);
    if (!framework::FileExists(target)) return {};
    ReplaceFieldLines(workingCopy, editedFields);
    WriteArchiveSection(target, workingCopy);
    return target;
}

}  // namespace importdata
