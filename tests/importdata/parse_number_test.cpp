#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "importdata/parse_number.h"
#include "importdata/translation.h"

namespace importdata {
namespace {

TEST(ParseNumber, ReadsTheImportFormat) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"-", 0},
        {"+", 0},
        {"$", 0},
        {"0x", 0},
        {"185", 185},
        {"   42", 42},
        {"+7", 7},
        {"-5", -5},
        {"  -5", -5},
        {"007", 7},
        {"$B9", 0xB9},
        {"$b9", 0xB9},
        {"xA5", 0xA5},
        {"XA5", 0xA5},
        {"0xff", 255},
        {"0XFF", 255},
        {"-0x10", -16},
        {"-$10", -16},
        // Something after the digits: the digits read so far, without the sign.
        {"12abc", 12},
        {"-12abc", 12},
        {"-12 ", 12},
        {"0x1G", 1},
        {"- 5", 0},
        {"\t5", 0},  // only spaces are skipped
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        // Outside the 32-bit range the value keeps its low 32 bits.
        {"2147483648", INT32_MIN},
        {"4294967296", 0},
        {"4294967552", 256},
        {"$FFFFFFFF", -1},
        {"$1FFFFFFFF", -1},
        {"99999999999999999999", 1661992959},  // 10^20 mod 2^32
    };
    for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
}  // namespace importdata
