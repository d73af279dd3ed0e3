// The program's arguments as the system's start-up code splits them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/command_line.h"

namespace framework {
namespace {

// Each case is a raw line and its expected arguments. Quotes group spaces and join to the text
// next to them. A backslash before a quote stays literal and the quote still closes. "" gives an
// empty argument, and tabs, CR and LF separate.
TEST(CommandLine, SplitLikeTheProgramsArguments) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"", {}},
        {"  prog.exe  ", {"prog.exe"}},
        {"\"C:\\Program Files\\m.exe\" C:\\in\\ /DRUK", {"C:\\Program Files\\m.exe", "C:\\in\\", "/DRUK"}},
        {"m \"C:\\Import dir\\\" /RET\"Kadry - firma\"", {"m", "C:\\Import dir\\", "/RETKadry - firma"}},
        {"m \"\" x", {"m", "", "x"}},
        {"m\t/PLIK\r\n", {"m", "/PLIK"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
}

}  // namespace
}  // namespace framework
