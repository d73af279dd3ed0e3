// The show and print commands of the main window in this process, against the
// reference form server found through win.ini: which entries are printed how and in
// which order, the check marks, the controller's state, the errors shown after the
// clean-up, and the exit status of the last print command.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "framework/application.h"
#include "framework/message_box.h"
#include "framework/screen.h"
#include "framework/terminate_procs.h"
#include "ini/file_waits.h"
#include "tests/e2e/support/print_requests.h"
#include "tests/e2e/support/program_run.h"
#include "tests/formserver/link_fixture.h"

namespace app {
namespace {

using e2e::ImportForm;
using e2e::PrintRequest;
using e2e::PrintRequests;
using formserver::testing::ScopedServerDirectory;
using refserver::testing::ServerFolder;

class CommandsTest : public formserver::testing::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        framework::Application().SetTitle(kProgramTitle);
        e2e::WriteBytes(settingsDir_ + "mirovalt.ini", "[param]\r\nkatArch=" + archive_ + "\r\n");
    }
    void TearDown() override {
        form_.reset();
        framework::CallTerminateProcs();
        directory_.reset();
        server_.reset();
        LinkTest::TearDown();
    }

    // A reference server in win.ini's server directory; none: an empty directory there.
    ServerFolder& Serve() {
        server_ = std::make_unique<ServerFolder>();
        server_->Set("script", "PrintDialog", "ok");
        server_->Set("script", "PrintDialogDelay", "10");
        directory_ = std::make_unique<ScopedServerDirectory>(server_->Path().c_str());
        return *server_;
    }
    void NoServer() { directory_ = std::make_unique<ScopedServerDirectory>(folder_.Folder("noserver").c_str()); }

    // One import file with the forms; the window created with the options and shown.
    void Start(const std::vector<ImportForm>& forms, std::vector<std::string> options = {}) {
        form_.reset();
        // A new file each time: the INI engine may take a file rewritten within its date's
        // resolution for the one it holds.
        if (!importFile_.empty()) DeleteFileA(importFile_.c_str());
        importFile_ = import_ + "1a" + std::to_string(++imports_) + ".dta";
        e2e::WriteBytes(importFile_, e2e::ImportFileText(forms));
        std::vector<std::string> args{import_};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("/INIDIR=" + settingsDir_);
        framework::Application().SetParams(args);
        logStart_ = server_ ? server_->Log().size() : 0;
        form_ = framework::CreateForm<TForm1>();
        form_->Show();
        framework::Application().ProcessMessages();
    }
    // The requests since the window was started.
    std::vector<refserver::testing::LogEntry> Log() {
        std::vector<refserver::testing::LogEntry> log = server_->Log();
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(std::min(logStart_, log.size())));
        return log;
    }
    void UncheckAll() {
        for (int i = 0; i < form_->listaForm.Count(); ++i) form_->listaForm.SetChecked(i, false);
    }
    std::vector<bool> Checks() {
        std::vector<bool> checks;
        for (int i = 0; i < form_->listaForm.Count(); ++i) checks.push_back(form_->listaForm.Checked(i));
        return checks;
    }
    std::vector<PrintRequest> Prints() { return PrintRequests(Log()); }
    // As the user's click: errors leaving the handler are shown by the framework.
    void Click(framework::TBitBtn& button) { SendMessageA(button.Handle(), BM_CLICK, 0, 0); }
    void PrintMessage() { SendMessageA(form_->Handle(), WM_PRINTFORMS, 1, 0); }
    void DoubleClickList() {
        HWND list = form_->listaForm.Handle();
        SendMessageA(form_->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
    }

    e2e::TempFolder folder_{"mvcmd"};
    std::string settingsDir_ = folder_.Folder("settings");
    std::string import_ = folder_.Folder("import");
    std::string archive_ = folder_.Folder("archive");
    std::string importFile_;
    int imports_ = 0;
    std::unique_ptr<ServerFolder> server_;
    size_t logStart_ = 0;
    std::unique_ptr<ScopedServerDirectory> directory_;
    std::vector<framework::MessageBoxRequest> boxes_;
    framework::ScopedMessageBoxHandler boxHandler_{[this](const framework::MessageBoxRequest& request) {
        boxes_.push_back(request);
        return (request.flags & 0x0F) == framework::mb::kYesNo ? framework::mb::kIdYes : framework::mb::kIdOk;
    }};
    framework::FormPtr<TForm1> form_;
};

