// The page range of a group's first print.
#include <gtest/gtest.h>

#include "app/print_pages.h"

namespace app {
namespace {

TEST(PrintPages, OdStronyNamesAPageFrom1To65535OrNone) {
    struct Case {
        const char* value;
        std::optional<uint16_t> page;
    };
    const Case cases[] = {
        {"", std::nullopt},       {"3", 3},          {" 7", 7},           {"1", 1},
        {"65535", 65535},         {"$10", 16},       {"12abc", 12},       {"0", std::nullopt},
        {"65536", std::nullopt},  {"70000", std::nullopt}, {"-3", std::nullopt}, {"abc", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(OdStronyPage(c.value), c.page) << '"' << c.value << '"';
}

// What the previous print left in the controller: a one-page print of page 1.
TEST(PrintPages, TheFirstPrintOfAGroup) {
    struct Case {
        const char* odStrony;
        bool quiet;
        uint16_t from, to;
    };
    const Case cases[] = {
        {"", true, 1, 999},        // quiet without a page: every page, whatever was left
        {"70000", true, 1, 999},   // not a page: as if absent
        {"-3", true, 1, 999},
        {"4", true, 4, 4},
        {"4", false, 4, 4},
        {"", false, 1, 1},         // the dialog offers the last range again
        {"0", false, 1, 1},
    };
    for (const Case& c : cases) {
        uint16_t from = 1, to = 1;
        SetGroupPages(c.odStrony, c.quiet, from, to);
        EXPECT_EQ(from, c.from) << c.odStrony << (c.quiet ? " quiet" : " dialog");
        EXPECT_EQ(to, c.to) << c.odStrony << (c.quiet ? " quiet" : " dialog");
    }
}

}  // namespace
}  // namespace app
