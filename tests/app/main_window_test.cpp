// The main window in this process: its start-up from settings and options, the list
// refreshes and the commands that do not reach the form server.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "app/form1.h"
#include "app/start_options.h"
#include "framework/application.h"
#include "framework/dialogs.h"
#include "framework/message_box.h"
#include "framework/screen.h"
#include "importdata/formul.h"
#include "ini/file_waits.h"
#include "ini/registry.h"
#include "tests/e2e/support/program_run.h"

namespace app {
namespace {

using e2e::ImportFileText;
using e2e::ReadIniValue;
using e2e::WriteTextFile;

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        WriteTextFile(SettingsFile(), "[param]\r\nkatArch=" + archive_ + "\r\n");
        framework::Application().SetTitle(kProgramTitle);
    }
    ~MainWindowTest() override { form_.reset(); }

    std::string SettingsFile() const { return settingsDir_ + "mirovalt.ini"; }

    // The import folder as first argument, the settings folder through /INIDIR=.
    void Start(std::vector<std::string> options = {}) {
        std::vector<std::string> args{import_};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back("/INIDIR=" + settingsDir_);
        framework::Application().SetParams(args);
        form_ = framework::CreateForm<TForm1>();
    }
    void Show() {
        form_->Show();
        framework::Application().ProcessMessages();
    }
    void WriteForms(const std::string& file, int count, const std::string& prefix) {
        std::vector<e2e::FormSpec> forms;
        for (int i = 1; i <= count; ++i) forms.push_back({"S" + std::to_string(i), prefix + std::to_string(i), {"P1=" + std::to_string(i)}});
        WriteTextFile(import_ + file, ImportFileText(forms));
    }
    std::vector<std::string> Entries() {
        std::vector<std::string> texts;
        for (int i = 0; i < form_->listaForm.Count(); ++i) texts.push_back(form_->listaForm.Items(i));
        return texts;
    }

    e2e::TempFolder folder_{"mvapp"};
    std::string settingsDir_ = folder_.Folder("settings");
    std::string import_ = folder_.Folder("import");
    std::string archive_ = folder_.Folder("archive");
    std::vector<framework::MessageBoxRequest> boxes_;
    int answer_ = framework::mb::kIdOk;
    framework::ScopedMessageBoxHandler boxHandler_{[this](const framework::MessageBoxRequest& request) {
        boxes_.push_back(request);
        return answer_;
    }};
    framework::FormPtr<TForm1> form_;
};

TEST_F(MainWindowTest, ShowListsEveryFormCheckedAndArmsTheTimer) {
    WriteForms("1a.dta", 3, "a");
    WriteForms("1b.dta", 2, "b");
    Start();
    EXPECT_EQ(form_->listaForm.Count(), 0);  // nothing is read before the window is shown
    Show();
    std::vector<std::string> entries = Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"a1", "a2", "a3", "b1", "b2"}));
    EXPECT_EQ(form_->CountChecked(false), 5);
    EXPECT_TRUE(form_->btn_pokaz.Enabled());
    EXPECT_TRUE(form_->btn_drukuj.Enabled());
    EXPECT_TRUE(form_->Enabled());
    EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
    auto* record = dynamic_cast<importdata::TFormul*>(form_->listaForm.Objects(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->SectionName, "form_1");

    e2e::WaitUntil([&] {
        framework::Application().ProcessMessages();
        return !form_->Timer1.Enabled();
    }, 2000);
    EXPECT_FALSE(form_->Timer1.Enabled());  // it runs once
    EXPECT_TRUE(boxes_.empty());
}

