// mirovalt.exe beside a reference server scripted to misbehave and with hostile import
// files, as a calling program runs it: what was printed, on which form, with which
// pages, what the exit status says, and that nothing holds an unattended run.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "refserver/testing/server_folder.h"
#include "tests/e2e/program_beside_server.h"
#include "tests/e2e/support/message_boxes.h"
#include "tests/e2e/support/print_requests.h"
#include "tests/e2e/support/program_run.h"

namespace e2e {
namespace {

using refserver::testing::LogEntry;
using refserver::testing::ServerFolder;

class HostileRunsTest : public ProgramBesideServerTest {
protected:
    HostileRunsTest() : ProgramBesideServerTest("mvhostile") {}

    ProgramRun& Start(const std::string& options, const std::string& import = {}) {
        return Launch("\"" + (import.empty() ? import_ : import) + "\" " + options);
    }
    // The field texts (request 5) the server received, each with the form it went to.
    std::vector<std::pair<unsigned, std::string>> SentFields() const {
        std::vector<std::pair<unsigned, std::string>> sent;
        for (const LogEntry& entry : server_->Log())
            if (entry.code == 5) sent.emplace_back(entry.lo, entry.text);
        return sent;
    }
    // How often each caption was printed.
    std::map<std::string, int> PrintedCaptions() const {
        std::map<std::string, int> printed;
        for (const PrintRequest& print : PrintRequests(server_->Log())) ++printed[print.caption];
        return printed;
    }
};

// A server that refuses every release: the form created for the first symbol must not
// receive, show or print the entry of another symbol. The print command stops there
// with the controller's error, that entry stays unprinted and the status says so.
TEST_F(HostileRunsTest, ARefusedReleaseNeverPrintsAnotherSymbolOnTheOldForm) {
    server_->Set("script", "RefuseRelease", "1");
    WriteBytes(import_ + "1a.dta", ImportFileText({{"PIT11", "pit a", {"P1=dane pit a"}},
                                                      {"VAT7", "vat", {"P1=dane vat"}},
                                                      {"PIT11", "pit b", {"P1=dane pit b"}}}));
    Start("/CICHYDRUK /ZPW");
    MessageBoxSeen box = WaitForMessageBox(run_->ProcessId(), 30000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box.text, "Operacja nie jest możliwa jeśli formularz nie jest aktywny.");
    ASSERT_TRUE(PressButton(box.window, IDOK));
    EXPECT_EQ(run_->WaitForExit(30000), 1);

    // The PIT11 group kept its form; the VAT7 entry was never sent nor printed.
    EXPECT_EQ(PrintedCaptions(), (std::map<std::string, int>{{"pit a", 1}, {"pit b", 1}}));
    for (const auto& [form, text] : SentFields()) EXPECT_EQ(text.find("dane vat"), std::string::npos) << form;
    EXPECT_EQ(CountCode(server_->Log(), 1), 1);
}

// Quiet printing: a group whose first entry names no page (or no valid page) prints
// pages 1 to 999, whatever the group before it printed.
TEST_F(HostileRunsTest, AQuietGroupWithoutAValidPagePrintsEveryPage) {
    WriteBytes(import_ + "1a.dta", ImportFileText({{"ZUS", "strona 1", {"odStrony=1"}},
                                                      {"RMUA", "bez strony", {}},
                                                      {"PIT", "za duza", {"odStrony=70000"}},
                                                      {"VAT", "ujemna", {"odStrony=-3"}},
                                                      {"CIT", "strona 3", {"odStrony=3"}},
                                                      {"ZUS2", "znowu bez", {}}}));
    Start("/CICHYDRUK /ZPW");
    EXPECT_EQ(run_->WaitForExit(30000), 0);
    std::map<std::string, std::string> ranges;
    for (const PrintRequest& print : PrintRequests(server_->Log()))
        ranges[print.caption] = print.firstPage + "-" + print.lastPage;
    EXPECT_EQ(ranges, (std::map<std::string, std::string>{{"strona 1", "1-1"},
                                                          {"bez strony", "1-999"},
                                                          {"za duza", "1-999"},
                                                          {"ujemna", "1-999"},
                                                          {"strona 3", "3-3"},
                                                          {"znowu bez", "1-999"}}));
}

// A translation that turns a byte into a line feed cannot move the show flags of a
// caption: under /NOEDIT the form is shown read-only, and nothing is asked or saved.
TEST_F(HostileRunsTest, ALineFeedInACaptionKeepsTheFormReadOnly) {
    server_->Set("script", "CloseAfter", "150");
    server_->Set("edit", "P1", "nowa");
    WriteBytes(import_ + "1a.dta",
                  ImportFileText({{"PIT", "x~1~0", {"edit=1", "P1=stara~symbol=EVIL"}}}) + "\r\n[charcode]\r\n126=10\r\n");
    Start("/NOEDIT");
    ASSERT_NE(Main(), nullptr);
    Select(0);
    Click("&Pokaż");
    ASSERT_TRUE(WaitUntil([&] { return CountCode(server_->Log(), 2) >= 1; }, 20000));
    ASSERT_TRUE(WaitUntil(
        [&] {
            DWORD_PTR answer = 0;
            return IsWindowEnabled(run_->MainWindow()) && SendMessageTimeoutA(run_->MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer);
        },
        20000));
    EXPECT_FALSE(FindMessageBox(run_->ProcessId()));

    const auto log = server_->Log();
    int shows = 0;
    for (const LogEntry& entry : log) {
        if (entry.code == 3) {
            ++shows;
            const std::vector<std::string> lines = PayloadLines(entry.text);
            ASSERT_EQ(lines.size(), 3u) << entry.raw;
            EXPECT_EQ(lines[2], "64") << entry.raw;  // read-only
        }
        if (entry.code == 5) {
            for (const std::string& line : PayloadLines(entry.text))
                EXPECT_NE(line.rfind("symbol=EVIL", 0), 0u) << entry.raw;
        }
    }
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(GetFileAttributesA((server_->Path() + "MvArchiwum\\1a.dta").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

// A caption far longer than a list line: listed, painted, printed, and the run ends.
TEST_F(HostileRunsTest, AFormNameOf100000CharactersPrintsAndExitsWithZero) {
    const std::string name(100000, 'N');
    WriteBytes(import_ + "1a.dta", ImportFileText({{"PIT", name, {"P1=1"}}, {"PIT", "krotka", {}}}));
    Start("/CICHYDRUK /ZPW");
    EXPECT_EQ(run_->WaitForExit(30000), 0);
    const auto prints = PrintRequests(server_->Log());
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].caption.find_first_not_of('N'), std::string::npos);
    EXPECT_FALSE(prints[0].caption.empty());
    EXPECT_EQ(prints[1].caption, "krotka");
    EXPECT_EQ(server_->Printouts().size(), 2u);
}

// The server ends just as a form is to be created (as when another program told it
// that it was leaving): the form is created on a newly started server, and every form
// is printed exactly once.
TEST_F(HostileRunsTest, AServerThatEndsBetweenTwoFormsIsStartedAgain) {
    server_->Set("script", "EndAtCreate", "3");
    std::vector<ImportForm> forms;
    for (int i = 0; i < 8; ++i) forms.push_back({"PIT", "forma " + std::to_string(i), {}});
    WriteBytes(import_ + "1a.dta", ImportFileText(forms));
    Start("/CICHYDRUK /ZPW");
    EXPECT_EQ(run_->WaitForExit(30000), 0);
    std::map<std::string, int> expected;
    for (const ImportForm& form : forms) expected[form.name] = 1;
    EXPECT_EQ(PrintedCaptions(), expected);
    EXPECT_EQ(server_->Printouts().size(), forms.size());
    EXPECT_GE(server_->Starts(), 2);
}

// Two instances of the program in one folder: the second starts and ends while the
// first prints a few hundred forms. The first still prints every form exactly once.
TEST_F(HostileRunsTest, ASecondInstanceEndingMeanwhileDoesNotEndTheFirstsServer) {
    constexpr int kForms = 300;
    std::vector<ImportForm> forms;
    for (int i = 0; i < kForms; ++i) forms.push_back({i % 2 ? "PIT" : "VAT", "a" + std::to_string(i), {}});
    WriteBytes(import_ + "1a.dta", ImportFileText(forms));
    const std::string otherImport = folder_.Folder("other");
    WriteBytes(otherImport + "1b.dta", ImportFileText({{"ZUS", "b0", {}}}));

    Start("/CICHYDRUK /ZPW");
    std::unique_ptr<ProgramRun> first = std::move(run_);
    ASSERT_TRUE(WaitUntil([&] { return PrintRequests(server_->Log()).size() >= 40; }, 30000));
    ProgramRun& second = Start("/CICHYDRUK /ZPW", otherImport);
    EXPECT_EQ(second.WaitForExit(30000), 0);
    const size_t printedWhenSecondEnded = PrintRequests(server_->Log()).size();
    EXPECT_EQ(first->WaitForExit(120000), 0);
    EXPECT_LT(printedWhenSecondEnded, static_cast<size_t>(kForms)) << "the second instance ended too late to tell";

    std::map<std::string, int> expected{{"b0", 1}};
    for (const ImportForm& form : forms) expected[form.name] = 1;
    EXPECT_EQ(PrintedCaptions(), expected);
}

// A settings file that cannot be written (there is none yet, and a folder stands where
// its new text would be written first): a run that closes by itself ends without a box
// and says so in its log; a run closed by the user is told.
TEST_F(HostileRunsTest, ASettingsNoticeDoesNotHoldARunThatClosesByItself) {
    CreateDirectoryA((server_->Path() + "mirovalt.ini.new").c_str(), nullptr);
    const std::string log = folder_.Folder("log") + "run.log";
    WriteBytes(import_ + "1a.dta", ImportFileText({{"PIT", "a", {}}}));

    Start("/CICHYDRUK /ZPW \"/LOG=" + log + "\"");
    EXPECT_EQ(run_->WaitForExit(30000), 0) << "held by a box";
    EXPECT_EQ(PrintRequests(server_->Log()).size(), 1u);
    const std::string logged = ReadBytes(log);
    EXPECT_NE(logged.find("Uwaga: "), std::string::npos) << logged;
    EXPECT_LT(logged.find("Uwaga: "), logged.find("Koniec, kod wyjścia: 0")) << logged;

    Start("");
    ASSERT_NE(run_->WaitForMainWindow(), nullptr);
    PostMessageA(run_->MainWindow(), WM_CLOSE, 0, 0);
    MessageBoxSeen box = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(box);
    EXPECT_EQ(box.caption, "Uwaga");
    EXPECT_NE(box.text.find("mirovalt.ini"), std::string::npos) << box.text;
    ASSERT_TRUE(PressButton(box.window, IDOK));
    EXPECT_EQ(run_->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
