#pragma once
// Base of an INI section: a string list that keeps its lines in the order they were
// added (never sorted). Callers may read the lines; only the section changes them, so
// that its key index always designates the right lines.
#include "framework/string_list.h"

namespace ini {

class TStringListIni : protected framework::TStringList {
public:
    using framework::TStringList::Count;
    using framework::TStringList::Empty;
    using framework::TStringList::Strings;
    using framework::TStringList::operator[];
    using framework::TStringList::Text;
};

}  // namespace ini
