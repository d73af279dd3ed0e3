#pragma once
// The server's visible windows: a shown form with its fields, and the page-range
// dialog of a print through the dialog.
#include <windows.h>

#include <string>

#include "refserver/printout.h"

namespace refserver {

void RegisterFormWindowClasses(HINSTANCE instance);
void RegisterPrintDialogClass(HINSTANCE instance);

// Shows the form with an edit box per field (read-only with show flag 64); closing it
// keeps the edited values and marks the form modified when one changed.
HWND OpenFormWindow(int32_t form, const std::string& caption, int32_t showFlags);

// The page-range dialog; when answered it calls FinishDialogPrint.
HWND OpenPrintDialog(int32_t form, const PrintJob& job);
void FinishDialogPrint(int32_t form, bool print, unsigned firstPage, unsigned lastPage, const PrintJob& job);

// Lets Tab move between the fields of the server's windows.
bool HandleDialogMessage(MSG& msg);

}  // namespace refserver
