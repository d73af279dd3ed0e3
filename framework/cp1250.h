#pragma once
// Text helpers for Windows-1250 bytes: upper-casing and case-insensitive comparison
// without a call into the system per character.
#include <string>
#include <string_view>

namespace framework::cp1250 {

extern const unsigned char kUpper[256];
extern const unsigned char kOrder[256];

inline unsigned char Upper(char c) { return kUpper[static_cast<unsigned char>(c)]; }
std::string UpperCase(std::string_view text);
// <0, 0, >0; equal exactly when the upper-cased texts are equal; the empty text first.
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

}  // namespace framework::cp1250
