/*
 * Turns an odStrony value into a page number and applies it, or the quiet-print default, to a
 * group's first print range.
 */
#include "app/print_pages.h"

#include "importdata/parse_number.h"

namespace app {

std::optional<uint16_t> OdStronyPage(std::string_view value) {
    if (value.empty()) return std::nullopt;
    const int32_t page = importdata::ParseNumber(value);
    // ParseNumber's result is range-checked before the cast, so 70000 gives no page instead of
    // wrapping to 4464.
    if (page < 1 || page > 65535) return std::nullopt;
    return static_cast<uint16_t>(page);
}

void SetGroupPages(std::string_view odStrony, bool quiet, uint16_t& fromPage, uint16_t& toPage) {
    if (const std::optional<uint16_t> page = OdStronyPage(odStrony)) {
        fromPage = toPage = *page;
    } else if (quiet) {
        fromPage = kQuietFirstPage;
        toPage = kQuietLastPage;
    }
}

}  // namespace app
