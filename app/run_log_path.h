#pragma once
// Where the run log goes: the argument /LOG=<file> (in any position, like /INIDIR=; the
// first one counts), a relative name taken relative to the settings folder. Free of any
// file access so that the rule is checked everywhere.
#include <optional>
#include <string>
#include <vector>

namespace app {

// The text after the first argument beginning with /LOG= (any case), as written; none
// when no argument begins so.
std::optional<std::string> FindLogArgument(const std::vector<std::string>& args);

// The log file: the argument unchanged when it is absolute (a drive "X:", a root "\" or a
// network path "\\"), else appended to settingsDir (which ends with a backslash). An
// empty argument gives an empty path: no log.
std::string RunLogPath(const std::string& argument, const std::string& settingsDir);

}  // namespace app
