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
    StartupTest() : program_(folder_.Folder("prog")), import_(folder_.Folder("import")) { exe_ = InstallProgram(program_); }

    std::string Settings() const { return program_ + "mirovalt.ini"; }

    void WriteTwoFiles() {
        WriteTextFile(import_ + "1a.dta", ImportFileText({{"PIT-11", "Jan Kowalski", {"P1=1"}},
                                                          {"", "bez symbolu", {}},
                                                          {"PIT-4R", "", {"P2=2"}}}));
        WriteTextFile(import_ + "1b.dta", ImportFileText({{"ZUS", "Żółta firma", {}}}));
        WriteTextFile(import_ + "2c.dta", ImportFileText({{"X", "not listed", {}}}));
    }

    HWND Button(HWND main, const char* caption) { return FindChild(main, "Button", caption); }
    HWND List(HWND main) { return FindChild(main, "ListBox", nullptr); }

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
    EXPECT_FALSE(IsWindowVisible(Button(main, "&Katalog")));  // started with an argument
    HWND saveBox = Button(main, "Zapisz\r\nzmiany");
    ASSERT_NE(saveBox, nullptr);
    EXPECT_EQ(SendMessageA(saveBox, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(IsWindowEnabled(main));

    RECT shown{};
    GetWindowRect(main, &shown);
    ASSERT_EQ(run.CloseAndWait(), 0);

    EXPECT_TRUE(DirectoryExists(program_ + "MvArchiwum"));
    EXPECT_EQ(ReadIniValue(Settings(), "param", "katArch"), program_ + "MvArchiwum\\");
    EXPECT_EQ(ReadIniValue(Settings(), "param", "SaveModified"), "<none>");  // never changed
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "Width"), std::to_string(shown.right - shown.left));
    EXPECT_EQ(ReadIniValue(Settings(), "form_miroValt", "Height"), std::to_string(shown.bottom - shown.top));
    EXPECT_NE(ReadIniValue(Settings(), "form_miroValt", "Left"), "<none>");
}

}  // namespace
}  // namespace e2e
