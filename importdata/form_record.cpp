/*
 * Derives a form's list caption: none for an empty symbol, else the translated name, or the symbol
 * cut to 50 characters.
 */
#include "importdata/form_record.h"

#include "importdata/translation.h"

namespace importdata {

std::optional<std::string> PrepareFormRecord(TFormul& record, const TranslationTable& loadTable, bool translate) {
    const std::string symbol = record.Values("symbol").substr(0, kMaxSymbolLength);
    if (symbol.empty()) return std::nullopt;
    std::string caption = TranslateText(record.Values("name"), loadTable);
    if (caption.empty()) caption = symbol;
    // The caption was taken from the untranslated name, so it is translated only once.
    if (translate) TranslateLineValues(record, loadTable);
    return caption;
}

}  // namespace importdata
