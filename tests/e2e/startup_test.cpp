// mirovalt.exe started as a user or a calling program would start it: its window, its
// list, its buttons and what it leaves in its settings file.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/support/program_run.h"

namespace e2e {
namespace {

// A program folder with mirovalt.exe and an import folder beside it.
class StartupTest : public ::testing::Test {
protected:
    // Both folders are made inside one temporary folder, and each test gets its own copy of the
    // executable in the program folder.
    StartupTest() : program_(folder_.Folder("prog")), import_(folder_.Folder("import")) { exe_ = InstallProgram(program_); }

    // The settings file lies beside the copied executable unless /inidir names an existing folder.
    std::string Settings() const { return program_ + "mirovalt.ini"; }

    // The form without a symbol is not listed, the form without a name is listed by its symbol,
    // and 2c.dta is not listed, so the tests expect three names from 1a.dta and 1b.dta.
    void WriteTwoFiles() {
        WriteBytes(import_ + "1a.dta", ImportFileText({{"PIT-11", "Jan Kowalski", {"P1=1"}},
                                                          {"", "bez symbolu", {}},
                                                          {"PIT-4R", "", {"P2=2"}}}));
        WriteBytes(import_ + "1b.dta", ImportFileText({{"ZUS", "Żółta firma", {}}}));
        WriteBytes(import_ + "2c.dta", ImportFileText({{"X", "not listed", {}}}));
    }

    // Captions must match exactly, including the & of an access key and, for the check box, its CR
    // LF.
    HWND Button(HWND main, const char* caption) { return FindChild(main, "Button", caption); }
    HWND List(HWND main) { return FindChild(main, "ListBox", nullptr); }

    // A sorted copy, so the comparison does not depend on the order in which the two files' forms
    // reach the list.
    static std::vector<std::string> Sorted(std::vector<std::string> texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }

    TempFolder folder_{"mve2e"};
    std::string program_, import_, exe_;
};

TEST_F(StartupTest, ListsEveryFormOfTheImportFolderAndKeepsItsSettings) {
    WriteTwoFiles();
    ProgramRun run(exe_, "\"" + import_ + "\"", program_);
    HWND main = run.WaitForMainWindow();
    ASSERT_NE(main, nullptr);

    EXPECT_EQ(Sorted(ListBoxTexts(List(main))), (std::vector<std::string>{"Jan Kowalski", "PIT-4R", "Żółta firma"}));
    for (const char* caption : {"&Pokaż", "&Drukuj", "Archiwum"}) {
        HWND button = Button(main, caption);
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_TRUE(IsWindowVisible(button)) << caption;
        EXPECT_TRUE(IsWindowEnabled(button)) << caption;
    }
    // The folder button is shown only when the program starts without an import folder.
    EXPECT_FALSE(IsWindowVisible(Button(main, "&Katalog")));  // started with an argument
    HWND saveBox = Button(main, "Zapisz\r\nzmiany");
    ASSERT_NE(saveBox, nullptr);
    // With no settings file, saving edits starts switched on.
    EXPECT_EQ(SendMessageA(saveBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(main));

    // The outer size read here is what the settings must hold as Width and Height after the close.
    RECT shown{};
    GetWindowRect(main, &shown);
    ASSERT_EQ(run.CloseAndWait(), 0);

    EXPECT_TRUE(DirectoryExists(program_ + "MvArchiwum"));
    // The archive folder defaults to MvArchiwum in the program folder and is stored with its
    // trailing backslash.
    EXPECT_EQ(ReadIniValue(Settings(), "param", "katArch"), program_ + "MvArchiwum\\");
    EXPECT_EQ(ReadIniValue(Settings(), "param", "SaveModified"), "<none>");  // never changed
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "Width"), std::to_string(shown.right - shown.left));
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "Height"), std::to_string(shown.bottom - shown.top));
    // Only its presence is checked, since the system chooses where a first window goes.
    EXPECT_NE(ReadIniValue(Settings(), "form_miroValt", "Left"), "<none>");
}

