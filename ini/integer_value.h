#pragma once
// The integer reading of TIniFile::ReadInteger: leading spaces, an optional sign, then
// decimal digits or, after "$", "x", "X", "0x" or "0X", at most 8 hexadecimal digits
// taken as a 32-bit pattern. Anything else, an empty text or a decimal value out of
// range gives the default.
#include <cstdint>
#include <string_view>

namespace ini {

int32_t IniTextToInt(std::string_view text, int32_t defaultValue);

}  // namespace ini
