#pragma once
// Reading an import file into form records, and the number and text helpers of the
// import format.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "importdata/formul.h"

namespace importdata {

using TranslationTable = std::array<unsigned char, 256>;

// Lenient integer reading: leading spaces, optional sign, "$"/"x"/"0x" hexadecimal or
// decimal digits; trailing garbage keeps the digits read so far without the sign.
int32_t ParseNumber(std::string_view text);

// Every character c replaced by table[c]; the length never changes.
std::string TranslateText(std::string_view text, const TranslationTable& table);

// One list entry to be: the caption and its record.
using AddFormEntry = std::function<void(std::string caption, std::unique_ptr<TFormul> record)>;

// Reads importDir + fileName through the INI facade and hands over one entry per form
// with a symbol, in form order. A locked file whose wait the user cancels throws
// framework::EAbort, after the entries already handed over.
void LoadImportFile(const std::string& importDir, const std::string& fileName, const AddFormEntry& addEntry);

}  // namespace importdata