PrintRequest Dialog(const char* caption, const char* first = "", const char* last = "") {
    return {true, caption, first, last, 4};
}
PrintRequest Direct(const char* caption, const char* first, const char* last) { return {false, caption, first, last, 6}; }

// Each pass: the first checked entry opens its group through the dialog, the later
// entries of exactly the same symbol (at most 50 characters kept) follow directly.
TEST_F(CommandsTest, CheckedEntriesPrintInPassesBySymbol) {
    Serve();
    const std::string longSymbol(60, 'L');
    struct Case {
        const char* name;
        std::vector<std::string> symbols;
        std::vector<PrintRequest> prints;
    };
    const Case cases[] = {
        {"A B A B", {"A", "B", "A", "B"}, {Dialog("e1"), Direct("e3", "1", "1"), Dialog("e2", "1", "1"), Direct("e4", "1", "1")}},
        {"case counts", {"abc", "ABC", "abc"}, {Dialog("e1"), Direct("e3", "1", "1"), Dialog("e2", "1", "1")}},
        {"over 50 characters", {longSymbol, longSymbol}, {Dialog("e1"), Dialog("e2", "1", "1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ImportForm> forms;
        for (size_t i = 0; i < c.symbols.size(); ++i) forms.push_back({c.symbols[i], "e" + std::to_string(i + 1), {}});
        Start(forms);
        form_->PrintForms();
        EXPECT_EQ(Prints(), c.prints);
        EXPECT_EQ(form_->CountChecked(false), 0);
        EXPECT_EQ(form_->ExitCode(), 0);
        EXPECT_TRUE(form_->SterFormZOV1.Active());  // left active after a group print
        EXPECT_TRUE(boxes_.empty());
    }
}

// Quiet printing (the entry's cichyDruk=1 or /CICHYDRUK) prints without a dialog, all
// pages unless odStrony gives the one page; odStrony also goes with a dialog print.
TEST_F(CommandsTest, QuietPrintingAndThePageOfOdStrony) {
    Serve();
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> options;
        PrintRequest print;
    };
    const Case cases[] = {
        {{"cichyDruk=1"}, {}, Direct("e1", "1", "999")},
        {{"cichyDruk=1", "odStrony=3"}, {}, Direct("e1", "3", "3")},
        {{}, {"/CICHYDRUK"}, Direct("e1", "1", "999")},
        {{"odStrony=3"}, {"/CICHYDRUK"}, Direct("e1", "3", "3")},
        {{"cichyDruk=yes"}, {}, Dialog("e1")},
        {{"odStrony=3"}, {}, Dialog("e1", "3", "3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.print.caption + " " + (c.lines.empty() ? "" : c.lines.back()));
        Start({{"A", "e1", c.lines}}, c.options);
        if (form_->AutoPrint) {
            // /CICHYDRUK prints by itself once the window is shown.
            e2e::WaitUntil([&] {
                framework::Application().ProcessMessages();
                return form_->CountChecked(false) == 0;
            }, 20000);
        } else {
            form_->PrintForms();
        }
        ASSERT_EQ(Prints().size(), 1u);
        EXPECT_EQ(Prints()[0], c.print);

        EXPECT_EQ(form_->ExitCode(), 0);
    }
}

TEST_F(CommandsTest, NothingCheckedPrintsTheCurrentEntryThroughTheDialog) {
    Serve();
    Start({{"A", "e1", {}}, {"A", "e2", {}}});
    UncheckAll();
    form_->listaForm.SetItemIndex(1);
    Click(form_->btn_drukuj);
    EXPECT_EQ(Prints(), (std::vector<PrintRequest>{Dialog("e2")}));
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(form_->SterFormZOV1.Active());
    EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
    EXPECT_EQ(form_->ExitCode(), 0);
}

// A cancelled dialog ends the command with everything still checked; with /ZPW the
// window closes all the same, and the exit status says that forms were left.
TEST_F(CommandsTest, ACancelledDialogEndsTheCommand) {
    Serve().Set("script", "PrintDialog", "cancel");
    Start({{"A", "e1", {}}, {"A", "e2", {}}, {"B", "e3", {}}}, {"/ZPW"});
    form_->PrintForms();
    EXPECT_EQ(Prints(), (std::vector<PrintRequest>{Dialog("e1")}));
    EXPECT_EQ(Checks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(form_->ExitCode(), 1);
    EXPECT_FALSE(IsWindowVisible(form_->Handle()));
    EXPECT_EQ(form_->StatusBar1.SimpleText(), "Wydrukowano 0 z 3, przerwano");

    // The last print command decides.
    server_->Set("script", "PrintDialog", "ok");
    form_->PrintForms();
    EXPECT_EQ(form_->CountChecked(false), 0);
    EXPECT_EQ(form_->ExitCode(), 0);
    EXPECT_EQ(form_->StatusBar1.SimpleText(), "Wydrukowano 3 z 3");
}

// An entry that has lost its record can never be printed: it stays checked and the
// command ends instead of running passes for ever.
TEST_F(CommandsTest, ACheckedEntryWithoutRecordEndsTheCommand) {
    Serve();
    Start({{"A", "e1", {}}, {"B", "e2", {}}});
    form_->listaForm.FreeObject(0);
    form_->PrintForms();
    EXPECT_EQ(Prints(), (std::vector<PrintRequest>{Dialog("e2")}));
    EXPECT_EQ(Checks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(form_->ExitCode(), 1);
    EXPECT_EQ(form_->StatusBar1.SimpleText(), "Wydrukowano 1 z 2, przerwano");
}

// Errors end the command and are shown by the framework after the clean-up: the window
// is enabled, the busy cursor is off, the list is as it was and usable.
TEST_F(CommandsTest, ErrorsAreShownAfterTheCleanUp) {
    NoServer();
    struct Case {
        const char* name;
        std::function<void()> act;
        std::string message;
        int exitCode;
    };
    const Case cases[] = {
        {"show", [this] { Click(form_->btn_pokaz); },
         "Otwarcie formularza jest niemożliwe ponieważ formularz nie jest aktywny.", 0},
        {"double click", [this] { DoubleClickList(); },
         "Otwarcie formularza jest niemożliwe ponieważ formularz nie jest aktywny.", 0},
        {"print checked", [this] { PrintMessage(); },
         "Operacja nie jest możliwa jeśli formularz nie jest aktywny.", 1},
        {"print current", [this] { UncheckAll(); Click(form_->btn_drukuj); },
         "Operacja nie jest możliwa jeśli formularz nie jest aktywny.", 1},
        {"current without record",
         [this] {
             UncheckAll();
             form_->listaForm.FreeObject(0);
             Click(form_->btn_drukuj);
         },
         "Zła definicja formularza w pliku importowym.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{"A", "e1", {}}, {"B", "e2", {}}});
        boxes_.clear();
        c.act();
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].text, c.message);
        EXPECT_EQ(boxes_[0].caption, kProgramTitle);
        EXPECT_TRUE(form_->Enabled());
        EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
        EXPECT_EQ(form_->listaForm.Count(), 2);
        EXPECT_EQ(form_->ExitCode(), c.exitCode);
        EXPECT_TRUE(IsWindowVisible(form_->Handle()));
    }

    // Unattended, the error is told and the window closes as asked.
    Start({{"A", "e1", {}}}, {"/ZPW"});
    boxes_.clear();
    PrintMessage();
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_FALSE(IsWindowVisible(form_->Handle()));
    EXPECT_EQ(form_->ExitCode(), 1);
}

TEST_F(CommandsTest, AnEmptyListAsksForAForm) {
    NoServer();
    Start({});
    form_->PrintForms();
    form_->btn_pokazClick();
    ASSERT_EQ(boxes_.size(), 2u);
    for (const auto& box : boxes_) {
        EXPECT_EQ(box.text, "Proszę wpierw wskazać formularz");
        EXPECT_EQ(box.caption, "Informacja");
        EXPECT_EQ(box.flags, static_cast<unsigned>(MB_ICONINFORMATION));
        EXPECT_EQ(box.owner, form_->Handle());
    }
    EXPECT_EQ(form_->ExitCode(), 2);  // nothing to print
}

// The controller gets the entry's symbol, caption, read-only and calculate settings and
// all its lines, and the identifier of the window's stored settings.
TEST_F(CommandsTest, TheShownFormIsConfiguredFromTheEntry) {
    ServerFolder& server = Serve();
    server.Set("script", "CloseAfter", "50");
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> options;
        int showFlags;
        int dataFlags;
    };
    const Case cases[] = {
        {{"P1=1"}, {}, 64, 1},
        {{"edit=1", "calc=1", "P1=1"}, {}, 0, 3},
        {{"edit=1", "calc=yes", "P1=1"}, {"/NOEDIT"}, 64, 1},
    };
    for (const Case& c : cases) {
        Start({{"PIT-11", "Jan", c.lines}}, c.options);
        form_->btn_pokazClick();
        const auto log = Log();
        auto first = [&](int code) {
            for (const auto& entry : log)
                if (entry.code == code) return entry;
            return refserver::testing::LogEntry{};
        };
        EXPECT_EQ(first(1).text, "PIT-11\r\n_FORMUL3.DCL\r\n3\r\n");
        const auto show = e2e::PayloadLines(first(3).text);
        ASSERT_EQ(show.size(), 3u);
        EXPECT_EQ(show[0], "Jan");
        EXPECT_EQ(show[2], std::to_string(c.showFlags));
        const auto send = first(5);
        EXPECT_EQ(send.wparam, 5u + 256u * c.dataFlags);
        std::string expected = "symbol=PIT-11\r\nname=Jan\r\n";
        for (const auto& line : c.lines) expected += line + "\r\n";
        EXPECT_EQ(send.text, expected);
        EXPECT_FALSE(form_->SterFormZOV1.Active());
    }
}

// The archive copy cannot be written: the INI engine says where the data went, and the
// entry keeps the edited lines, so the next show sends them.
TEST_F(CommandsTest, AnEditSurvivesAnUnwritableArchiveCopy) {
    ini::FileWaits waits;
    waits.writeRetry = std::chrono::milliseconds(100);
    ini::ScopedFileWaits shortWaits(waits);
    ServerFolder& server = Serve();
    server.Set("script", "CloseAfter", "50");
    server.Set("edit", "P1", "nowa");
    Start({{"A", "e1", {"edit=1", "P1=stara"}}});
    const std::string copy = archive_ + importFile_.substr(import_.size());
    const std::string archived = e2e::ReadBytes(importFile_);
    e2e::WriteBytes(copy, archived);

    HANDLE lock = CreateFileA(copy.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    form_->btn_pokazClick();
    CloseHandle(lock);

    ASSERT_EQ(boxes_.size(), 3u);
    EXPECT_EQ(boxes_[0].text, "Czy zapisać wprowadzone zmiany ?");
    EXPECT_EQ(boxes_[2].caption.substr(0, boxes_[2].caption.find('\0')), "Proszę zanotować: ");
    EXPECT_EQ(e2e::ReadBytes(copy), archived);
    EXPECT_EQ(form_->FormRecord(0)->Values("P1"), "nowa");
    const std::string text = boxes_[2].text;
    const size_t start = text.find("Nowa nazwa pliku: ") + 18;
    const std::string tempName = text.substr(start, text.find(" .", start) - start);
    EXPECT_NE(e2e::ReadBytes(tempName).find("P1=nowa"), std::string::npos);
    DeleteFileA(tempName.c_str());

    server.ClearSection("edit");
    logStart_ = server.Log().size();
    form_->btn_pokazClick();
    bool resent = false;
    for (const auto& entry : Log())
        if (entry.code == 5) resent = entry.text.find("P1=nowa\r\n") != std::string::npos;
    EXPECT_TRUE(resent);
}

}  // namespace
}  // namespace app
