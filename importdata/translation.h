#pragma once
// The character translation of an import file, built from its [charcode] lines "N=V":
// the byte N in the file stands for the character V in the program. Later lines win.
// A line with 0, 10 or 13 on either side is ignored: no translation ever produces or
// changes a NUL, CR or LF.
#include <array>
#include <string>
#include <string_view>

#include "framework/string_list.h"

namespace importdata {

using TranslationTable = std::array<unsigned char, 256>;

// Every character c replaced by table[c]; the length never changes.
std::string TranslateText(std::string_view text, const TranslationTable& table);

TranslationTable IdentityTable();
// File byte -> program character: table[N] = V (both reduced to their low 8 bits).
TranslationTable BuildLoadTable(const framework::TStringList& charcode);
// Program character -> file byte, the inverse: table[V] = N.
TranslationTable BuildSaveTable(const framework::TStringList& charcode);
// Rewrites every line as NamePart + "=" + translated ValuePart; names stay as they are
// and a line without "=" gains one at its end.
void TranslateLineValues(framework::TStringList& lines, const TranslationTable& table);

}  // namespace importdata
