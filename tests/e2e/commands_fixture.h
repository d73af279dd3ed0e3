#pragma once
// The program installed beside the reference server, an import folder elsewhere, and
// the steps of a user: start, select, click, wait until the command has ended.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "refserver/testing/server_folder.h"
#include "tests/e2e/support/message_boxes.h"
#include "tests/e2e/support/print_requests.h"
#include "tests/e2e/support/program_run.h"

namespace e2e {

using refserver::testing::ServerFolder;

// The program installed beside the reference server (as pagealt.exe, which a server
// beside the program is started as), an import folder elsewhere.
class CommandsTest : public ::testing::Test {
protected:
    CommandsTest() {
        server_ = std::make_unique<ServerFolder>(std::vector<std::string>{"pagealt.exe"});
        exe_ = InstallProgram(server_->Path());
        import_ = folder_.Folder("import");
        server_->Set("script", "PrintDialogDelay", "20");
    }
    ~CommandsTest() override {
        run_.reset();
        server_.reset();
    }

    ProgramRun& Start(const std::string& options = {}) {
        run_ = std::make_unique<ProgramRun>(exe_, "\"" + import_ + "\"" + (options.empty() ? "" : " " + options),
                                            server_->Path());
        return *run_;
    }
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
    bool WaitForCode(int code, int count, DWORD timeoutMs = 20000) {
        return WaitUntil([&] { return CountCode(server_->Log(), code) >= count; }, timeoutMs);
    }
    // The command has ended when the window is usable again and no box is open.
    bool WaitUntilIdle() {
        return WaitUntil(
            [&] {
                DWORD_PTR answer = 0;
                return IsWindowEnabled(run_->MainWindow()) && !FindMessageBox(run_->ProcessId()) &&
                       SendMessageTimeoutA(run_->MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 1000, &answer);
            },
            20000);
    }
    std::string Archive(const std::string& name) { return server_->Path() + "MvArchiwum\\" + name; }
    std::string Status() { return WindowText(FindChild(run_->MainWindow(), "msctls_statusbar32", nullptr)); }
    bool OwnedByTheMainWindow(HWND box) {
        HWND owner = GetWindow(box, GW_OWNER);
        char title[256] = {};
        GetWindowTextA(owner, title, sizeof title);
        return owner && std::string(title) == kMainTitle;
    }

    TempFolder folder_{"mvcmd"};
    std::unique_ptr<ServerFolder> server_;
    std::string exe_, import_;
    std::unique_ptr<ProgramRun> run_;
};

}  // namespace e2e
