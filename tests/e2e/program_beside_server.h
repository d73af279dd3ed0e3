#pragma once
// The fixture the whole-program tests share: the program installed beside the reference
// server (as pagealt.exe, which a server beside the program is started as), an import
// folder elsewhere, and the run started last, ended before the server's folder goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "refserver/testing/server_folder.h"
#include "tests/e2e/support/program_run.h"

namespace e2e {

class ProgramBesideServerTest : public ::testing::Test {
protected:
    explicit ProgramBesideServerTest(const std::string& folderPrefix) : folder_(folderPrefix) {
        server_ = std::make_unique<refserver::testing::ServerFolder>(std::vector<std::string>{"pagealt.exe"});
        exe_ = InstallProgram(server_->Path());
        import_ = folder_.Folder("import");
    }
    ~ProgramBesideServerTest() override {
        run_.reset();
        server_.reset();
    }
    void SetUp() override {
        // A server still here is another program's: ours would talk to it instead.
        const HWND other = refserver::testing::AnyServerWindow();
        ASSERT_EQ(other, nullptr) << "a form server of another program is running ("
                                  << refserver::testing::WindowOwner(other) << ")";
    }
    void TearDown() override {
        run_.reset();
        EXPECT_TRUE(server_->KillServers()) << "a server started by this test did not end";
    }

    // Starts the program with the arguments (quoted as needed) in the server's folder.
    ProgramRun& Launch(const std::string& arguments) {
        run_ = std::make_unique<ProgramRun>(exe_, arguments, server_->Path());
        return *run_;
    }

    // The steps of a user on the program's main window.
    HWND Main() {
        HWND main = run_->WaitForMainWindow();
        EXPECT_NE(main, nullptr);
        return main;
    }
    HWND List() { return FindChild(run_->MainWindow(), "ListBox", nullptr); }
    void Click(const char* caption) {
        HWND button = FindChild(run_->MainWindow(), "Button", caption);
        ASSERT_NE(button, nullptr) << caption;
        PostMessageA(button, BM_CLICK, 0, 0);
    }
    // Makes entry the only selected one and the current one.
    void Select(int entry) {
        SendMessageA(List(), LB_SETSEL, FALSE, -1);
        SendMessageA(List(), LB_SETSEL, TRUE, entry);
        SendMessageA(List(), LB_SETCARETINDEX, entry, FALSE);
    }

    TempFolder folder_;
    std::unique_ptr<refserver::testing::ServerFolder> server_;
    std::string exe_, import_;
    std::unique_ptr<ProgramRun> run_;
};

}  // namespace e2e
