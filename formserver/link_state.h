#pragma once
// Process-wide state of the form-server link, private to formserver/.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "formserver/link.h"
#include "formserver/protocol.h"
#include "framework/screen.h"
#include "framework/string_list.h"

namespace formserver::detail {

using protocol::Request;

constexpr UINT kRequestMessage = protocol::kRequestMessage;
constexpr const char* kClassFormularze = "Tformularze_ZOV";
constexpr const char* kClassPagehost = "Tpagehost_ZOV";

struct LinkState {
    HWND serverWindow = nullptr;
    int32_t variantFlags = 0;
    std::string serverExe = "pagezov.exe";
    const char* windowClass = kClassFormularze;
    unsigned startTimeoutMs = 30000;
    unsigned launchWaitPasses = 0;  // looks for a launched server's window, for tests
    // Open-forms list and payload list: exist from InitFormServerLink to the shutdown.
    std::unique_ptr<std::vector<ServerForm>> openForms;
    std::unique_ptr<framework::TStringList> payloadLines;
};

LinkState& State();

// If the stored server window is gone, looks it up again by the class in use.
void CheckServerWindow();

// One request to the stored server window (the flags byte beside the code); the
// server's answer.
LRESULT SendRequest(Request code, LPARAM lParam, uint8_t flags = 0);

inline LPARAM MakeParam(uint32_t low, uint32_t high) {
    return static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(low & 0xFFFF, high & 0xFFFF)));
}

// A busy section of the link (BeginBusyCursor / EndBusyCursor).
using BusySection = framework::BusyCursor;

}  // namespace formserver::detail
