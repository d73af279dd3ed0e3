#pragma once
// The lines a request carries never hold a line break of their own: a CR or LF inside
// a line (a caption, a symbol, a field value, whatever the import file or its
// translation put there) becomes a blank, so that no text from outside can add a line
// to a request or move the lines after it (the show flags, a page, a field name).
#include <string>
#include <string_view>
#include <vector>

#include "framework/string_list.h"

namespace formserver {

// The line with every CR and LF in it made a blank.
std::string PayloadLine(std::string_view line);
// Every line made a payload line and followed by CR LF; an empty list gives "".
std::string PayloadText(const std::vector<std::string>& lines);
std::string PayloadText(const framework::TStringList& lines);

}  // namespace formserver
