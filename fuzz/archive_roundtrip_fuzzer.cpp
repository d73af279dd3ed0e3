// Any bytes as an import file that is its own archive copy: load it, edit one form's
// field lines with a value of any bytes (as the server may return), write the form's
// section back, load again. Properties: every other section (a repeated one too) keeps
// every byte, a NUL included; the edited section holds the keys it held plus the edited
// ones; the file written reads back as exactly what was written, so no value added a
// line, a key or a section.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/cp1250.h"
#include "framework/string_list.h"
#include "importdata/archive_writer.h"
#include "importdata/field_lines.h"
#include "importdata/import_file.h"
#include "ini/document.h"
#include "ini/line_parts.h"
#include "ini/memory_file_system.h"
#include "ini/registry.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

std::set<std::string> UpperKeys(const ini::tDaneSekcji& section, bool fieldLines) {
    std::set<std::string> keys;
    for (int i = 0; i < section.Count(); ++i)
        if (importdata::IsFieldLine(section[i]) == fieldLines)
            keys.insert(framework::cp1250::UpperCase(ini::NamePart(section[i])));
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the form, the bytes up to a 0x01 are the edited value, the rest is the file.
    const unsigned pick = data[0];
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const size_t split = std::min(rest.find('\x01'), rest.size());
    const std::string edited(rest.substr(0, std::min<size_t>(split, 200)));
    const std::string text(rest.substr(split == rest.size() ? rest.size() : split + 1));

    ini::MemoryFileSystem files;
    const std::string folder = "C:\\Import\\", name = "1a.dta", path = folder + name;
    files.files[path] = text;
    ini::ScopedFileSystem standIn(files);
    ini::ShutdownIniEngine();

    std::vector<std::unique_ptr<importdata::TFormul>> records;
    importdata::LoadImportFile(folder, name, [&](std::string, std::unique_ptr<importdata::TFormul> record) {
        records.push_back(std::move(record));
    });
    if (records.empty()) {
        ini::ShutdownIniEngine();
        return 0;
    }
    importdata::TFormul& record = *records[pick % records.size()];
    importdata::TFormul workingCopy;
    workingCopy.SourceFile = record.SourceFile;
    workingCopy.SectionName = record.SectionName;
    workingCopy.Assign(record);
    framework::TStringList fields;
    fields.Add("P1=" + edited);
    fields.Add("Pnew=" + edited);
    importdata::ReplaceFieldLines(workingCopy, fields);
    importdata::WriteArchiveSection(path, workingCopy);
    ini::ShutdownIniEngine();

    ini::tListaIni before("", 0), after("", 0);
    before.ParseText(text);
    const std::string written = files.files[path];
    after.ParseText(written);
    Require(after.FileImage() == written);

    const std::string editedName = framework::cp1250::UpperCase(record.SectionName);
    Require(after.SectionCount() == before.SectionCount() + (before.FindSection(editedName) < 0 ? 1 : 0));
    for (int s = 0; s < before.SectionCount(); ++s) {
        const int t = after.FindSection(before.SectionName(s));
        Require(t >= 0);
        const ini::tDaneSekcji& was = before.Section(s);
        const ini::tDaneSekcji& now = after.Section(t);
        if (before.SectionName(s) == editedName) {
            std::set<std::string> keys = UpperKeys(was, false);
            Require(UpperKeys(now, false) == keys);
            Require(UpperKeys(now, true) == std::set<std::string>({"P1", "PNEW"}));
            continue;
        }
        Require(was.HeaderLine() == now.HeaderLine());
        Require(was.Count() == now.Count());
        for (int i = 0; i < was.Count(); ++i) Require(was[i] == now[i]);
    }
    const auto& repeatsBefore = before.RepeatedSections();
    const auto& repeatsAfter = after.RepeatedSections();
    Require(repeatsBefore.size() == repeatsAfter.size());
    for (size_t r = 0; r < repeatsBefore.size(); ++r) {
        Require(repeatsBefore[r].headerLine == repeatsAfter[r].headerLine);
        Require(repeatsBefore[r].lines == repeatsAfter[r].lines);
    }
    return 0;
}
