#pragma once
// Lenient integer reading of the import format.
#include <cstdint>
#include <string_view>

namespace importdata {

// Leading spaces, optional sign, "$"/"x"/"0x" hexadecimal or decimal digits; trailing
// garbage keeps the digits read so far without the sign.
int32_t ParseNumber(std::string_view text);

}  // namespace importdata
