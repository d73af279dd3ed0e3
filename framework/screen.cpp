/*
 * Holds the screen cursor and the nesting count of busy sections. Only crHourGlass maps to the
 * wait cursor; every other value shows the arrow.
 */
#include "framework/screen.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace framework {
namespace {
int busyDepth = 0;
int savedCursor = crDefault;
}  // namespace

void TScreen::SetCursor(int cursor) {
    if (cursor == cursor_) return;
    cursor_ = cursor;
#ifdef _WIN32
    ::SetCursor(LoadCursorA(nullptr, cursor == crHourGlass ? IDC_WAIT : IDC_ARROW));
#endif
}

TScreen& Screen() {
    static TScreen screen;
    return screen;
}

void BeginBusyCursor() {
    if (busyDepth++ == 0) {
        savedCursor = Screen().Cursor();
        Screen().SetCursor(crHourGlass);
    }
}

void EndBusyCursor() {
    // The guard keeps an unmatched end from driving the count negative, so a later begin still
    // saves the cursor and shows the hourglass.
    if (busyDepth <= 0) return;
    if (--busyDepth == 0) Screen().SetCursor(savedCursor);
}

int BusyCursorDepth() { return busyDepth; }

}  // namespace framework
