// The show and print commands of mirovalt.exe driven from outside, beside the
// reference form server: buttons clicked, list entries selected, message boxes
// answered, and what the server received, printed and what was written to disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/e2e/commands_fixture.h"
#include "tests/e2e/support/message_boxes.h"
#include "tests/e2e/support/print_requests.h"
#include "tests/e2e/support/program_run.h"

namespace e2e {
namespace {

const std::string kEditableImport = ImportFileText({{"PIT", "Jan Kowalski", {"edit=1", "P1=stara", "P2=bez zmian"}},
                                                    {"VAT", "Firma", {"P1=v"}}});

// Shown, edited in the server, the question answered: Yes writes the archive copy
// (the import file stays as it was) and the next show sends the edited values; No
// writes nothing and the next show sends the values of the import file.
TEST_F(CommandsTest, ShowEditAndTheAnswerToTheSaveQuestion) {
    struct Case {
        int answer;
        bool archived;
        const char* resent;
    };
    for (const Case& c : {Case{IDYES, true, "P1=nowa"}, Case{IDNO, false, "P1=stara"}}) {
        SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
        server_ = std::make_unique<ServerFolder>(std::vector<std::string>{"pagealt.exe"});
        exe_ = InstallProgram(server_->Path());
        server_->Set("script", "CloseAfter", "150");
        server_->Set("edit", "P1", "nowa");
        WriteBytes(import_ + "1a.dta", kEditableImport);

        Start();
        ASSERT_NE(Main(), nullptr);
        Select(0);
        Click("&Pokaż");
        MessageBoxSeen question = WaitForMessageBox(run_->ProcessId());
        ASSERT_TRUE(question);
        EXPECT_EQ(question.caption, "Pytanie");
        EXPECT_EQ(question.text, "Czy zapisać wprowadzone zmiany ?");
        ASSERT_TRUE(PressButton(question.window, c.answer));
        ASSERT_TRUE(WaitUntilIdle());

        EXPECT_EQ(ReadBytes(import_ + "1a.dta"), kEditableImport);
        if (c.archived) {
            // Rewritten by the INI engine: sections in sorted order, an empty line after each.
            EXPECT_EQ(ReadBytes(Archive("1a.dta")),
                      "[form_1]\r\nsymbol=PIT\r\nname=Jan Kowalski\r\nedit=1\r\nP1=nowa\r\nP2=bez zmian\r\n\r\n"
                      "[form_2]\r\nsymbol=VAT\r\nname=Firma\r\nP1=v\r\n\r\n"
                      "[Formularze]\r\nCount=2\r\n\r\n");
        } else {
            EXPECT_EQ(GetFileAttributesA(Archive("1a.dta").c_str()), INVALID_FILE_ATTRIBUTES);
        }

        // Shown again without an edit: no question, and the record's values are sent.
        server_->ClearSection("edit");
        const int releases = CountCode(server_->Log(), 2);
        Click("&Pokaż");
        ASSERT_TRUE(WaitForCode(2, releases + 1));
        ASSERT_TRUE(WaitUntilIdle());
        bool sent = false;
        for (const auto& entry : server_->Log())
            if (entry.code == 5) sent = entry.text.find(std::string(c.resent) + "\r\n") != std::string::npos;
        EXPECT_TRUE(sent) << c.resent;
        EXPECT_EQ(run_->CloseAndWait(), 0);
    }
}

// A charcode entry naming a line feed is ignored: an edited value holding the character
// it names is saved on its own line, byte for byte, and adds no section or key.
TEST_F(CommandsTest, AnEditedValueNeverBecomesSeveralLinesOfTheArchiveCopy) {
    server_->Set("script", "CloseAfter", "150");
    server_->Set("edit", "P1", "a\xC8[form_2]\xC8symbol=EVIL\xC8" "cichyDruk=1");
    const std::string import = kEditableImport + "[charcode]\r\n10=200\r\n13=201\r\n";
    WriteBytes(import_ + "1a.dta", import);

    Start();
    ASSERT_NE(Main(), nullptr);
    Select(0);
    Click("&Pokaż");
    MessageBoxSeen question = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(question);
    ASSERT_TRUE(PressButton(question.window, IDYES));
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(ReadBytes(import_ + "1a.dta"), import);
    EXPECT_EQ(ReadBytes(Archive("1a.dta")),
              "[charcode]\r\n10=200\r\n13=201\r\n\r\n"
              "[form_1]\r\nsymbol=PIT\r\nname=Jan Kowalski\r\nedit=1\r\n"
              "P1=a\xC8[form_2]\xC8symbol=EVIL\xC8" "cichyDruk=1\r\nP2=bez zmian\r\n\r\n"
              "[form_2]\r\nsymbol=VAT\r\nname=Firma\r\nP1=v\r\n\r\n"
              "[Formularze]\r\nCount=2\r\n\r\n");
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

// Another program holds a mapped view of the archive copy, so its size cannot be cut:
// the save leaves the copy byte for byte as it was (never the new text followed by the
// old tail), and after the retries the new text goes whole to the temporary file named.
TEST_F(CommandsTest, AnArchiveCopyThatCannotBeCutStaysAsItWas) {
    server_->Set("script", "CloseAfter", "150");
    server_->Set("edit", "P1", "nowa");
    WriteBytes(import_ + "1a.dta", kEditableImport);
    std::string copy = kEditableImport + "[zzz]\r\nlast=old\r\n";
    for (int i = 0; i < 2000; ++i) copy += "\r\n";  // blank lines the rewrite drops: a shorter image
    CreateDirectoryA((server_->Path() + "MvArchiwum").c_str(), nullptr);
    WriteBytes(Archive("1a.dta"), copy);
    HANDLE file = CreateFileA(Archive("1a.dta").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    void* view = mapping ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    ASSERT_NE(view, nullptr);

    Start();
    ASSERT_NE(Main(), nullptr);
    Select(0);
    Click("&Pokaż");
    MessageBoxSeen question = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(question);
    ASSERT_TRUE(PressButton(question.window, IDYES));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(question.window); }, 20000));
    MessageBoxSeen cannot = WaitForMessageBox(run_->ProcessId(), 40000);  // after 10 s of retries
    ASSERT_TRUE(cannot);
    EXPECT_NE(cannot.text.find("Program nie może zapisać pliku: "), std::string::npos) << cannot.text;
    ASSERT_TRUE(PressButton(cannot.window, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(cannot.window); }, 20000));
    MessageBoxSeen note = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(note);
    const std::string prefix = "Nowa nazwa pliku: ";
    ASSERT_EQ(note.text.rfind(prefix, 0), 0u) << note.text;
    const std::string tempName = note.text.substr(prefix.size(), note.text.find(" .") - prefix.size());
    ASSERT_TRUE(PressButton(note.window, IDOK));
    ASSERT_TRUE(WaitUntilIdle());

