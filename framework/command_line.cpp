/*
 * Splits the text in one pass: it skips a run of separators, then gathers one argument up to the
 * next unquoted separator.
 */
#include "framework/command_line.h"

namespace framework {
namespace {
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> arguments;
    size_t pos = 0;
    const size_t size = commandLine.size();
    while (true) {
        while (pos < size && IsSeparator(commandLine[pos])) ++pos;
        if (pos >= size) break;
        std::string argument;
        bool quoted = false;
        // A quote only switches the mode, so a"b c"d gives "ab cd", a lone "" gives an empty
        // argument, and an unclosed quote runs to the end of the text.
        while (pos < size && (quoted || !IsSeparator(commandLine[pos]))) {
            const char c = commandLine[pos++];
            if (c == '"')
                quoted = !quoted;
            else
                argument += c;
        }
        arguments.push_back(std::move(argument));
    }
    return arguments;
}

}  // namespace framework
