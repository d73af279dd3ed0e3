#include "importdata/import_file.h"

#include <string>

#include "importdata/form_record.h"
#include "importdata/translation.h"
#include "ini/ini_file.h"

namespace importdata {

void LoadImportFile(const std::string& importDir, const std::string& fileName, const AddFormEntry& addEntry) {
    ini::TIniFile file(importDir + fileName);
    framework::TStringList charcode;
    file.ReadSectionLines("charcode", charcode);
    const TranslationTable loadTable = BuildLoadTable(charcode);
    const bool translate = !charcode.Empty();

    const int32_t count = file.ReadInteger("Formularze", "Count", 0);
    for (int64_t k = 1; k <= count; ++k) {
        auto record = std::make_unique<TFormul>();
        record->SectionName = "form_" + std::to_string(k);
        record->SourceFile = fileName;
        file.ReadSectionLines(record->SectionName, *record);
        std::optional<std::string> caption = PrepareFormRecord(*record, loadTable, translate);
        if (caption) addEntry(std::move(*caption), std::move(record));
    }
}

}  // namespace importdata
