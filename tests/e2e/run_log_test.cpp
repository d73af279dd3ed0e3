// The run log of /LOG=<file>: whole-program runs beside the reference server, the log
// read back line by line; and a log that cannot be written changes nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <regex>

#include "framework/win_handles.h"
#include "refserver/testing/server_folder.h"
#include "tests/e2e/program_beside_server.h"
#include "tests/e2e/support/message_boxes.h"
#include "tests/e2e/support/program_run.h"

namespace e2e {
namespace {

using refserver::testing::ServerFolder;

// The log's lines without their time stamps; every line must carry one and end in CR LF.
std::vector<std::string> LogEvents(const std::string& text) {
    static const std::regex stamped(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (.*)$)");
    std::vector<std::string> events;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF: " << text.substr(start);
            break;
        }
        const std::string line = text.substr(start, end - start);
        std::smatch match;
        if (std::regex_match(line, match, stamped))
            events.push_back(match[1]);
        else
            ADD_FAILURE() << "line without a time stamp: " << line;
        start = end + 2;
    }
    return events;
}

class RunLogTest : public ProgramBesideServerTest {
protected:
    RunLogTest() : ProgramBesideServerTest("mvlog") {}
    ProgramRun& Start(const std::string& options) { return Launch("\"" + import_ + "\" " + options); }
    std::string CommandLine(const std::string& options) const { return "\"" + exe_ + "\" \"" + import_ + "\" " + options; }
};

// Unattended print of three forms of three symbols, the server refusing the second:
// the first is printed, the second is named with the server's refusal, the third with
// the early end of the command, and the exit status is 1. The log lies in the settings
// folder (the program's), as its name is relative.
TEST_F(RunLogTest, AnUnattendedPrintWithARefusedFormIsLoggedLineByLine) {
    server_->Set("script", "RefusePrint", "Druga deklaracja");
    WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "Pierwsza", {"P1=1"}},
                                                      {"B", "Druga deklaracja", {"P1=2"}},
                                                      {"C", "Trzecia", {"P1=3"}}}));
    const std::string options = "/CICHYDRUK /ZPW /LOG=druk.log";
    Start(options);
    EXPECT_EQ(run_->WaitForExit(30000), 1);
    EXPECT_EQ(server_->Printouts().size(), 1u);

    EXPECT_EQ(LogEvents(ReadBytes(server_->Path() + "druk.log")),
              (std::vector<std::string>{
                  "Start: " + CommandLine(options),
                  "Katalog importu: " + import_ + "; formularzy na liście: 3",
                  "Wydrukowano: \"Pierwsza\" (symbol A, strony 1-999)",
                  "Nie wydrukowano: \"Druga deklaracja\" (symbol B, strony 1-999): serwer formularzy nie "
                  "wydrukował formularza albo wydruk anulowano",
                  "Nie wydrukowano: \"Trzecia\" (symbol C): druk zakończony wcześniej, po nieudanym wydruku",
                  "Koniec, kod wyjścia: 1",
              }));
}

// A show with an edit saved on Yes: the question with its answer and the archive copy
// are logged; a second run appends to the same log (an absolute path this time).
TEST_F(RunLogTest, BoxesAnswersAndArchiveCopiesAreLoggedAndRunsAppend) {
    server_->Set("script", "CloseAfter", "150");
    server_->Set("edit", "P1", "nowa");
    WriteBytes(import_ + "1a.dta", ImportFileText({{"PIT", "Jan Kowalski", {"edit=1", "P1=stara"}}}));
    const std::string log = folder_.Path() + "logi.txt";
    const std::string options = "/LOG=" + log;
    const std::string before = "2020-01-01 00:00:00 Poprzedni wpis\r\n";
    WriteBytes(log, before);

    Start(options);
    ASSERT_NE(Main(), nullptr);
    Select(0);
    Click("&Pokaż");
    MessageBoxSeen question = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(question);
    ASSERT_TRUE(PressButton(question.window, IDYES));
    ASSERT_TRUE(WaitUntil([&] { return ReadBytes(log).find("kopii archiwalnej") != std::string::npos; }, 20000));
    EXPECT_EQ(run_->CloseAndWait(), 0);

    const std::string text = ReadBytes(log);
    ASSERT_EQ(text.substr(0, before.size()), before);
    EXPECT_EQ(LogEvents(text.substr(before.size())),
              (std::vector<std::string>{
                  "Start: " + CommandLine(options),
                  "Katalog importu: " + import_ + "; formularzy na liście: 1",
                  "Komunikat \"Pytanie\": Czy zapisać wprowadzone zmiany ? — odpowiedź: Tak",
                  "Zapisano zmiany formularza \"Jan Kowalski\" (form_1) w kopii archiwalnej: " + server_->Path() +
                      "MvArchiwum\\1a.dta",
                  "Koniec, kod wyjścia: 0",
              }));
}

// A log that cannot be opened (a missing folder, a read-only folder, a folder as the
// name, a file another program holds without sharing) asks nothing and changes nothing
// else: the same printouts, the same exit status, the same settings file as without it.
// Under Wine the tests run as root, whom no file permission stops; the read-only folder
// is the host's /proc, where nobody creates files.
TEST_F(RunLogTest, ALogThatCannotBeWrittenChangesNothingElse) {
    WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "a1", {}}, {"B", "b1", {}}}));
    Start("/CICHYDRUK /ZPW");
    ASSERT_EQ(run_->WaitForExit(30000), 0);
    const size_t printouts = server_->Printouts().size();
    ASSERT_EQ(printouts, 2u);
    const std::string settings = ReadBytes(server_->Path() + "mirovalt.ini");

    const std::string held = folder_.Path() + "zajety.log";
    framework::UniqueFile holder(
        CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    std::vector<std::string> cases{folder_.Path() + "brak\\druk.log", folder_.Folder("katalog"), held};
    const std::string readOnlyFolder = "Z:\\proc\\";
    if (DirectoryExists(readOnlyFolder)) cases.push_back(readOnlyFolder + "mirovalt-druk.log");

    size_t expected = printouts;
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Start("/CICHYDRUK /ZPW \"/LOG=" + path + "\"");
        EXPECT_EQ(run_->WaitForExit(30000), 0);  // a box would keep it from ending
        expected += 2;
        EXPECT_EQ(server_->Printouts().size(), expected);
        EXPECT_EQ(ReadBytes(server_->Path() + "mirovalt.ini"), settings);
    }
    holder.Reset();
    EXPECT_FALSE(DirectoryExists(folder_.Path() + "brak\\"));
    EXPECT_EQ(ReadBytes(held), "");
    EXPECT_EQ(GetFileAttributesA((readOnlyFolder + "mirovalt-druk.log").c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace e2e
