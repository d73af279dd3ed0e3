// Any bytes as an INI file: what the document writes must read back as the same
// document, and every line must be found again by its key. The same for a document
// built from lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/string_list.h"
#include "ini/document.h"
#include "ini/line_parts.h"

namespace {

// A failed check traps at once, so the fuzzing engine records the input that caused it as a crash.
void Require(bool condition) {
    if (!condition) __builtin_trap();
}

// Compares structure position by position: same section order, names, header lines and every line
// in order, so a round trip that reorders or merges anything fails here.
void RequireSameDocument(const ini::tListaIni& a, const ini::tListaIni& b) {
    Require(a.SectionCount() == b.SectionCount());
    for (int s = 0; s < a.SectionCount(); ++s) {
        Require(a.SectionName(s) == b.SectionName(s));
        const ini::tDaneSekcji& x = a.Section(s);
        const ini::tDaneSekcji& y = b.Section(s);
        Require(x.HeaderLine() == y.HeaderLine());
        Require(x.Count() == y.Count());
        for (int i = 0; i < x.Count(); ++i) Require(x[i] == y[i]);
    }
}

// Passes only when no section name, and no key within a section, occurs twice as FindSection and
// IndexOfKey see them, because each lookup must land on this exact index.
void RequireLinesFoundByKey(const ini::tListaIni& document) {
    for (int s = 0; s < document.SectionCount(); ++s) {
        const ini::tDaneSekcji& section = document.Section(s);
        Require(document.FindSection(document.SectionName(s)) == s);
        for (int i = 0; i < section.Count(); ++i) {
            const std::string_view line = section[i];
            Require(section.IndexOfKey(ini::NamePart(line)) == i);
            const std::string key(ini::NamePart(line));
            // Lines with an empty key are skipped; the default "\x01" makes a missed lookup differ
            // from any real value.
            if (!key.empty())
                Require(document.ReadValue(document.SectionName(s), key, "\x01") == ini::ValuePart(line));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    ini::tListaIni first("", 0);
    first.ParseText(std::string(text));
    RequireLinesFoundByKey(first);
    // The written image must parse to the same document and then write back byte for byte, making
    // it a fixed point.
    const std::string image = first.FileImage();
    ini::tListaIni second("", 0);
    second.ParseText(image);
    RequireSameDocument(first, second);
    Require(second.FileImage() == image);

    // The line-list path is checked only for structure, not for an identical image.
    framework::TStringList lines;
    lines.SetText(text);
    ini::tListaIni fromLines("", 0);
    fromLines.ParseLines(&lines);
    RequireLinesFoundByKey(fromLines);
    const std::string linesImage = fromLines.FileImage();
    framework::TStringList again;
    again.SetText(linesImage);
    ini::tListaIni fromImage("", 0);
    fromImage.ParseLines(&again);
    RequireSameDocument(fromLines, fromImage);
    return 0;
}
