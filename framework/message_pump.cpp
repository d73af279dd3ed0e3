/*
 * Drains this thread's queue outside the main loop while holding back a quit message.
 * KeepOrDispatch records the quit's exit code instead of dispatching it. The destructor posts the
 * quit again unless TakeQuit handed it over. Every other message goes through
 * DispatchQueuedMessage.
 */
#include "framework/message_pump.h"

#include "framework/form.h"
#include "framework/win_control.h"

namespace framework {

void DispatchQueuedMessage(MSG& msg) {
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    // Only windows whose root is a framework form get dialog keyboard handling; when
    // IsDialogMessageA handles the message, it must not be translated and dispatched again.
    if (root && dynamic_cast<TForm*>(TWinControl::FromHandle(root)) && IsDialogMessageA(root, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

MessagePump::~MessagePump() {
    if (quitTaken_) PostQuitMessage(exitCode_);
}

bool MessagePump::KeepOrDispatch(MSG& msg) {
    if (msg.message == WM_QUIT) {
        quitTaken_ = true;
        exitCode_ = static_cast<int>(msg.wParam);
        return false;
    }
    DispatchQueuedMessage(msg);
    return true;
}

bool MessagePump::DispatchOne() {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
    return KeepOrDispatch(msg);
}

void MessagePump::DispatchWaiting() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) KeepOrDispatch(msg);
}

void MessagePump::WaitForMessage(DWORD milliseconds) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds, QS_ALLINPUT);
}

int MessagePump::TakeQuit() {
    quitTaken_ = false;
    return exitCode_;
}

}  // namespace framework