    UnmapViewOfFile(view);
    CloseHandle(mapping);
    CloseHandle(file);
    EXPECT_EQ(ReadBytes(Archive("1a.dta")), copy);
    EXPECT_EQ(ReadBytes(tempName),
              "[form_1]\r\nsymbol=PIT\r\nname=Jan Kowalski\r\nedit=1\r\nP1=nowa\r\nP2=bez zmian\r\n\r\n"
              "[form_2]\r\nsymbol=VAT\r\nname=Firma\r\nP1=v\r\n\r\n"
              "[Formularze]\r\nCount=2\r\n\r\n[zzz]\r\nlast=old\r\n\r\n");
    DeleteFileA(tempName.c_str());
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

// Checked entries of symbols A, B, A, B: the first pass prints entries 1 (dialog) and
// 3 (direct, with the range the dialog answered), the second pass entries 2 and 4.
TEST_F(CommandsTest, CheckedEntriesArePrintedInGroupsOfEqualSymbol) {
    server_->Set("script", "PrintDialog", "ok");
    server_->Set("script", "PrintRange", "2-3");
    WriteBytes(import_ + "1a.dta",
                  ImportFileText({{"A", "a1", {}}, {"B", "b1", {}}, {"A", "a2", {}}, {"B", "b2", {}}}));
    Start();
    ASSERT_NE(Main(), nullptr);
    Click("&Drukuj");
    ASSERT_TRUE(WaitUntil([&] { return PrintRequests(server_->Log()).size() >= 4; }, 20000));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(PrintRequests(server_->Log()), (std::vector<PrintRequest>{{true, "a1", "", "", 4},
                                                                        {false, "a2", "2", "3", 6},
                                                                        {true, "b1", "2", "3", 4},
                                                                        {false, "b2", "2", "3", 6}}));
    EXPECT_EQ(server_->Printouts().size(), 4u);
    EXPECT_FALSE(FindMessageBox(run_->ProcessId()));
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

TEST_F(CommandsTest, QuietPrintWithZpwPrintsEverythingAndExitsWithZero) {
    WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "a1", {"P1=1"}}, {"B", "b1", {}}}));
    WriteBytes(import_ + "1b.dta", ImportFileText({{"A", "a2", {}}}));
    Start("/CICHYDRUK /ZPW");
    EXPECT_EQ(run_->WaitForExit(30000), 0);
    const auto prints = PrintRequests(server_->Log());
    ASSERT_EQ(prints.size(), 3u);
    for (const PrintRequest& print : prints) {
        EXPECT_FALSE(print.dialog) << print.caption;
        EXPECT_EQ(print.firstPage + "-" + print.lastPage, "1-999") << print.caption;
    }
    const auto printouts = server_->Printouts();
    ASSERT_EQ(printouts.size(), 3u);
    EXPECT_NE(printouts[0].find("Tytuł: "), std::string::npos);

    // Nothing is left open in the server, and the program said it was leaving.
    const auto log = server_->Log();
    for (const auto& entry : log) {
        if (entry.code != 1) continue;
        bool released = false;
        for (const auto& later : log) released = released || (later.code == 2 && later.lo == entry.answer);
        EXPECT_TRUE(released) << "form " << entry.answer;
    }
    // After it, only the controller's release of its last form (already released by the
    // shutdown) may reach a server that stays for its other clients.
    size_t exit = log.size();
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].code == 4) exit = i;
    ASSERT_LT(exit, log.size());
    for (size_t i = exit + 1; i < log.size(); ++i) {
        EXPECT_EQ(log[i].code, 2) << log[i].raw;
        bool before = false;
        for (size_t j = 0; j < exit; ++j) before = before || (log[j].code == 2 && log[j].lo == log[i].lo);
        EXPECT_TRUE(before) << log[i].raw;
    }
}

