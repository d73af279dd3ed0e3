/*
 * Parses a 32-bit integer by hand. After spaces and a sign it picks hexadecimal or decimal, and
 * any stray character, including a trailing space, gives the default.
 */
#include "framework/str_to_int.h"

namespace framework {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int32_t StrToIntDef(std::string_view text, int32_t defaultValue) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    bool hex = false;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    if (pos >= text.size()) return defaultValue;
    if (hex) {
        // More than eight digits cannot fit in 32 bits. Eight are taken as a bit pattern, so
        // $FFFFFFFF gives -1, and -$1 becomes 0u - 1, which is also -1.
        if (text.size() - pos > 8) return defaultValue;
        uint32_t value = 0;
        for (; pos < text.size(); ++pos) {
            const int digit = HexDigitValue(text[pos]);
            if (digit < 0) return defaultValue;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        if (negative) value = 0u - value;
        return static_cast<int32_t>(value);
    }
    int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return defaultValue;
        value = value * 10 + (text[pos] - '0');
        // The bound 2147483648 lets -2147483648 through, because its magnitude is one above
        // INT32_MAX; the range check below then rejects a positive 2147483648.
        if (value > int64_t{2147483648}) return defaultValue;
    }
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) return defaultValue;
    return static_cast<int32_t>(value);
}

}  // namespace framework