// The list is read again when the window becomes the program's active form after
// another form of the program; other windows (like message boxes) do not count.
TEST_F(MainWindowTest, ActivationRereadsTheListOnlyAfterAnotherFormOfTheProgram) {
    WriteForms("1a.dta", 1, "a");
    Start();
    Show();
    ASSERT_EQ(Entries(), (std::vector<std::string>{"a1"}));
    WriteForms("1b.dta", 1, "b");

    HWND plain = CreateWindowA("STATIC", "not a form", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(plain);
    framework::Application().ProcessMessages();
    SetActiveWindow(form_->Handle());
    framework::Application().ProcessMessages();
    EXPECT_EQ(form_->listaForm.Count(), 1);
    DestroyWindow(plain);

    auto other = framework::CreateForm<framework::TForm>(nullptr);
    other->Show();
    framework::Application().ProcessMessages();
    SetActiveWindow(form_->Handle());
    framework::Application().ProcessMessages();
    EXPECT_EQ(form_->listaForm.Count(), 2);
}

TEST_F(MainWindowTest, AnEmptyListDisablesShowAndPrint) {
    Start();
    Show();
    EXPECT_EQ(form_->listaForm.Count(), 0);
    EXPECT_EQ(form_->listaForm.ItemIndex(), -1);
    EXPECT_FALSE(form_->btn_pokaz.Enabled());
    EXPECT_FALSE(form_->btn_drukuj.Enabled());
}

TEST_F(MainWindowTest, EveryRefreshReadsTheFilesAgainAndChecksEveryEntry) {
    WriteForms("1a.dta", 3, "a");
    Start();
    Show();
    form_->listaForm.SetChecked(1, false);
    form_->RefreshFormList();
    EXPECT_EQ(form_->CountChecked(false), 3);
}

// The select toggle: checks when fewer than half of all entries are checked (among the
// selected ones when more than one is selected), else unchecks; it touches only the
// selected entries when more than one is selected.
TEST_F(MainWindowTest, SelectToggle) {
    WriteForms("1a.dta", 10, "f");
    Start();
    Show();
    struct Case {
        std::vector<int> selected;
        std::vector<int> checked;
        std::vector<int> expectChecked;
    };
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2, 3}},           // 3 < 5: the 4 selected get checked
        {{4}, {0, 1, 2, 3, 4}, {}},                        // 1 selected, 5 checked: all unchecked
        {{}, {0, 1, 2, 3}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},  // 4 < 5: all checked
        {{2, 3}, {0, 2, 3, 5, 6, 7}, {0, 2, 3, 5, 6, 7}},  // 2 selected checked, 2 < 5: stay checked
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 9}, {9}},     // 5 selected checked: those 6 unchecked
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 10; ++i) {
            form_->listaForm.SetSelected(i, std::count(c.selected.begin(), c.selected.end(), i) > 0);
            form_->listaForm.SetChecked(i, std::count(c.checked.begin(), c.checked.end(), i) > 0);
        }
        EXPECT_EQ(form_->CountSelected(), static_cast<int>(c.selected.size()));
        form_->BitBtn1Click();
        std::vector<int> checked;
        for (int i = 0; i < 10; ++i)
            if (form_->listaForm.Checked(i)) checked.push_back(i);
        EXPECT_EQ(checked, c.expectChecked) << "selected " << c.selected.size() << ", checked " << c.checked.size();
    }
}

TEST_F(MainWindowTest, CountCheckedOnlyAmongTheSelected) {
    WriteForms("1a.dta", 4, "f");
    Start();
    Show();
    form_->listaForm.SetChecked(0, false);
    form_->listaForm.SetSelected(0, true);
    form_->listaForm.SetSelected(1, true);
    EXPECT_EQ(form_->CountChecked(false), 3);
    EXPECT_EQ(form_->CountChecked(true), 1);
    EXPECT_EQ(form_->CountSelected(), 2);
}

TEST_F(MainWindowTest, KatalogStoresTheChosenFolderAndListsItAtOnce) {
    const std::string other = folder_.Folder("other");
    WriteTextFile(other + "1x.dta", ImportFileText({{"X", "from the other folder", {}}}));
    WriteForms("1a.dta", 2, "a");
    Start();
    Show();
    std::vector<framework::FileDialogRequest> asked;
    std::optional<std::string> answer;
    framework::ScopedDialogHandlers dialogs(
        [&](const framework::FileDialogRequest& request) {
            asked.push_back(request);
            return answer;
        },
        nullptr);

    form_->btn_katalogClick();  // cancelled: nothing changes
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Wybierz katalog z plikiem do importu formularzy");
    EXPECT_EQ(asked[0].filter, "Pliki do importu|1*.dta|Wszystkie|*.*");
    EXPECT_EQ(asked[0].initialDir, form_->GetImportDir());
    EXPECT_TRUE(asked[0].fileMustExist);
    EXPECT_EQ(form_->listaForm.Count(), 2);

    answer = other + "1x.dta";
    form_->btn_katalogClick();
    EXPECT_EQ(form_->ImportDir, other);
    EXPECT_EQ(form_->Settings()->ReadString("param", "katDTA", ""), other);
    // The first argument, a folder that exists, still wins over the stored one.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a1", "a2"}));

    // Started with a first argument that is no folder, the stored folder is listed.
    form_.reset();
    EXPECT_EQ(ReadIniValue(SettingsFile(), "param", "katDTA"), other);
    framework::Application().SetParams({folder_.Path() + "nowhere", "/INIDIR=" + settingsDir_});
    form_ = framework::CreateForm<TForm1>();
    Show();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"from the other folder"}));
}

TEST_F(MainWindowTest, ArchiwumStoresTheChosenFolderWithABackslash) {
    Start();
    Show();
    EXPECT_EQ(form_->ArchiveDir, archive_);
    std::optional<std::string> answer;
    framework::FolderDialogRequest asked;
    framework::ScopedDialogHandlers dialogs(nullptr, [&](const framework::FolderDialogRequest& request) {
        asked = request;
        return answer;
    });
    form_->btn_archiwumClick();
    EXPECT_EQ(form_->ArchiveDir, archive_);
    EXPECT_EQ(asked.initialDir, archive_);  // the picker starts at the current folder
    answer = "D:\\Archiwum nowe";
    form_->btn_archiwumClick();
    EXPECT_EQ(form_->ArchiveDir, "D:\\Archiwum nowe\\");
    form_->btn_archiwumClick();
    EXPECT_EQ(asked.initialDir, "D:\\Archiwum nowe\\");
    form_.reset();
    EXPECT_EQ(ReadIniValue(SettingsFile(), "param", "katArch"), "D:\\Archiwum nowe\\");
}

