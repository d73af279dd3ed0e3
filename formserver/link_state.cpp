/*
 * Keeps the link's single LinkState in a function-local static, along with two helpers that use
 * it: one looks up the server window again by its class, the other sends one request message to
 * it. The remaining functions read or set that state for tests.
 */
#include "formserver/link_state.h"

#include "formserver/link_testing.h"

namespace formserver {
namespace detail {

LinkState& State() {
    static LinkState state;
    return state;
}

void CheckServerWindow() {
    LinkState& state = State();
    // IsWindow is also false for a null handle, so a window that was never found is looked up
    // again too.
    if (!IsWindow(state.serverWindow)) state.serverWindow = FindWindowA(state.windowClass, nullptr);
}

LRESULT SendRequest(Request code, LPARAM lParam, uint8_t flags) {
    // The code fills the low byte and the flags the next byte: request 6 with flags 1 gives wParam
    // 262.
    return SendMessageA(State().serverWindow, kRequestMessage, protocol::RequestWord(code, flags), lParam);
}

}  // namespace detail

void SetServerStartTimeout(unsigned milliseconds) { detail::State().startTimeoutMs = milliseconds; }
unsigned ServerStartTimeout() { return detail::State().startTimeoutMs; }
unsigned LaunchWaitPasses() { return detail::State().launchWaitPasses; }
HWND ServerWindow() { return detail::State().serverWindow; }
void ForgetServerWindow() { detail::State().serverWindow = nullptr; }
std::string ServerWindowClass() { return detail::State().windowClass; }
int32_t ServerVariantFlags() { return detail::State().variantFlags; }
std::string ServerExecutableName() { return detail::State().serverExe; }
int BusyCursorDepth() { return framework::BusyCursorDepth(); }

}  // namespace formserver
