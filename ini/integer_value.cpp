#include "ini/integer_value.h"

#include <string>

#include "framework/str_to_int.h"

namespace ini {

int32_t IniTextToInt(std::string_view text, int32_t defaultValue) {
    // "0x1F" is read as "$1F"; a shorter "0x" is left to fail as it stands.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return framework::StrToIntDef("$" + std::string(text.substr(2)), defaultValue);
    return framework::StrToIntDef(text, defaultValue);
}

}  // namespace ini
