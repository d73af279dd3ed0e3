/*
 * Checks ini::IniTextToInt against a table: decimal text with at most one leading space and a
 * sign, hexadecimal after 0x, 0X, x or $ (eight digits wrap to int32, so $FFFFFFFF gives -1), and
 * the default for every other text.
 */
#include <gtest/gtest.h>

#include "ini/integer_value.h"

namespace {

TEST(IniTextToInt, Table) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"0x1F", 31}, {"0X10", 16}, {"$10", 16}, {"x10", 16}, {" 42", 42}, {"-5", -5}, {"+7", 7},
        {" 0x10", 16}, {"-$10", -16}, {"$FFFFFFFF", -1}, {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        // the default (-99) for everything else
        {"12abc", -99}, {"", -99}, {"42 ", -99}, {"0x", -99}, {"$", -99}, {"-", -99}, {"2147483648", -99},
        {"$123456789", -99}, {"0x-5", -99}, {"1 2", -99}, {"\t1", -99}, {"0x 1", -99},
    };
    // The text is streamed in quotes so that a failing empty or space-edged case can be told
    // apart.
    for (const Case& c : cases) EXPECT_EQ(ini::IniTextToInt(c.text, -99), c.expected) << '"' << c.text << '"';
}

}  // namespace
