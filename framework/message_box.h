#pragma once
// Every question and message of the program goes through this one service, so that
// in-process tests can answer the boxes by script. The shipped program shows the real
// system boxes (MessageBoxA); a build without Windows answers with the safe button
// (Cancel, No) unless a script is installed.
#include <functional>
#include <string>

namespace framework {

// The MessageBox flag and answer values the program uses.
namespace mb {
constexpr unsigned kOk = 0x00, kOkCancel = 0x01, kYesNo = 0x04;
constexpr unsigned kIconError = 0x10, kIconQuestion = 0x20, kIconWarning = 0x30, kIconInformation = 0x40;
constexpr int kIdOk = 1, kIdCancel = 2, kIdYes = 6, kIdNo = 7;
}  // namespace mb

struct MessageBoxRequest {
    std::string text;     // Windows-1250; shown up to its first NUL
    std::string caption;  // likewise
    unsigned flags = 0;
    void* owner = nullptr;  // HWND of the owner window, or none
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a modal box and returns the pressed button's identifier. A request that names
// no owner is owned by the default owner, when one is set.
int ShowMessageBoxRequest(const MessageBoxRequest& request);

// The window that owns the boxes whose callers name none (code that knows no window,
// such as the INI engine); returns the previous one.
void* SetDefaultMessageBoxOwner(void* owner);

// Installs a handler that answers instead of the system (tests); returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Called after every box with the request and the answer, whoever answered it (the
// run log); returns the previous observer.
using MessageBoxObserver = std::function<void(const MessageBoxRequest&, int answer)>;
MessageBoxObserver SetMessageBoxObserver(MessageBoxObserver observer);

// Installs a handler for the lifetime of the object.
class ScopedMessageBoxHandler {
public:
    explicit ScopedMessageBoxHandler(MessageBoxHandler handler)
        : previous_(SetMessageBoxHandler(std::move(handler))) {}
    ~ScopedMessageBoxHandler() { SetMessageBoxHandler(std::move(previous_)); }
    ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
    ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;
private:
    MessageBoxHandler previous_;
};

}  // namespace framework