// Settings held by another program without read sharing while the program starts are
// not read; the program runs on defaults and leaves the file byte for byte as it was,
// also after the other program let go of it.
TEST_F(StartupTest, SettingsThatCouldNotBeReadAtStartAreNeverOverwritten) {
    const std::string archive = folder_.Folder("arch");
    const std::string settings = "[param]\r\nkatArch=" + archive + "\r\nSaveModified=0\r\n\r\n"
                                 "[form_miroValt]\r\nLeft=10\r\nTop=10\r\nWidth=500\r\nHeight=400\r\n";
    WriteBytes(Settings(), settings);
    WriteTwoFiles();
    // Share mode 0 makes the program's read at start fail. The handle is closed once the window is
    // up, so the file is free again before the program could write it at the close.
    HANDLE held = CreateFileA(Settings().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    ProgramRun run(exe_, "\"" + import_ + "\"", program_);
    HWND main = run.WaitForMainWindow();
    CloseHandle(held);
    ASSERT_NE(main, nullptr);
    // Defaults: saving edits is on.
    EXPECT_EQ(SendMessageA(Button(main, "Zapisz\r\nzmiany"), BM_GETCHECK, 0, 0), BST_CHECKED);
    ASSERT_EQ(run.CloseAndWait(), 0);
    // A byte-for-byte match shows that nothing at all was written back, not even the window's
    // placement.
    EXPECT_EQ(ReadBytes(Settings()), settings);
}

TEST_F(StartupTest, NoSaveHidesTheArchiveControlsAndStoresTheSwitchOff) {
    // The stored switch is on; /nosave must turn it off in the file as well as hiding the
    // controls.
    WriteBytes(Settings(), "[param]\r\nSaveModified=1\r\n");
    WriteTwoFiles();
    ProgramRun run(exe_, "\"" + import_ + "\" /nosave", program_);
    HWND main = run.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsWindowVisible(Button(main, "Archiwum")));
    EXPECT_FALSE(IsWindowVisible(Button(main, "Zapisz\r\nzmiany")));
    ASSERT_EQ(run.CloseAndWait(), 0);
    EXPECT_EQ(ReadIniValue(Settings(), "param", "SaveModified"), "0");
}

// No import file is written, so the list stays empty.
TEST_F(StartupTest, AnEmptyImportFolderLeavesShowAndPrintDisabled) {
    ProgramRun run(exe_, "\"" + import_ + "\"", program_);
    HWND main = run.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ListBoxCount(List(main)), 0);
    EXPECT_FALSE(IsWindowEnabled(Button(main, "&Pokaż")));
    EXPECT_FALSE(IsWindowEnabled(Button(main, "&Drukuj")));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(run.CloseAndWait(), 0);
}

TEST_F(StartupTest, OneFileWithPlik) {
    WriteTwoFiles();
    // With /PLIK the argument names one import file, and only that file's forms are listed.
    ProgramRun run(exe_, "\"" + import_ + "1a.dta\" /PLIK", program_);
    HWND main = run.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    // Not sorted: one file lists its forms in the order of its sections.
    EXPECT_EQ(ListBoxTexts(List(main)), (std::vector<std::string>{"Jan Kowalski", "PIT-4R"}));
    EXPECT_EQ(run.CloseAndWait(), 0);
}

// Started without arguments: the folder chosen earlier with "Katalog", else the form
// server's data folder named in a WIN.INI beside the program.
TEST_F(StartupTest, WithoutArgumentsTheStoredOrTheServersFolderIsListed) {
    WriteTwoFiles();
    // The stored folder is the import folder, so both files give three entries.
    WriteBytes(Settings(), "[param]\r\nkatDTA=" + import_ + "\r\n");
    {
        ProgramRun run(exe_, "", program_);
        HWND main = run.WaitForMainWindow();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(ListBoxCount(List(main)), 3);
        EXPECT_TRUE(IsWindowVisible(Button(main, "&Katalog")));
        EXPECT_EQ(run.CloseAndWait(), 0);
    }
    // WIN.INI names serverdata, but the forms lie in its danewsp.obs subfolder, where the program
    // is expected to look.
    const std::string data = folder_.Folder("serverdata\\danewsp.obs");
    WriteBytes(data + "1z.dta", ImportFileText({{"Z", "z danych serwera", {}}}));
    // An empty stored folder makes the program fall back to the server's folder.
    WriteBytes(Settings(), "[param]\r\nkatDTA=\r\n");
    WriteBytes(program_ + "WIN.INI", "[formularze]\r\nkatalog=" + folder_.Path() + "serverdata\r\n");
    ProgramRun run(exe_, "", program_);
    HWND main = run.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(ListBoxTexts(List(main)), (std::vector<std::string>{"z danych serwera"}));
    EXPECT_EQ(run.CloseAndWait(), 0);
}

