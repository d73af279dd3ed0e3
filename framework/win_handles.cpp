/*
 * Scope guards over a window: one disables it and afterwards restores both its enabled state and
 * the focus it held, the other suspends redrawing and repaints once at the end.
 */
#include "framework/win_handles.h"

namespace framework {

DisabledWindow::DisabledWindow(HWND window) : window_(window), focus_(nullptr), wasEnabled_(false) {
    if (!window_) return;
    HWND focus = GetFocus();
    if (focus && (focus == window_ || IsChild(window_, focus))) focus_ = focus;
    // EnableWindow returns nonzero when the window was already disabled, so a window disabled
    // before is left disabled by the destructor.
    wasEnabled_ = !EnableWindow(window_, FALSE);
}

DisabledWindow::~DisabledWindow() {
    if (!window_ || !wasEnabled_) return;
    EnableWindow(window_, TRUE);
    // Focus returns only to a window that still exists, and only while the re-enabled window is
    // active.
    if (focus_ && IsWindow(focus_) && GetActiveWindow() == window_) SetFocus(focus_);
}

RedrawSuspended::RedrawSuspended(HWND window) : window_(window) {
    if (window_) SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
}

RedrawSuspended::~RedrawSuspended() {
    if (!window_) return;
    SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

}  // namespace framework
