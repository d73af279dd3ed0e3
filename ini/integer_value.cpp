#include "ini/integer_value.h"

namespace ini {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int32_t IniTextToInt(std::string_view s, int32_t defaultValue) {
    // "0x1F" is read as "$1F"; a shorter "0x" is left to fail below.
    std::string_view text = s;
    bool hex = false;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        hex = true;
    }
    size_t i = 0;
    if (!hex) {
        while (i < text.size() && text[i] == ' ') ++i;
    }
    bool negative = false;
    if (!hex && i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (!hex && i < text.size()) {
        if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
            hex = true;
            ++i;
        } else if (text[i] == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            hex = true;
            i += 2;
        }
    }
    if (i >= text.size()) return defaultValue;
    if (hex) {
        if (text.size() - i > 8) return defaultValue;
        uint32_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = HexDigit(text[i]);
            if (digit < 0) return defaultValue;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        if (negative) value = 0u - value;
        return static_cast<int32_t>(value);
    }
    const uint64_t limit = negative ? 2147483648u : 2147483647u;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return defaultValue;
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > limit) return defaultValue;
    }
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(value)) : static_cast<int32_t>(value);
}

}  // namespace ini
