// Any bytes as an import file, through the import-record layer: the charcode tables, the
// lenient number reading, the record rules and the loader over files held in memory.
// Properties: no translation produces or consumes NUL, CR or LF; a number reads the same
// after leading spaces and as the standard library reads plain decimal text; every entry
// has a symbol and comes from a form section the file's Count allows; loading never
// writes a file.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "framework/string_list.h"
#include "importdata/form_record.h"
#include "importdata/import_file.h"
#include "importdata/parse_number.h"
#include "importdata/translation.h"
#include "ini/document.h"
#include "ini/integer_value.h"
#include "ini/line_parts.h"
#include "ini/memory_file_system.h"
#include "ini/registry.h"

namespace {

using importdata::TranslationTable;

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

bool BreaksLines(unsigned char c) { return c == 0 || c == '\n' || c == '\r'; }

void RequireKeepsLineBreaks(const TranslationTable& table) {
    for (int c = 0; c < 256; ++c) Require(BreaksLines(static_cast<unsigned char>(c)) == BreaksLines(table[c]));
    for (unsigned char c : {0, 10, 13}) Require(table[c] == c);
}

// Plain decimal text within the 32-bit range reads as the standard library reads it.
void CheckNumber(std::string_view text) {
    const int32_t value = importdata::ParseNumber(text);
    Require(importdata::ParseNumber("  " + std::string(text)) == value);
    size_t digits = 0, start = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') ++digits;
    if (digits == 0 || digits != text.size() - start || digits > 9) return;
    Require(value == static_cast<int32_t>(std::stoll(std::string(text))));
}

void CheckRecords(const ini::tListaIni& document, const TranslationTable& load) {
    for (int s = 0; s < document.SectionCount(); ++s) {
        importdata::TFormul record;
        const ini::tDaneSekcji& section = document.Section(s);
        for (int i = 0; i < section.Count(); ++i)
            if (!section[i].empty()) record.Add(std::string(section[i]));
        const std::string symbol = record.Values("symbol");
        framework::TStringList before;
        before.Assign(record);
        const auto caption = importdata::PrepareFormRecord(record, load, true);
        Require(caption.has_value() == !symbol.empty());
        if (!caption) continue;
        Require(record.Count() == before.Count());
        for (int i = 0; i < record.Count(); ++i) {
            Require(ini::NamePart(record[i]) == ini::NamePart(before[i]));
            const std::string_view was = ini::ValuePart(before[i]), now = ini::ValuePart(record[i]);
            Require(was.size() == now.size());
            for (size_t k = 0; k < was.size(); ++k)
                Require(BreaksLines(static_cast<unsigned char>(was[k])) == BreaksLines(static_cast<unsigned char>(now[k])));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    ini::tListaIni document("", 0);
    document.ParseText(text);
    framework::TStringList charcode;
    document.ReadSectionLines("charcode", charcode);
    const TranslationTable load = importdata::BuildLoadTable(charcode);
    RequireKeepsLineBreaks(load);
    RequireKeepsLineBreaks(importdata::BuildSaveTable(charcode));
    for (int i = 0; i < charcode.Count() && i < 64; ++i) {
        CheckNumber(ini::NamePart(charcode[i]));
        CheckNumber(ini::ValuePart(charcode[i]));
    }
    CheckRecords(document, load);

    // The loader over the same bytes as a file.
    ini::MemoryFileSystem files;
    const std::string folder = "C:\\Import\\", name = "1a.dta";
    files.files[folder + name] = text;
    ini::ScopedFileSystem standIn(files);
    ini::ShutdownIniEngine();
    const int32_t count = ini::IniTextToInt(document.ReadValue("Formularze", "Count", "0"), 0);
    int entries = 0;
    importdata::LoadImportFile(folder, name, [&](std::string, std::unique_ptr<importdata::TFormul> record) {
        ++entries;
        Require(!record->Values("symbol").empty());
        Require(record->SourceFile == name);
        Require(record->SectionName.rfind("form_", 0) == 0);
        const int64_t number = std::stoll(record->SectionName.substr(5));
        Require(number >= 1 && number <= count);
        Require(document.FindSection(record->SectionName) >= 0);
    });
    Require(entries <= document.SectionCount());
    ini::ShutdownIniEngine();
    Require(files.files.size() == 1 && files.files[folder + name] == text);
    return 0;
}
