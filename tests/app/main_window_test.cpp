// The main window in this process: its start-up from settings and options, the list
// refreshes and the commands that do not reach the form server.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>

#include "app/form1.h"
#include "app/start_options.h"
#include "framework/application.h"
#include "framework/dialogs.h"
#include "framework/message_box.h"
#include "framework/screen.h"
#include "framework/tool_tips.h"
#include "importdata/formul.h"
#include "ini/file_waits.h"
#include "ini/registry.h"
#include "tests/e2e/support/program_run.h"

namespace app {
namespace {

using e2e::ImportFileText;
using e2e::ReadIniValue;
using e2e::WriteBytes;

class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        WriteBytes(SettingsFile(), "[param]\r\nkatArch=" + archive_ + "\r\n");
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
        std::vector<e2e::ImportForm> forms;
        for (int i = 1; i <= count; ++i) forms.push_back({"S" + std::to_string(i), prefix + std::to_string(i), {"P1=" + std::to_string(i)}});
        WriteBytes(import_ + file, ImportFileText(forms));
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

// At start the list is read on show and again on the first activation; the second
// reading may find the documents of the first, but must give what the folder holds then.
TEST_F(MainWindowTest, TheSecondReadingAtStartGivesTheFolderAsItIsThen) {
    struct Case {
        const char* what;
        std::function<void()> betweenReadings;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {"a1", "a2", "b1"}},
        {"a file rewritten at once, same size", [&] { WriteForms("1a.dta", 2, "x"); }, {"b1", "x1", "x2"}},
        {"a file rewritten with more forms", [&] { WriteForms("1a.dta", 3, "a"); }, {"a1", "a2", "a3", "b1"}},
        {"a file removed", [&] { DeleteFileA((import_ + "1b.dta").c_str()); }, {"a1", "a2"}},
        {"a file added", [&] { WriteForms("1c.dta", 1, "c"); }, {"a1", "a2", "b1", "c1"}},
    };
    // The lines of every listed record, in list order.
    auto records = [this] {
        std::vector<std::string> texts;
        for (int i = 0; i < form_->listaForm.Count(); ++i)
            texts.push_back(form_->listaForm.Items(i) + ":" +
                            dynamic_cast<importdata::TFormul*>(form_->listaForm.Objects(i))->Text());
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form_.reset();
        ini::ShutdownIniEngine();
        e2e::RemoveTree(import_);
        import_ = folder_.Folder("import");
        WriteForms("1a.dta", 2, "a");
        WriteForms("1b.dta", 1, "b");
        // More files than the engine keeps by default, none of them with forms.
        for (int i = 0; i < 12; ++i) WriteBytes(import_ + "1z" + std::to_string(i) + ".dta", "[Formularze]\r\n");
        Start();
        form_->FormShow();
        c.betweenReadings();
        form_->FormActivate();
        std::vector<std::string> entries = Entries();
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.expected);
        EXPECT_LE(ini::IniRegistry().KeptCount(), ini::tPlikiIni::kKeepCount);

        // The same records as a reading with nothing kept.
        const std::vector<std::string> second = records();
        ini::ShutdownIniEngine();
        form_->RefreshFormList();
        EXPECT_EQ(second, records());
    }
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
    WriteBytes(other + "1x.dta", ImportFileText({{"X", "from the other folder", {}}}));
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
    WriteBytes(SettingsFile(), "[param]\r\nkatArch=" + archive_.substr(0, archive_.size() - 1) + "\r\nSaveModified=0x0\r\n");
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

// The files in the order the file system enumerates them.
std::vector<std::string> EnumerationOrder(const std::string& folder) {
    std::vector<std::string> order;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "1*.dta").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return order;
    do order.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return order;
}

