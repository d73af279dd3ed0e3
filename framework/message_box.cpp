/*
 * Routes every box request through one function. A request without an owner gets the default
 * owner; an installed handler answers instead of the system, and otherwise MessageBoxA does, or,
 * without Windows, a fixed answer chosen by the button set. The observer then sees each request
 * with its answer. Handler, default owner and observer are function-local statics, and each setter
 * swaps in the new value and returns the old one.
 */
#include "framework/message_box.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace framework {
namespace {

MessageBoxHandler& Handler() {
    static MessageBoxHandler handler;
    return handler;
}

void*& DefaultOwner() {
    static void* owner = nullptr;
    return owner;
}

// find gives npos when there is no NUL, and substr(0, npos) then keeps the whole text.
std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

MessageBoxObserver& Observer() {
    static MessageBoxObserver observer;
    return observer;
}

int Answer(const MessageBoxRequest& asked) {
    MessageBoxRequest request = asked;
    if (!request.owner) request.owner = DefaultOwner();
    if (Handler()) return Handler()(request);
#ifdef _WIN32
    return MessageBoxA(static_cast<HWND>(request.owner), UpToNul(request.text).c_str(),
                       UpToNul(request.caption).c_str(), request.flags);
#else
    // The low four bits select the button set: OkCancel (0x01) answers Cancel, YesNo (0x04)
    // answers No, and anything else answers OK. Icon bits such as kIconWarning (0x30) are masked
    // away.
    switch (request.flags & 0x0F) {
        case mb::kOkCancel: return mb::kIdCancel;
        case mb::kYesNo: return mb::kIdNo;
        default: return mb::kIdOk;
    }
#endif
}

}  // namespace

int ShowMessageBoxRequest(const MessageBoxRequest& request) {
    const int answer = Answer(request);
    if (Observer()) Observer()(request, answer);
    return answer;
}

MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}

void* SetDefaultMessageBoxOwner(void* owner) { return std::exchange(DefaultOwner(), owner); }

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

}  // namespace framework
