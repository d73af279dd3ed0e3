#pragma once
// The page range a group of checked entries is printed with, from the odStrony value of
// its first entry. Free of any window so that it can be checked everywhere.
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// Quiet printing without a page of its own prints every page.
constexpr uint16_t kQuietFirstPage = 1, kQuietLastPage = 999;

// The page an odStrony value names (read as the import format reads numbers): a page
// number from 1 to 65535; anything else (empty, 0, negative, larger) names none.
std::optional<uint16_t> OdStronyPage(std::string_view value);

// Sets the range for the first print of a group: the page odStrony names, from and to;
// without one, a quiet print prints pages 1 to 999 whatever an earlier print left, and
// a dialog print keeps the range the last print left (the dialog offers it again).
void SetGroupPages(std::string_view odStrony, bool quiet, uint16_t& fromPage, uint16_t& toPage);

}  // namespace app
