#pragma once
// Process-wide state of the form-server link, private to formserver/.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formserver/link.h"
#include "framework/string_list.h"

namespace formserver::detail {

constexpr UINT kRequestMessage = WM_USER + 9;  // 1033
constexpr const char* kClassFormularze = "Tformularze_ZOV";
constexpr const char* kClassPagehost = "Tpagehost_ZOV";

struct LinkState {
    HWND serverWindow = nullptr;
    int32_t variantFlags = 0;
    std::string serverExe = "pagezov.exe";
    const char* windowClass = kClassFormularze;
    int busyCount = 0;
    int savedCursor = 0;
    unsigned startTimeoutMs = 30000;
    unsigned launchWaitPasses = 0;  // looks for a launched server's window, for tests
    // Open-forms list and payload list: exist from InitFormServerLink to the shutdown.
    std::unique_ptr<std::vector<ServerForm>> openForms;
    std::unique_ptr<framework::TStringList> payloadLines;
};

LinkState& State();

// If the stored server window is gone, looks it up again by the class in use.
void CheckServerWindow();

// One request to the stored server window; the server's answer.
LRESULT SendRequest(WPARAM wParam, LPARAM lParam);

inline LPARAM MakeParam(uint32_t low, uint32_t high) {
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low & 0xFFFF, high & 0xFFFF)));
}

// A busy section of the link (BeginBusyCursor / EndBusyCursor).
class BusySection {
public:
    BusySection() { BeginBusyCursor(); }
    ~BusySection() { EndBusyCursor(); }
    BusySection(const BusySection&) = delete;
    BusySection& operator=(const BusySection&) = delete;
};

// The owner window disabled for the length of a wait.
class DisabledWindow {
public:
    explicit DisabledWindow(HWND window) : window_(window) {
        if (window_) EnableWindow(window_, FALSE);
    }
    ~DisabledWindow() {
        if (window_) EnableWindow(window_, TRUE);
    }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;
private:
    HWND window_;
};

// Keeps a quit message that a wait takes from the queue and posts it again when the
// wait is over, so that the program's own message loop still ends.
class QuitKeeper {
public:
    QuitKeeper() = default;
    ~QuitKeeper() {
        if (taken_) PostQuitMessage(exitCode_);
    }
    QuitKeeper(const QuitKeeper&) = delete;
    QuitKeeper& operator=(const QuitKeeper&) = delete;
    // Dispatches the message, or keeps it when it is the quit message.
    void Handle(const MSG& msg);
private:
    bool taken_ = false;
    int exitCode_ = 0;
};

}  // namespace formserver::detail