// Opened without sharing for the length of a scope: readers wait on it, then ask.
class LockedFile {
public:
    explicit LockedFile(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~LockedFile() { Release(); }
    bool Locked() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
private:
    HANDLE handle_;
};

ini::FileWaits ShortWaits() {
    ini::FileWaits waits;
    waits.lockWait = std::chrono::milliseconds(50);
    return waits;
}

// While a command runs (here a refresh waiting on a locked file and asking), the window
// and the panel's controls are disabled, the question is owned by the window, a second
// command (a click, an activation, "Katalog") is dropped, and a click queued meanwhile
// does not run after the command.
TEST_F(MainWindowTest, OneCommandAtATime) {
    WriteForms("1a.dta", 2, "a");
    WriteForms("1b.dta", 2, "b");
    Start({});
    Show();
    const std::vector<std::string> order = EnumerationOrder(import_);
    ASSERT_EQ(order.size(), 2u);
    ini::ShutdownIniEngine();
    LockedFile lock(import_ + order[1]);
    ASSERT_TRUE(lock.Locked());
    ini::ScopedFileWaits shortWaits(ShortWaits());

    struct Seen {
        void* owner = nullptr;
        bool windowEnabled = true;
        std::vector<bool> controlsEnabled;
    } seen;
    int questions = 0, fileDialogs = 0;
    framework::ScopedDialogHandlers dialogs(
        [&](const framework::FileDialogRequest&) {
            ++fileDialogs;
            return std::optional<std::string>();
        },
        nullptr);
    framework::ScopedMessageBoxHandler answer([&](const framework::MessageBoxRequest& box) {
        ++questions;
        seen.owner = box.owner;
        seen.windowEnabled = IsWindowEnabled(form_->Handle());
        for (framework::TWinControl* control : std::initializer_list<framework::TWinControl*>{
                 &form_->btn_pokaz, &form_->btn_drukuj, &form_->btn_katalog, &form_->btn_archiwum, &form_->bc_Arch,
                 &form_->BitBtn1})
            seen.controlsEnabled.push_back(control->Enabled());
        // What the user (or a message loop) does meanwhile.
        SendMessageA(form_->BitBtn1.Handle(), BM_CLICK, 0, 0);
        PostMessageA(form_->BitBtn1.Handle(), BM_CLICK, 0, 0);
        SendMessageA(form_->bc_Arch.Handle(), BM_CLICK, 0, 0);
        form_->btn_katalogClick();
        form_->FormActivate();
        return framework::mb::kIdCancel;
    });
    framework::CallEvent([&] { form_->RefreshFormList(); });
    framework::Application().ProcessMessages();

    EXPECT_EQ(questions, 1);  // no second refresh inside the first
    EXPECT_EQ(seen.owner, form_->Handle());
    EXPECT_FALSE(seen.windowEnabled);
    EXPECT_EQ(seen.controlsEnabled, std::vector<bool>(6, false));
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_TRUE(form_->bc_Arch.Checked());
    EXPECT_TRUE(form_->SaveModified);
    EXPECT_EQ(form_->listaForm.Count(), 2);
    EXPECT_EQ(form_->CountChecked(false), 2);  // the select toggle never ran
    EXPECT_TRUE(form_->Enabled());
    for (framework::TWinControl* control : std::initializer_list<framework::TWinControl*>{
             &form_->btn_pokaz, &form_->btn_drukuj, &form_->btn_archiwum, &form_->bc_Arch, &form_->BitBtn1})
        EXPECT_TRUE(control->Enabled());
    EXPECT_FALSE(form_->CommandRunning());
}

// Unattended runs always end, and their status tells the truth: a reading of the list at
// start-up that did not complete (its locked-file question cancelled, in the show's
// reading or the first activation's) prints nothing and ends with 1; a list without
// entries ends with 2 after its message.
TEST_F(MainWindowTest, UnattendedRunsEndWithATruthfulStatus) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
        const char* importText;     // the one import file; none when null
        bool lockedOnShow;          // locked for every reading
        bool lockedOnActivation;    // locked only for the activation's reading
        int exitCode;
        std::vector<std::string> boxTexts;  // the start of each box's text
    };
    const std::string twoForms = ImportFileText({{"A", "a1", {}}, {"A", "a2", {}}});
    const Case cases[] = {
        {"locked, cancelled", {"/CICHYDRUK", "/ZPW"}, twoForms.c_str(), true, false, 1, {"Zbiór "}},
        {"locked at activation", {"/DRUK", "/ZPW"}, twoForms.c_str(), false, true, 1, {"Zbiór "}},
        {"empty folder", {"/CICHYDRUK", "/ZPW"}, nullptr, false, false, 2, {"Proszę wpierw wskazać formularz"}},
        {"not an import file", {"/DRUK", "/ZPW"}, "to nie jest plik INI\r\n", false, false, 2,
         {"Proszę wpierw wskazać formularz"}},
        {"Count=0", {"/CICHYDRUK", "/ZPW"}, "[Formularze]\r\nCount=0\r\n", false, false, 2,
         {"Proszę wpierw wskazać formularz"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form_.reset();
        ini::ShutdownIniEngine();
        DeleteFileA((import_ + "1a.dta").c_str());
        if (c.importText) WriteBytes(import_ + "1a.dta", c.importText);
        ini::ScopedFileWaits shortWaits(ShortWaits());
        std::unique_ptr<LockedFile> lock;
        if (c.lockedOnShow) lock = std::make_unique<LockedFile>(import_ + "1a.dta");
        boxes_.clear();
        answer_ = framework::mb::kIdCancel;
        Start(c.options);
        if (c.lockedOnActivation) {
            // Read on show, then locked for the activation's reading, whose question
            // runs the message loop long enough for the automatic print to come.
            form_->OnShow = [&] {
                form_->FormShow();
                ini::ShutdownIniEngine();
                lock = std::make_unique<LockedFile>(import_ + "1a.dta");
            };
            framework::ScopedMessageBoxHandler slowAnswer([&](const framework::MessageBoxRequest& box) {
                boxes_.push_back(box);
                e2e::WaitUntil([] { return false; }, 100);
                return framework::mb::kIdCancel;
            });
            Show();
        } else {
            Show();
        }
        EXPECT_TRUE(e2e::WaitUntil([&] {
            framework::Application().ProcessMessages();
            return !IsWindowVisible(form_->Handle());
        }, 5000));
        EXPECT_EQ(form_->ExitCode(), c.exitCode);
        ASSERT_EQ(boxes_.size(), c.boxTexts.size());
        for (size_t i = 0; i < boxes_.size(); ++i) {
            EXPECT_EQ(boxes_[i].text.rfind(c.boxTexts[i], 0), 0u) << boxes_[i].text;
            EXPECT_EQ(boxes_[i].owner, form_->Handle());
        }
    }
}

// The status bar says what the window lists: the folder (or the one file), the forms
// and the checked ones, in the grammar of their numbers; check marks changed by the user
// change it too.
TEST_F(MainWindowTest, TheStatusBarSaysWhatIsListed) {
    WriteForms("1a.dta", 6, "a");
    Start();
    Show();
    auto statusText = [&] {
        char text[512] = {};
        GetWindowTextA(form_->StatusBar1.Handle(), text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(statusText(), import_ + " — 6 formularzy, 6 zaznaczonych");
    form_->listaForm.SetSelected(0, true);
    SendMessageA(form_->BitBtn1.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(statusText(), import_ + " — 6 formularzy, 0 zaznaczonych");
    SendMessageA(form_->listaForm.Handle(), WM_KEYDOWN, VK_SPACE, 0);  // checks the current entry
    EXPECT_EQ(statusText(), import_ + " — 6 formularzy, 1 zaznaczony");

    form_.reset();
    framework::Application().SetParams({import_ + "1a.dta", "/PLIK", "/INIDIR=" + settingsDir_});
    form_ = framework::CreateForm<TForm1>();
    Show();
    EXPECT_EQ(statusText(), import_ + "1a.dta — 6 formularzy, 6 zaznaczonych");

    DeleteFileA((import_ + "1a.dta").c_str());
    form_.reset();
    Start();
    Show();
    EXPECT_EQ(statusText(), "Brak formularzy do wydruku w " + import_);
    // Below the list and the panel, across the whole window.
    RECT client{}, status{}, panel{};
    GetClientRect(form_->Handle(), &client);
    GetWindowRect(form_->StatusBar1.Handle(), &status);
    GetWindowRect(form_->Panel1.Handle(), &panel);
    EXPECT_EQ(status.right - status.left, client.right);
    EXPECT_LE(panel.bottom, status.top);
}

// Each button says what it does; disabled, a button's picture is greyed, not a square.
TEST_F(MainWindowTest, TooltipsAndGreyedPictures) {
    Start();
    Show();
    EXPECT_EQ(form_->Hint(form_->BitBtn1), "Zaznacz lub odznacz wszystkie");
    for (framework::TWinControl* control : std::initializer_list<framework::TWinControl*>{
             &form_->btn_pokaz, &form_->btn_drukuj, &form_->btn_katalog, &form_->btn_archiwum, &form_->bc_Arch})
        EXPECT_FALSE(form_->Hint(*control).empty()) << control->Caption();

    ASSERT_FALSE(form_->btn_pokaz.Enabled());  // an empty list
    struct Pixels {
        int transparent = 0, grey = 0, coloured = 0;
    };
    auto pixelsOf = [](HICON icon) {
        Pixels pixels;
        ICONINFO info{};
        if (!GetIconInfo(icon, &info)) {
            ADD_FAILURE() << "no icon info for " << icon;
            return pixels;
        }
        BITMAP bitmap{};
        GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        header.bmiHeader.biWidth = bitmap.bmWidth;
        header.bmiHeader.biHeight = -bitmap.bmHeight;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        std::vector<uint32_t> bits(static_cast<size_t>(bitmap.bmWidth * bitmap.bmHeight));
        HDC dc = GetDC(nullptr);
        EXPECT_EQ(GetDIBits(dc, info.hbmColor, 0, bitmap.bmHeight, bits.data(), &header, DIB_RGB_COLORS), bitmap.bmHeight);
        ReleaseDC(nullptr, dc);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        for (uint32_t p : bits) {
            const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if ((p >> 24) == 0) ++pixels.transparent;
            else if (r == g && g == b) ++pixels.grey;
            else ++pixels.coloured;
        }
        return pixels;
    };
    const Pixels disabled = pixelsOf(form_->btn_pokaz.Picture());
    EXPECT_GT(disabled.transparent, 0);
    EXPECT_GT(disabled.grey, 0);
    EXPECT_EQ(disabled.coloured, 0);
    form_->btn_pokaz.SetEnabled(true);
    const Pixels enabled = pixelsOf(form_->btn_pokaz.Picture());
    EXPECT_GT(enabled.coloured, 0);
    EXPECT_EQ(enabled.transparent, disabled.transparent);

    // The picture-only button, as the control itself holds it.
    auto pictureOf = [](HWND button) { return reinterpret_cast<HICON>(SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0)); };
    EXPECT_GT(pixelsOf(pictureOf(form_->BitBtn1.Handle())).coloured, 0);
    form_->BitBtn1.SetEnabled(false);
    const Pixels toggle = pixelsOf(pictureOf(form_->BitBtn1.Handle()));
    EXPECT_EQ(toggle.coloured, 0);
    EXPECT_GT(toggle.grey, 0);
    EXPECT_GT(toggle.transparent, 0);
}

// However small the user makes the window, every control of the panel stays in view
// above the status bar; a wider window repaints the list's entries whole.
TEST_F(MainWindowTest, MinimumSizeAndRepaintOnResize) {
    WriteForms("1a.dta", 3, "a");
    Start();
    Show();
    SetWindowPos(form_->Handle(), nullptr, 0, 0, 60, 60, SWP_NOMOVE | SWP_NOZORDER);
    RECT status{};
    GetWindowRect(form_->StatusBar1.Handle(), &status);
    for (framework::TWinControl* control : std::initializer_list<framework::TWinControl*>{
             &form_->btn_pokaz, &form_->btn_drukuj, &form_->btn_katalog, &form_->btn_archiwum, &form_->bc_Arch,
             &form_->BitBtn1}) {
        RECT rect{}, panel{};
        GetWindowRect(control->Handle(), &rect);
        GetWindowRect(form_->Panel1.Handle(), &panel);
        EXPECT_GE(rect.top, panel.top);
        EXPECT_LE(rect.bottom, panel.bottom);
        EXPECT_LE(rect.bottom, status.top);
        EXPECT_LE(rect.right, panel.right);
    }
    RECT list{};
    GetClientRect(form_->listaForm.Handle(), &list);
    EXPECT_GT(list.right, 0);

    framework::Application().ProcessMessages();
    UpdateWindow(form_->listaForm.Handle());
    SetWindowPos(form_->Handle(), nullptr, 0, 0, 700, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT invalid{};
    ASSERT_TRUE(GetUpdateRect(form_->listaForm.Handle(), &invalid, FALSE));
    EXPECT_EQ(invalid.left, 0);  // the old part too, not only what the widening uncovered
}

// Enter presses the focused button, and in the list opens the current entry.
TEST_F(MainWindowTest, EnterPressesTheFocusedButtonAndOpensTheCurrentEntry) {
    WriteForms("1a.dta", 4, "a");
    Start();
    Show();
    auto pressEnter = [&](HWND focus) {
        SetFocus(focus);
        PostMessageA(focus, WM_KEYDOWN, VK_RETURN, 1);
        PostMessageA(focus, WM_KEYUP, VK_RETURN, 0xC0000001);
        framework::Application().ProcessMessages();
    };
    ASSERT_EQ(form_->CountChecked(false), 4);
    pressEnter(form_->BitBtn1.Handle());
    EXPECT_EQ(form_->CountChecked(false), 0);

    int opened = 0;
    form_->listaForm.OnDblClick = [&] { ++opened; };
    form_->listaForm.SetItemIndex(2);
    pressEnter(form_->listaForm.Handle());
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace app
