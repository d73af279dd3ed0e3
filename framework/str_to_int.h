#pragma once
// The framework's integer reading: leading spaces, an optional sign, then decimal digits
// or, after "$", "x", "X", "0x" or "0X", at most 8 hexadecimal digits taken as a 32-bit
// pattern. Anything else, an empty text or a decimal value out of range gives the default.
#include <cstdint>
#include <string_view>

namespace framework {

int32_t StrToIntDef(std::string_view text, int32_t defaultValue);

// 0 to 15 for a hexadecimal digit of either case, -1 for anything else.
int HexDigitValue(char c);

}  // namespace framework
