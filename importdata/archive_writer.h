#pragma once
// Stores the edited field lines of a shown form in the archive copy of its import file.
#include <string>

#include "framework/string_list.h"
#include "importdata/formul.h"

namespace importdata {

struct ArchiveSaveContext {
    std::string importDir;   // ends with a backslash or is empty
    std::string archiveDir;  // likewise
    bool saveModified = true;
    void* ownerWindow = nullptr;  // HWND owning the questions and the copy
};

// Rewrites the form's section (workingCopy.SectionName) of the file `target` with the
// working copy's lines, encoded with the file's own translation; a CR or LF inside a
// line is written as a space. The other sections and lines of the file stay as they are.
void WriteArchiveSection(const std::string& target, TFormul& workingCopy);

// After the form of `record` was shown: when `modified`, asks whether to save and, on
// Yes, copies the import file into the archive folder if needed and rewrites the form's
// section there. The record receives the edited field lines first, so a later show
// sends them even if writing the archive copy fails. Answers the archive copy written,
// empty when nothing was written.
std::string SaveFormToArchive(TFormul& record, const framework::TStringList& editedFields, bool modified,
                              const ArchiveSaveContext& context);

}  // namespace importdata
