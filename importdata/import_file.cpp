#include "importdata/import_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "importdata/form_record.h"
#include "importdata/translation.h"
#include "ini/ini_file.h"

namespace importdata {
namespace {

// The form numbers worth trying: every number from 1 to count, unless count is larger
// than the file has sections. Then only the numbers of the "form_<n>" sections present
// are tried, in ascending order: the same entries, without a corrupt Count of a few
// billion keeping the list busy for an hour.
std::vector<int32_t> FormNumbers(ini::TIniFile& file, int32_t count) {
    std::vector<int32_t> numbers;
    if (count <= 0) return numbers;
    framework::TStringList names;
    if (!file.ReadSections(names) || count <= names.Count()) {
        numbers.resize(static_cast<size_t>(count));
        for (int32_t k = 1; k <= count; ++k) numbers[static_cast<size_t>(k - 1)] = k;
        return numbers;
    }
    constexpr std::string_view kPrefix = "FORM_";
    for (int i = 0; i < names.Count(); ++i) {
        const std::string_view name = names[i];
        if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) continue;
        const std::string_view digits = name.substr(kPrefix.size());
        if (digits.size() > 10 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const int64_t n = std::stoll(std::string(digits));
        if (n <= count) numbers.push_back(static_cast<int32_t>(n));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

void LoadImportFile(const std::string& importDir, const std::string& fileName, const AddFormEntry& addEntry) {
    ini::TIniFile file(importDir + fileName);
    framework::TStringList charcode;
    file.ReadSectionLines("charcode", charcode);
    const TranslationTable loadTable = BuildLoadTable(charcode);
    const bool translate = !charcode.Empty();

    const int32_t count = file.ReadInteger("Formularze", "Count", 0);
    for (const int32_t k : FormNumbers(file, count)) {
        auto record = std::make_unique<TFormul>();
        record->SectionName = "form_" + std::to_string(k);
        record->SourceFile = fileName;
        file.ReadSectionLines(record->SectionName, *record);
        std::optional<std::string> caption = PrepareFormRecord(*record, loadTable, translate);
        if (caption) addEntry(std::move(*caption), std::move(record));
    }
}

}  // namespace importdata