TEST_F(CommandsTest, ACancelledDialogPrintLeavesTheEntriesAndExitsWithOne) {
    server_->Set("script", "PrintDialog", "cancel");
    WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "a1", {}}, {"A", "a2", {}}}));
    Start("/DRUK /ZPW");
    EXPECT_EQ(run_->WaitForExit(30000), 1);
    const auto prints = PrintRequests(server_->Log());
    ASSERT_EQ(prints.size(), 1u);  // the group ended at its first, cancelled print
    EXPECT_TRUE(prints[0].dialog);
    EXPECT_TRUE(server_->Printouts().empty());
}

TEST_F(CommandsTest, AnEmptyListWithDrukAsksForAFormAndPrintsNothing) {
    Start("/DRUK");
    ASSERT_NE(Main(), nullptr);
    MessageBoxSeen box = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(box);
    EXPECT_EQ(box.caption, "Informacja");
    EXPECT_EQ(box.text, "Proszę wpierw wskazać formularz");
    ASSERT_TRUE(PressButton(box.window, IDOK));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(server_->Starts(), 0);  // the server was never needed
    EXPECT_EQ(run_->CloseAndWait(), 2);  // the print found nothing to print
}

// No form server anywhere: the controller's error is shown after the command's clean-up,
// the list stays usable; with /ZPW the window still closes after the box, with status 1.
TEST_F(CommandsTest, WithoutAServerTheErrorIsShownAndZpwStillEnds) {
    TempFolder bare("mvnosrv");
    exe_ = InstallProgram(bare.Path());
    WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "a1", {}}}));

    run_ = std::make_unique<ProgramRun>(exe_, "\"" + import_ + "\"", bare.Path());
    ASSERT_NE(Main(), nullptr);
    Click("&Pokaż");
    MessageBoxSeen box = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(box);
    EXPECT_EQ(box.caption, kMainTitle);
    EXPECT_EQ(box.text, "Otwarcie formularza jest niemożliwe ponieważ formularz nie jest aktywny.");
    ASSERT_TRUE(PressButton(box.window, IDOK));
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(ListBoxCount(List()), 1);
    EXPECT_EQ(run_->CloseAndWait(), 0);

    run_ = std::make_unique<ProgramRun>(exe_, "\"" + import_ + "\" /DRUK /ZPW", bare.Path());
    box = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(box);
    EXPECT_EQ(box.text, "Operacja nie jest możliwa jeśli formularz nie jest aktywny.");
    ASSERT_TRUE(PressButton(box.window, IDOK));
    EXPECT_EQ(run_->WaitForExit(), 1);
    run_.reset();
}

