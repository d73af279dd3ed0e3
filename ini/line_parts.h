#pragma once
// The two halves of an INI line around its first "=". Neither trims spaces.
#include <string>
#include <string_view>

namespace ini {

// The characters before the first "="; the whole line when it has none.
inline std::string_view NamePart(std::string_view line) { return line.substr(0, line.find('=')); }

// The characters after the first "="; empty when the line has none.
inline std::string_view ValuePart(std::string_view line) {
    const size_t eq = line.find('=');
    return eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
}

}  // namespace ini
