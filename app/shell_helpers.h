#pragma once
// Helpers of the main window that the import and print code share.
#include <windows.h>

#include <string>

namespace app {

// The program's folder, ending with a backslash.
std::string GetExeDir();

// A modal message box owned by the program's active window; the pressed button's
// identifier (IDYES = 6). Goes through framework::ShowMessageBoxRequest.
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// The first top-level window (in the system's order) whose title contains the text,
// compared upper-cased with the system's upper-casing; windows of this program are
// passed over. 0 when none.
HWND FindWindowByTitle(const std::string& text);

}  // namespace app