// Every protocol version the server may speak: a show that ends when the server closes
// the form, a dialog print and a direct print of the same group.
TEST_F(CommandsTest, ShowAndPrintWithEveryProtocolVersion) {
    struct Case {
        int version;
        int dialogCode;
        size_t directLines;
        bool showPolls;
    };
    for (const Case& c : {Case{3, 9, 4, false}, Case{4, 13, 4, false}, Case{5, 13, 6, false}, Case{6, 13, 6, true}}) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        server_ = std::make_unique<ServerFolder>(std::vector<std::string>{"pagealt.exe"});
        exe_ = InstallProgram(server_->Path());
        server_->Set("server", "Version", std::to_string(c.version));
        server_->Set("script", "CloseAfter", "100");
        server_->Set("script", "PrintDialog", "ok");
        server_->Set("script", "PrintDialogDelay", "20");
        WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "a1", {"edit=1", "P1=x"}}, {"A", "a2", {}}}));

        Start();
        ASSERT_NE(Main(), nullptr);
        Select(1);
        Click("&Pokaż");
        ASSERT_TRUE(WaitForCode(2, 1));
        ASSERT_TRUE(WaitUntilIdle());
        Click("&Drukuj");
        ASSERT_TRUE(WaitUntil([&] { return PrintRequests(server_->Log(), c.version).size() >= 2; }, 20000));
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(run_->CloseAndWait(), 0);

        const auto log = server_->Log();
        EXPECT_EQ(CountCode(log, 3), 1);
        EXPECT_EQ(CountCode(log, 18) > 0, c.showPolls);
        EXPECT_EQ(CountCode(log, c.dialogCode), 1);
        const auto prints = PrintRequests(log, c.version);
        ASSERT_EQ(prints.size(), 2u);
        EXPECT_TRUE(prints[0].dialog);
        EXPECT_EQ(prints[0].caption, "a1");
        EXPECT_FALSE(prints[1].dialog);
        EXPECT_EQ(prints[1].caption, "a2");
        EXPECT_EQ(prints[1].payloadLines, c.directLines);
        EXPECT_EQ(server_->Printouts().size(), 2u);
    }
}

// While a show waits for the form server to start, the window takes no other command:
// it and its buttons are disabled, and clicks on "Katalog" and "Drukuj" made meanwhile
// neither run then nor afterwards.
TEST_F(CommandsTest, ClicksWhileAShowWaitsForTheServerStartRunNothing) {
    server_->Set("server", "StartDelay", "2000");
    server_->Set("script", "CloseAfter", "100");
    WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "a1", {"edit=1", "P1=x"}}, {"B", "b1", {}}}));
    // Started without arguments ("Katalog" is shown), the import folder from the settings.
    const std::string settings = server_->Path() + "mirovalt.ini";
    WriteBytes(settings, "[param]\r\nkatDTA=" + import_ + "\r\n");
    run_ = std::make_unique<ProgramRun>(exe_, "", server_->Path());
    ASSERT_NE(Main(), nullptr);
    HWND katalog = FindChild(run_->MainWindow(), "Button", "&Katalog");
    HWND drukuj = FindChild(run_->MainWindow(), "Button", "&Drukuj");
    ASSERT_TRUE(IsWindowVisible(katalog));
    Select(0);
    Click("&Pokaż");
    // The window first, then its buttons, are disabled as the command begins.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowEnabled(katalog) && !IsWindowEnabled(drukuj); }, 20000));
    EXPECT_FALSE(IsWindowEnabled(run_->MainWindow()));
    EXPECT_EQ(CountCode(server_->Log(), 1), 0);  // still waiting for the server
    PostMessageA(katalog, BM_CLICK, 0, 0);
    PostMessageA(drukuj, BM_CLICK, 0, 0);

    ASSERT_TRUE(WaitForCode(2, 1, 30000));  // shown, closed by the server, released
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(IsWindowEnabled(katalog));
    // A click made now runs; the ones made during the show are gone by then.
    Click("");
    ASSERT_TRUE(WaitUntil([&] { return Status() == import_ + " — 2 formularze, 0 zaznaczonych"; }, 20000)) << Status();
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_FALSE(FindMessageBox(run_->ProcessId()));  // no folder dialog
    EXPECT_TRUE(PrintRequests(server_->Log()).empty());
    EXPECT_EQ(ReadIniValue(settings, "param", "katDTA"), import_);
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

