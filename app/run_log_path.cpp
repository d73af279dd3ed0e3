/*
 * Finds the /LOG= argument and resolves it to a log path. Absolute names stay as they are;
 * relative ones go under the settings folder.
 */
#include "app/run_log_path.h"

#include "app/start_options.h"

namespace app {

std::optional<std::string> FindLogArgument(const std::vector<std::string>& args) {
    for (const std::string& arg : args)
        if (UpperCaseAscii(arg.substr(0, 5)) == "/LOG=") return arg.substr(5);
    return std::nullopt;
}

std::string RunLogPath(const std::string& argument, const std::string& settingsDir) {
    if (argument.empty()) return {};
    // A leading slash or backslash, or a colon as the second character, counts as absolute, so
    // "C:x.log" is kept unchanged.
    const bool absolute = argument[0] == '\\' || argument[0] == '/' || (argument.size() > 1 && argument[1] == ':');
    return absolute ? argument : settingsDir + argument;
}

}  // namespace app
