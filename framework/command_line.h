#pragma once
// Splits a command line into arguments: blanks and control characters separate them,
// a double quote starts or ends a quoted part (the quote itself is dropped), so
//   prog "C:\Import dir" /RET"Kadry - firma"   gives   prog | C:\Import dir | /RETKadry - firma
// No escape characters: a backslash is an ordinary character (paths end with one).
#include <string>
#include <string_view>
#include <vector>

namespace framework {

std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace framework