// An unattended run whose import file stays locked: after the wait the question comes,
// owned by the main window; cancelled, the run prints nothing and ends with status 1.
TEST_F(CommandsTest, AnUnattendedRunOnALockedFileWhoseQuestionIsCancelledEndsWithOne) {
    WriteBytes(import_ + "1a.dta", ImportFileText({{"A", "a1", {}}, {"A", "a2", {}}}));
    HANDLE lock = CreateFileA((import_ + "1a.dta").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Start("/CICHYDRUK /ZPW");
    MessageBoxSeen question = WaitForMessageBox(run_->ProcessId(), 60000);  // the wait is 30 s
    ASSERT_TRUE(question);
    EXPECT_EQ(question.caption, "Confirm");
    EXPECT_TRUE(OwnedByTheMainWindow(question.window));
    ASSERT_TRUE(PressButton(question.window, IDCANCEL));
    EXPECT_EQ(run_->WaitForExit(20000), 1);
    CloseHandle(lock);
    EXPECT_EQ(server_->Starts(), 0);
    EXPECT_TRUE(server_->Printouts().empty());
}

// An unattended run with nothing to print: the message, then the window closes with
// status 2 ("nothing to print"), not 0 ("everything was printed").
TEST_F(CommandsTest, AnEmptyFolderUnattendedEndsWithTwo) {
    Start("/CICHYDRUK /ZPW");
    MessageBoxSeen box = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(box);
    EXPECT_EQ(box.text, "Proszę wpierw wskazać formularz");
    EXPECT_TRUE(OwnedByTheMainWindow(box.window));
    ASSERT_TRUE(PressButton(box.window, IDOK));
    EXPECT_EQ(run_->WaitForExit(), 2);
    EXPECT_EQ(server_->Starts(), 0);
}

// The status bar read from outside: what is listed, the form being printed during a
// print of 300 forms, and the end; the last printed entry is left in view.
TEST_F(CommandsTest, TheStatusBarFollowsAPrintOf300FormsAndTheLastIsInView) {
    constexpr int kForms = 300;
    server_->Set("script", "PrintDialog", "ok");
    std::vector<ImportForm> forms;
    for (int i = 1; i <= kForms; ++i) forms.push_back({"A", "Formularz nr " + std::to_string(i), {"P1=" + std::to_string(i)}});
    WriteBytes(import_ + "1a.dta", ImportFileText(forms));
    Start();
    ASSERT_NE(Main(), nullptr);
    EXPECT_EQ(Status(), import_ + " — 300 formularzy, 300 zaznaczonych");
    EXPECT_EQ(SendMessageA(List(), LB_GETTOPINDEX, 0, 0), 0);

    Click("&Drukuj");
    std::vector<std::string> seen;
    bool clickedDuringThePrint = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::string status = Status();
            if (status.rfind("Drukowanie ", 0) == 0 && (seen.empty() || seen.back() != status)) seen.push_back(status);
            if (!seen.empty() && !clickedDuringThePrint) {
                // Queued while the print runs: it must not start a print of its own later.
                Click("&Drukuj");
                clickedDuringThePrint = true;
            }
            return status.rfind("Wydrukowano", 0) == 0;
        },
        120000));
    EXPECT_EQ(Status(), "Wydrukowano 300 z 300");
    ASSERT_FALSE(seen.empty());
    for (const std::string& status : seen) {
        const int number = std::atoi(status.c_str() + std::strlen("Drukowanie "));
        EXPECT_EQ(status, "Drukowanie " + std::to_string(number) + " z 300: Formularz nr " + std::to_string(number));
    }
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_TRUE(clickedDuringThePrint);
    EXPECT_EQ(server_->Printouts().size(), static_cast<size_t>(kForms));
    EXPECT_EQ(PrintRequests(server_->Log()).size(), static_cast<size_t>(kForms));

    RECT client{};
    GetClientRect(List(), &client);
    const LRESULT top = SendMessageA(List(), LB_GETTOPINDEX, 0, 0);
    const LRESULT height = SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0);
    ASSERT_GT(height, 0);
    const LRESULT rows = client.bottom / height;
    EXPECT_LE(top, kForms - 1);
    EXPECT_LT(kForms - 1, top + rows);
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

}  // namespace
}  // namespace e2e
