/*
 * Forwards each read and write to the cached document that the registry hands out at construction.
 * The destructor gives the facade's hold back to the registry, which may write the file then, and
 * UpdateFile asks it to write now.
 */
#include "ini/ini_file.h"

#include "framework/exceptions.h"
#include "framework/message_box.h"
#include "ini/integer_value.h"
#include "ini/registry.h"

namespace ini {

TIniFile::TIniFile(const std::string& fileName)
    : fileName_(fileName), document_(&IniRegistry().OpenDocument(fileName, nullptr, 0)) {}

TIniFile::~TIniFile() {
    // With no registry left, there is nothing to close.
    tPlikiIni* registry = ExistingIniRegistry();
    if (!registry) return;
    // A destructor cannot pass the error on; the user is told that the file (and its
    // temporary copy) could not be written, as for an error leaving any command.
    try {
        // A user's cancel (EAbort) passes silently; any other error is shown in an error box.
        registry->CloseDocument(fileName_);
    } catch (const framework::EAbort&) {
    } catch (const std::exception& error) {
        framework::MessageBoxRequest box;
        box.text = error.what();
        box.caption = "Błąd";
        box.flags = framework::mb::kOk | framework::mb::kIconError;
        framework::ShowMessageBoxRequest(box);
    }
}

void TIniFile::UpdateFile() { IniRegistry().FlushDocument(fileName_); }

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& defaultValue) {
    return document_->ReadValue(section, key, defaultValue);
}

int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key, int32_t defaultValue) {
    // A missing key reads as empty text, which IniTextToInt turns into the default.
    return IniTextToInt(document_->ReadValue(section, key, std::string()), defaultValue);
}

void TIniFile::ReadSectionLines(const std::string& section, framework::TStringList& lines) {
    // The list's update is held open across every append of the call.
    framework::ListUpdate update(lines);
    document_->ReadSectionLines(section, lines);
}

void TIniFile::WriteSectionValues(const std::string& section, const framework::TStringList& lines) {
    document_->WriteSectionValues(section, lines);
}

void TIniFile::ClearSection(const std::string& section) { document_->ClearSection(section); }

bool TIniFile::ReadSections(framework::TStringList& names) {
    // The system's profile functions give no section list, so names is left untouched.
    if (document_->ProfileBacked()) return false;
    framework::ListUpdate update(names);
    for (int i = 0; i < document_->SectionCount(); ++i) names.Add(document_->SectionName(i));
    return true;
}

}  // namespace ini
