// Lenient integer reading of the import format. Digits accumulate modulo 2^32, so a
// value outside the 32-bit range keeps its low 32 bits (and thus its low 8 bits, which
// is all a translation table needs); "$FFFFFFFF" reads as the pattern -1.
#include <cstdint>
#include <string_view>

#include "framework/str_to_int.h"
#include "importdata/parse_number.h"

namespace importdata {

int32_t ParseNumber(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';

    uint32_t base = 10;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        base = 16;
        ++pos;
    } else if (pos + 1 < text.size() && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        base = 16;
        pos += 2;
    }

    uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = base == 16 ? framework::HexDigitValue(text[pos]) : (text[pos] >= '0' && text[pos] <= '9' ? text[pos] - '0' : -1);
        if (digit < 0) break;
        value = value * base + static_cast<uint32_t>(digit);
    }
    // Anything after the digits: the digits count, the sign does not.
    if (pos == text.size() && negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

}  // namespace importdata
