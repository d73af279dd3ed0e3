#pragma once
// Taking messages from this thread's queue outside the application's own loop: while the
// program waits (for the form server, for a print) its windows and timers keep running.
//
// The quit rule, for every such wait: a quit message taken while waiting is not acted on
// there. The pump keeps it and posts it again when it ends, so that the program's own
// message loop still ends on it; meanwhile it is out of the queue, so that it cannot end
// every pause of the wait at once and make the wait spin. Only the application's loop
// takes a quit over (TakeQuit), because it is the loop that ends on it.
#include <windows.h>

namespace framework {

// Hands a message taken from the queue to its window; Tab, arrows and the underlined
// letters of the controls work on every form of the program.
void DispatchQueuedMessage(MSG& msg);

class MessagePump {
public:
    MessagePump() = default;
    ~MessagePump();
    MessagePump(const MessagePump&) = delete;
    MessagePump& operator=(const MessagePump&) = delete;

    // Takes one waiting message and dispatches it, or keeps it when it is the quit
    // message. False when no message was waiting or the one taken was the quit message.
    bool DispatchOne();
    // Dispatches every waiting message; a quit message among them is kept.
    void DispatchWaiting();
    // Sleeps until a message arrives or the time has passed.
    static void WaitForMessage(DWORD milliseconds);

    bool QuitTaken() const { return quitTaken_; }
    // Hands the kept quit message over to a caller that acts on it: it is then not
    // posted again. Its exit code.
    int TakeQuit();

private:
    // Keeps the message when it is the quit message; otherwise dispatches it.
    bool KeepOrDispatch(MSG& msg);

    bool quitTaken_ = false;
    int exitCode_ = 0;
};

}  // namespace framework
