#pragma once
// Shared pieces of the link tests under Wine: win.ini's server directory set for the
// length of a test, the current directory, an owner window, actions run from the
// message loop while the link waits, and the server processes ended after each test.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "formserver/link.h"
#include "formserver/link_testing.h"
#include "framework/terminate_procs.h"
#include "refserver/testing/server_folder.h"

namespace formserver::testing {

using refserver::testing::LogEntry;
using refserver::testing::ServerFolder;

// Sets [formularze] katalog in win.ini and puts the previous value back.
class ScopedServerDirectory {
public:
    explicit ScopedServerDirectory(const char* value) {
        char old[1024];
        had_ = GetPrivateProfileStringA("formularze", "katalog", "\x01", old, sizeof old, "win.ini") > 0 &&
               old[0] != '\x01';
        old_ = old;
        WritePrivateProfileStringA("formularze", "katalog", value, "win.ini");
    }
    ~ScopedServerDirectory() {
        WritePrivateProfileStringA("formularze", "katalog", had_ ? old_.c_str() : nullptr, "win.ini");
    }
private:
    bool had_;
    std::string old_;
};

class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& folder) {
        char old[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, old);
        old_ = old;
        SetCurrentDirectoryA(folder.c_str());
    }
    ~ScopedCurrentDirectory() { SetCurrentDirectoryA(old_.c_str()); }
private:
    std::string old_;
};

// A top-level window of the test, standing for the program's main window.
class OwnerWindow {
public:
    OwnerWindow() {
        WNDCLASSA cls{};
        cls.lpfnWndProc = DefWindowProcA;
        cls.hInstance = GetModuleHandleA(nullptr);
        cls.lpszClassName = "TLinkTestOwner";
        RegisterClassA(&cls);
        window_ = CreateWindowExA(0, cls.lpszClassName, "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, cls.hInstance, nullptr);
    }
    ~OwnerWindow() { DestroyWindow(window_); }
    HWND Get() const { return window_; }
private:
    HWND window_;
};

// Runs an action once, from this thread's message loop, after the given time.
inline void RunLater(unsigned milliseconds, std::function<void()> action) {
    static std::map<UINT_PTR, std::function<void()>> actions;
    UINT_PTR id = SetTimer(nullptr, 0, milliseconds, [](HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        auto found = actions.find(timer);
        if (found == actions.end()) return;
        auto run = std::move(found->second);
        actions.erase(found);
        run();
    });
    actions[id] = std::move(action);
}

// Waits, dispatching this thread's messages, until the condition holds; false when it
// did not within the bound.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 20000) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() >= deadline) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return true;
}

// Starts the link without a server (and with default settings) and leaves it so.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test ends the servers it started; one still here is another program's,
        // which would answer in place of ours and is not ours to end.
        const HWND other = refserver::testing::AnyServerWindow();
        ASSERT_EQ(other, nullptr) << "a form server of another program is running ("
                                  << refserver::testing::WindowOwner(other) << ")";
        SelectServerVariant(0);
        ForgetServerWindow();
        SetServerStartTimeout(20000);
    }
    void TearDown() override {
        ForgetServerWindow();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
};

// A running reference server of the given version, found by the link through win.ini.
class ServerTest : public LinkTest {
protected:
    void TearDown() override {
        // The shutdown against a server that is gone: the list empties, nothing is sent.
        if (folder_) {
            EXPECT_TRUE(folder_->KillServers());
        }
        framework::CallTerminateProcs();
        directory_.reset();
        folder_.reset();
        LinkTest::TearDown();
    }
    ServerFolder& Serve(int version = 6, bool log = true) {
        InitFormServerLink();
        folder_ = std::make_unique<ServerFolder>();
        folder_->Set("server", "Version", std::to_string(version));
        if (!log) folder_->Set("server", "Log", "");
        directory_ = std::make_unique<ScopedServerDirectory>(folder_->Path().c_str());
        EXPECT_NE(StartFormServer(), 0);
        return *folder_;
    }
    ServerFolder& Folder() { return *folder_; }
    std::vector<LogEntry> Log() { return folder_->Log(); }
    LogEntry Last() {
        auto log = folder_->Log();
        return log.empty() ? LogEntry{} : log.back();
    }

private:
    std::unique_ptr<ServerFolder> folder_;
    std::unique_ptr<ScopedServerDirectory> directory_;
};

inline std::vector<LogEntry> WithCode(const std::vector<LogEntry>& log, int code) {
    std::vector<LogEntry> found;
    for (const auto& entry : log)
        if (entry.code == code) found.push_back(entry);
    return found;
}

inline std::string StartLine(const ServerFolder& folder, size_t index = 0) {
    size_t seen = 0;
    for (const auto& entry : folder.RawLog())
        if (entry.raw.rfind("# start", 0) == 0 && seen++ == index) return entry.raw;
    return {};
}

}  // namespace formserver::testing
