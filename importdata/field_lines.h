#pragma once
// The field lines of a form record: the lines whose first character is "P" or "p".
// Every other line of the record is kept as it is when edited fields come back.
#include <string_view>

#include "framework/string_list.h"

namespace importdata {

bool IsFieldLine(std::string_view line);

// Deletes every field line of `lines` (last to first) and appends `fields` in order.
void ReplaceFieldLines(framework::TStringList& lines, const framework::TStringList& fields);

}  // namespace importdata