TEST_F(StartupTest, IniDirChoosesTheSettingsFolderUnlessItIsMissing) {
    const std::string settingsDir = folder_.Folder("settings");
    {
        ProgramRun run(exe_, "\"" + import_ + "\" \"/inidir=" + settingsDir + "\"", program_);
        ASSERT_NE(run.WaitForMainWindow(), nullptr);
        EXPECT_EQ(run.CloseAndWait(), 0);
    }
    EXPECT_NE(ReadIniValue(settingsDir + "mirovalt.ini", "param", "katArch"), "<none>");
    // The settings go only to the named folder; the program folder gets none.
    EXPECT_FALSE(folder_.Exists("prog\\mirovalt.ini"));

    // The folder named first does not exist. The settings must then stay in the program folder,
    // and that missing folder must not be created.
    ProgramRun run(exe_, "\"" + import_ + "\" \"/INIDIR=" + folder_.Path() + "missing\\\" /INIDIR=" + settingsDir + "\"",
                   program_);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    EXPECT_EQ(run.CloseAndWait(), 0);
    EXPECT_NE(ReadIniValue(Settings(), "param", "katArch"), "<none>");
    EXPECT_FALSE(DirectoryExists(folder_.Path() + "missing"));
}

TEST_F(StartupTest, TheStoredWindowPlacementIsRestoredWhenItIsOnAScreen) {
    WriteBytes(Settings(), "[form_miroValt]\r\nLeft=40\r\nTop=30\r\nWidth=500\r\nHeight=320\r\n");
    {
        ProgramRun run(exe_, "\"" + import_ + "\"", program_);
        HWND main = run.WaitForMainWindow();
        ASSERT_NE(main, nullptr);
        RECT rect{};
        GetWindowRect(main, &rect);
        // The stored Left, Top, Width and Height are used as they stand when they lie on a screen.
        EXPECT_EQ(rect.left, 40);
        EXPECT_EQ(rect.top, 30);
        EXPECT_EQ(rect.right - rect.left, 500);
        EXPECT_EQ(rect.bottom - rect.top, 320);
        // Moved by the user: the new place is what the next start finds.
        SetWindowPos(main, nullptr, 60, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(run.CloseAndWait(), 0);
    }
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "Left"), "60");
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "Top"), "70");
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "Width"), "500");

    // A place far off every screen, with State=2, which the window shows as maximised.
    WriteBytes(Settings(), "[form_miroValt]\r\nLeft=-6000\r\nTop=-5000\r\nWidth=500\r\nHeight=320\r\nState=2\r\n");
    ProgramRun run(exe_, "\"" + import_ + "\"", program_);
    HWND main = run.WaitForMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(IsZoomed(main));
    WINDOWPLACEMENT placement{sizeof placement};
    GetWindowPlacement(main, &placement);
    EXPECT_GT(placement.rcNormalPosition.left, -1000);  // off every screen: not used
    EXPECT_EQ(run.CloseAndWait(), 0);
    // The maximised state is written back on close.
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "State"), "2");
}

// The calling program's window, minimised while mirovalt runs, comes back at its end.
LRESULT CALLBACK CallerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(StartupTest, RetRestoresTheCallersWindowFoundByPartOfItsTitle) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = CallerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MvTestCaller";
    RegisterClassA(&wc);
    // The title holds the text after /RET only in another case, so the search is expected to
    // ignore case.
    HWND caller = CreateWindowA("MvTestCaller", "Program kadry - firma", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr,
                                nullptr, wc.hInstance, nullptr);
    ASSERT_NE(caller, nullptr);
    ShowWindow(caller, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(caller));

    ProgramRun run(exe_, "\"" + import_ + "\" /RETKadry", program_);
    ASSERT_NE(run.WaitForMainWindow(), nullptr);
    // The caller stays minimised for as long as mirovalt runs.
    EXPECT_TRUE(IsIconic(caller));
    EXPECT_EQ(run.CloseAndWait(), 0);
    // The caller's window belongs to this thread, so the restore takes effect only once this
    // thread handles its messages.
    PumpMessages();
    EXPECT_FALSE(IsIconic(caller));
    DestroyWindow(caller);
}

}  // namespace
}  // namespace e2e
