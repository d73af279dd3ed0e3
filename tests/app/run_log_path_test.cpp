// Where the run log of /LOG= goes.
#include <gtest/gtest.h>

#include "app/run_log_path.h"

namespace app {
namespace {

using Args = std::vector<std::string>;

// The cases show how the argument is matched. Case is ignored, so "/log=" and "/Log=" both count.
// The equals sign is required, so "/LOG" and "/LOGI=x" do not match. The text after it is returned
// unchanged and may be empty. The earliest match wins, even at position 0.
TEST(RunLogPath, TheFirstLogArgumentInAnyPositionAsWritten) {
    struct Case {
        Args args;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"c:\\in", "/CICHYDRUK"}, std::nullopt},
        {{"/LOG=druk.log"}, "druk.log"},  // also as the first argument, like /INIDIR=
        {{"c:\\in", "/log=C:\\Logi\\Druk.log", "/LOG=drugi.log"}, "C:\\Logi\\Druk.log"},
        {{"c:\\in", "/Log="}, ""},
        {{"c:\\in", "/LOG", "/LOGI=x"}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FindLogArgument(c.args), c.expected) << ::testing::PrintToString(c.args);
}

TEST(RunLogPath, RelativeNamesLieInTheSettingsFolder) {
    struct Case {
        const char* argument;
        const char* expected;
    };
    const Case cases[] = {
        {"druk.log", "C:\\Program\\druk.log"},
        {"logi\\druk.log", "C:\\Program\\logi\\druk.log"},
        {"D:\\logi\\druk.log", "D:\\logi\\druk.log"},
        {"d:druk.log", "d:druk.log"},
        {"\\logi\\druk.log", "\\logi\\druk.log"},
        {"\\\\serwer\\logi\\druk.log", "\\\\serwer\\logi\\druk.log"},
        {"", ""},
    };
    // The second argument acts as the settings folder with its trailing backslash. A name is
    // joined to it only when it has no drive letter and does not begin with a backslash. So
    // "d:druk.log", "\logi\druk.log" and UNC names come back as given, and an empty name stays
    // empty.
    for (const Case& c : cases) EXPECT_EQ(RunLogPath(c.argument, "C:\\Program\\"), c.expected) << c.argument;
}

}  // namespace
}  // namespace app
