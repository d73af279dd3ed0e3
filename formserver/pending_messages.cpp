#include "formserver/link_state.h"
#include "framework/message_pump.h"

namespace formserver {

// Stops at a quit message and leaves it for the program's message loop rather than
// swallowing it.
void ProcessPendingMessages() {
    framework::MessagePump pump;
    while (pump.DispatchOne()) {
    }
}

}  // namespace formserver
