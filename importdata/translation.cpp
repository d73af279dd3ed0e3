#include "importdata/translation.h"

#include <cstdint>
#include <string>

#include "importdata/parse_number.h"
#include "ini/line_parts.h"

namespace importdata {
namespace {

unsigned char LowByte(int32_t value) { return static_cast<unsigned char>(static_cast<uint32_t>(value) & 0xFFu); }

// NUL ends a text sent to the form server, CR and LF end a line of the file and of every
// request: no translation may produce or consume them, or one value could become
// several lines (new keys, new section headers).
bool BreaksLines(unsigned char c) { return c == 0 || c == '\n' || c == '\r'; }

TranslationTable BuildTable(const framework::TStringList& charcode, bool inverse) {
    TranslationTable table = IdentityTable();
    for (int i = 0; i < charcode.Count(); ++i) {
        const unsigned char fileByte = LowByte(ParseNumber(ini::NamePart(charcode[i])));
        const unsigned char character = LowByte(ParseNumber(ini::ValuePart(charcode[i])));
        if (BreaksLines(fileByte) || BreaksLines(character)) continue;
        if (inverse)
            table[character] = fileByte;
        else
            table[fileByte] = character;
    }
    return table;
}

}  // namespace

std::string TranslateText(std::string_view text, const TranslationTable& table) {
    std::string result(text);
    for (char& c : result) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return result;
}

TranslationTable IdentityTable() {
    TranslationTable table{};
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
    return table;
}

TranslationTable BuildLoadTable(const framework::TStringList& charcode) { return BuildTable(charcode, false); }

TranslationTable BuildSaveTable(const framework::TStringList& charcode) { return BuildTable(charcode, true); }

void TranslateLineValues(framework::TStringList& lines, const TranslationTable& table) {
    framework::ListUpdate update(lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines[i];
        std::string rewritten(ini::NamePart(line));
        rewritten += '=';
        rewritten += TranslateText(ini::ValuePart(line), table);
        lines.Put(i, std::move(rewritten));
    }
}

}  // namespace importdata
