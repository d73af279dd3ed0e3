// The run log in-process: lines appended with a time stamp and CR LF, line breaks of a
// text kept on one line, every message box with its answer; a log that cannot be opened
// stays silent and tells its notice once.
#include <gtest/gtest.h>

#include "app/run_log.h"
#include "framework/message_box.h"
#include "tests/e2e/support/program_run.h"

namespace app {
namespace {

TEST(RunLog, AppendsStampedLinesAndLogsEveryBoxWithItsAnswer) {
    e2e::TempFolder folder("mvrunlog");
    const std::string path = folder.Path() + "druk.log";
    e2e::WriteBytes(path, "earlier\r\n");
    RunLog log;
    log.Open(path);
    ASSERT_TRUE(log.Active());
    log.Write("Katalog: C:\\x\\\r\nZostał przeniesiony\ndrugi");
    log.Close();
    const std::string text = e2e::ReadBytes(path);
    ASSERT_EQ(text.substr(0, 9), "earlier\r\n");
    const std::string line = text.substr(9);
    EXPECT_EQ(line.substr(4, 1) + line.substr(7, 1) + line.substr(10, 1) + line.substr(13, 1), "-- :");
    EXPECT_EQ(line.substr(19), " Katalog: C:\\x\\ | Został przeniesiony | drugi\r\n");

    TheRunLog().Open(path);
    LogMessageBoxes();
    {
        framework::ScopedMessageBoxHandler answer([](const framework::MessageBoxRequest&) { return IDNO; });
        framework::ShowMessageBoxRequest({"Czy zapisać wprowadzone zmiany ?", "Pytanie", MB_ICONQUESTION | MB_YESNO});
    }
    framework::SetMessageBoxObserver(nullptr);
    TheRunLog().Close();
    const std::string all = e2e::ReadBytes(path);
    EXPECT_NE(all.find(" Komunikat \"Pytanie\": Czy zapisać wprowadzone zmiany ? — odpowiedź: Nie\r\n"),
              std::string::npos)
        << all;
}

TEST(RunLog, ALogThatCannotBeOpenedIsSilentAndToldOnce) {
    e2e::TempFolder folder("mvrunlog");
    std::vector<std::string> notices;
    RunLog log;
    log.SetNotice([&](const std::string& path) { notices.push_back(path); });
    const std::string missing = folder.Path() + "brak\\druk.log";
    log.Open(missing);
    EXPECT_FALSE(log.Active());
    log.Write("nic");
    log.Open(folder.Path());  // a folder, not a file
    EXPECT_FALSE(log.Active());
    EXPECT_EQ(notices, std::vector<std::string>{missing});
    EXPECT_FALSE(e2e::DirectoryExists(folder.Path() + "brak\\"));
}

}  // namespace
}  // namespace app
