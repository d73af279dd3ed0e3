#pragma once
// The rules that turn the lines of one form section into a list entry.
#include <optional>
#include <string>

#include "importdata/formul.h"
#include "importdata/translation.h"

namespace importdata {

// Symbols longer than this are cut when the caption falls back to the symbol.
constexpr size_t kMaxSymbolLength = 50;

// The caption under which `record` is listed, or none when its symbol is empty (the
// form is skipped). The caption is the translated "name", or else the symbol as read.
// When the file declares a translation, the record's values are translated afterwards.
std::optional<std::string> PrepareFormRecord(TFormul& record, const TranslationTable& loadTable, bool translate);

}  // namespace importdata
