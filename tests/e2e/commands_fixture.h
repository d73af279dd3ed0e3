#pragma once
// The program installed beside the reference server, an import folder elsewhere, and
// the steps of a user: start, select, click, wait until the command has ended.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "refserver/testing/server_folder.h"
#include "tests/e2e/program_beside_server.h"
#include "tests/e2e/support/message_boxes.h"
#include "tests/e2e/support/print_requests.h"
#include "tests/e2e/support/program_run.h"

namespace e2e {

using refserver::testing::ServerFolder;

// The program beside the reference server, its print dialog answered after 20 ms.
class CommandsTest : public ProgramBesideServerTest {
protected:
    CommandsTest() : ProgramBesideServerTest("mvcmd") { server_->Set("script", "PrintDialogDelay", "20"); }

    ProgramRun& Start(const std::string& options = {}) {
        return Launch("\"" + import_ + "\"" + (options.empty() ? "" : " " + options));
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
};

}  // namespace e2e
