#include "formserver/link_state.h"
#include "framework/screen.h"

namespace formserver {

void BeginBusyCursor() {
    auto& state = detail::State();
    if (state.busyCount == 0) {
        state.savedCursor = framework::Screen().Cursor();
        framework::Screen().SetCursor(framework::crHourGlass);
    }
    ++state.busyCount;
}

void EndBusyCursor() {
    auto& state = detail::State();
    if (state.busyCount <= 0) return;
    if (--state.busyCount == 0) framework::Screen().SetCursor(state.savedCursor);
}

}  // namespace formserver
