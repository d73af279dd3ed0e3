// The two requests that wait for the server while the program's messages keep being
// dispatched: the modal show and the print through the server's dialog.
#include <exception>
#include <optional>
#include <string>

#include "formserver/link_state.h"
#include "formserver/payload.h"
#include "framework/message_pump.h"
#include "framework/win_handles.h"

namespace formserver {
namespace {

using detail::MakeParam;
using detail::Request;
using detail::SendRequest;
using detail::State;
using framework::MessagePump;

constexpr DWORD kShowCheckMs = 50;

// Whether the server still shows the form in window W: up to version 5 the window
// itself tells, later servers answer request 18.
bool StillShown(uint16_t window, int32_t version) {
    if (version <= 5) return IsWindow(reinterpret_cast<HWND>(static_cast<UINT_PTR>(window)));
    return SendRequest(Request::kShowPoll, static_cast<LPARAM>(window)) != 0;
}

// Checks again at least every kShowCheckMs: the end of a show need not bring any
// message to this thread.
void WaitWhileShown(uint16_t window, int32_t version) {
    MessagePump pump;
    while (StillShown(window, version)) {
        MessagePump::WaitForMessage(kShowCheckMs);
        pump.DispatchWaiting();
    }
}

// Polls until the server reports the dialog print finished (true), or its window is
// gone (false).
bool PollDialogPrint(ServerForm form) {
    MessagePump pump;
    for (;;) {
        Sleep(1);
        pump.DispatchOne();
        if (SendRequest(Request::kDialogPrintPoll, static_cast<LPARAM>(form)) == 1) return true;
        if (!IsWindow(State().serverWindow)) return false;
    }
}

}  // namespace

HWND ShowServerForm(ServerForm form, const std::string& caption, HWND owner, int32_t showFlags) {
    if (!State().serverWindow || form == 0) return nullptr;
    uint16_t shown = 0;
    try {
        std::optional<detail::BusySection> busy(std::in_place);
        const uint16_t owner16 = ToServerHandle16(owner);
        const int32_t version = GetServerVersion();
        detail::LinePayload payload({caption, std::to_string(owner16), std::to_string(showFlags)}, 0);
        if (!payload.Ok()) return nullptr;
        shown = LOWORD(SendRequest(Request::kShow, MakeParam(static_cast<uint32_t>(form), payload.Get())));
        busy.reset();
        if (shown == 0) return nullptr;
        if (!(showFlags & protocol::show_flags::kNoWait)) {
            BringWindowToTop(owner);
            framework::DisabledWindow disabled(owner);
            WaitWhileShown(shown, version);
        }
        SetForegroundWindow(owner);
    } catch (const std::exception&) {
    }
    return shown ? FromServerHandle16(shown) : nullptr;
}

bool PrintServerFormWithDialog(ServerForm form, const std::string& caption, HWND owner, uint16_t& firstPage,
                               uint16_t& lastPage) {
    if (!State().serverWindow) return false;
    bool printed = false;
    try {
        std::optional<detail::BusySection> busy(std::in_place);
        const std::string ownerText = std::to_string(ToServerHandle16(owner));
        detail::LinePayload payload({ownerText, firstPage > 0 ? std::to_string(firstPage) : std::string(),
                                     lastPage > 0 ? std::to_string(lastPage) : std::string(), caption},
                                    3);
        busy.reset();
        if (!payload.Ok()) return false;
        const Request code = GetServerVersion() <= 3 ? Request::kDialogPrintUpToVersion3 : Request::kDialogPrint;
        auto answer = static_cast<DWORD>(SendRequest(code, MakeParam(static_cast<uint32_t>(form), payload.Get())));
        printed = answer != 0;
        if (printed && code == Request::kDialogPrint) {
            bool finished;
            {
                framework::DisabledWindow disabled(owner);
                finished = PollDialogPrint(form);
            }
            if (finished) answer = static_cast<DWORD>(SendRequest(Request::kPageRange, static_cast<LPARAM>(form)));
            printed = finished && answer != 0;
            SetForegroundWindow(owner);
        }
        if (printed) {
            firstPage = LOWORD(answer);
            lastPage = HIWORD(answer);
        }
    } catch (const std::exception&) {
    }
    return printed;
}

}  // namespace formserver
