#pragma once
// The message boxes of another process, found and answered from outside as a user
// would: the dialog of class #32770 owned by that process, its text and caption, and a
// click on one of its buttons.
#include <windows.h>

#include <string>

namespace e2e {

struct MessageBoxSeen {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    explicit operator bool() const { return window != nullptr; }
};

// The first visible message box of the process; an empty result when there is none.
MessageBoxSeen FindMessageBox(DWORD processId);
// Waits for one (dispatching this thread's messages); empty on timeout.
MessageBoxSeen WaitForMessageBox(DWORD processId, DWORD timeoutMs = 20000);
// Clicks the box's button with that identifier (IDOK, IDYES, IDNO); false when the box
// has no such button.
bool PressButton(HWND box, int buttonId);

// A window's text read as UTF-16 and converted to the ANSI code page (Windows-1250).
std::string WindowText(HWND window);

}  // namespace e2e