TEST_F(MainWindowTest, SaveChangesSwitchFollowsTheCheckBox) {
    Start();
    Show();
    EXPECT_TRUE(form_->SaveModified);
    EXPECT_TRUE(form_->btn_archiwum.Enabled());
    SendMessageA(form_->bc_Arch.Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(form_->SaveModified);
    EXPECT_FALSE(form_->btn_archiwum.Enabled());
    EXPECT_EQ(form_->Settings()->ReadString("param", "SaveModified", ""), "0");
    SendMessageA(form_->bc_Arch.Handle(), BM_CLICK, 0, 0);
    EXPECT_TRUE(form_->btn_archiwum.Enabled());
    EXPECT_EQ(form_->Settings()->ReadString("param", "SaveModified", ""), "1");
}

TEST_F(MainWindowTest, StoredSettingsAndOptionsAtStartUp) {
    WriteTextFile(SettingsFile(), "[param]\r\nkatArch=" + archive_.substr(0, archive_.size() - 1) + "\r\nSaveModified=0x0\r\n");
    Start({"/DRUK", "/RETKadry", "/NOEDIT"});
    EXPECT_EQ(form_->ArchiveDir, archive_);  // the stored folder, with its backslash
    EXPECT_FALSE(form_->SaveModified);
    EXPECT_FALSE(form_->bc_Arch.Checked());
    EXPECT_FALSE(form_->btn_archiwum.Enabled());
    EXPECT_TRUE(form_->AutoPrint);
    EXPECT_TRUE(form_->NoEdit);
    EXPECT_FALSE(form_->CloseAfterPrint);
    EXPECT_EQ(form_->ReturnTitle, "KADRY");
    EXPECT_EQ(form_->IniDir, UpperCaseAscii(settingsDir_));
    EXPECT_FALSE(form_->btn_katalog.Visible());
    EXPECT_EQ(form_->ImportDir, import_);
}

// A locked import file: after the wait the user is asked; Cancel ends the listing at
// that file without a message, the entries found before it stay.
TEST_F(MainWindowTest, CancelledWaitOnALockedFileKeepsTheEntriesFoundBefore) {
    WriteForms("1a.dta", 2, "a");
    WriteForms("1b.dta", 2, "b");
    WriteForms("1c.dta", 2, "c");
    Start();
    Show();
    std::vector<std::string> order;  // the order the file system gives
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((import_ + "1*.dta").c_str(), &found);
    do order.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    ASSERT_EQ(order.size(), 3u);

    ini::ShutdownIniEngine();  // the files are read from disk again, not from the cache
    const std::string locked = order[1];
    HANDLE lock = CreateFileA((import_ + locked).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    ini::FileWaits waits;
    waits.lockWait = std::chrono::milliseconds(50);
    ini::ScopedFileWaits shortWaits(waits);
    boxes_.clear();
    answer_ = framework::mb::kIdCancel;
    framework::CallEvent([&] { form_->RefreshFormList(); });
    CloseHandle(lock);

    ASSERT_EQ(boxes_.size(), 1u);  // the question, and no error message after it
    EXPECT_NE(boxes_[0].text.find(locked), std::string::npos);
    const std::string first(1, order[0][1]);
    EXPECT_EQ(Entries(), (std::vector<std::string>{first + "1", first + "2"}));
    EXPECT_TRUE(form_->Enabled());
    EXPECT_TRUE(form_->btn_pokaz.Enabled());
    EXPECT_EQ(framework::Screen().Cursor(), framework::crDefault);
}

TEST_F(MainWindowTest, DestroyingTheWindowFreesTheRecordsAndWritesTheSettings) {
    WriteForms("1a.dta", 2, "a");
    Start();
    Show();
    form_->Settings()->WriteString("param", "extra", "kept");
    form_.reset();
    EXPECT_EQ(ReadIniValue(SettingsFile(), "param", "extra"), "kept");
    EXPECT_NE(ReadIniValue(SettingsFile(), "form_miroValt", "Width"), "<none>");
}

TEST_F(MainWindowTest, TimerPostsThePrintRequestOnlyWithAutoPrint) {
    Start({"/CICHYDRUK"});
    int requests = 0;
    form_->SetMessageHandler(WM_PRINTFORMS, [&](WPARAM wParam, LPARAM) { requests += wParam == 1; });
    Show();
    e2e::WaitUntil([&] {
        framework::Application().ProcessMessages();
        return requests > 0;
    }, 2000);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(form_->QuietPrintAll);
}

}  // namespace
}  // namespace app
