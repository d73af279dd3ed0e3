/*
 * Maps each window of the program to its TWinControl and routes every message through that object.
 * Windows of own classes attach themselves at WM_NCCREATE in OwnWindowProc; system-class children
 * are attached after creation and subclassed with SubclassProc. Both procedures run Dispatch: the
 * control's WndProc, then the notification handed to the child it concerns, then a relayout on
 * WM_SIZE, with the default handling when nothing handled the message. Parent and child links are
 * kept both ways and drive Realign, which places aligned children in screen pixels scaled from
 * 96-dpi design values.
 */
#include "framework/win_control.h"

#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

#include "framework/application.h"
#include "framework/exceptions.h"
#include "framework/form.h"
#include "framework/win_handles.h"

namespace framework {
namespace {

// The controls of this program by window. A map in this process, not window properties:
// every message looks its control up, and a property is a round trip to the window
// server under Wine.
std::unordered_map<HWND, TWinControl*>& Controls() {
    // Entries are added only by Attach and removed only by Detach; FromHandle is the one reader.
    static std::unordered_map<HWND, TWinControl*> controls;
    return controls;
}
// Each child window gets the next number as its control ID; numbers are never reused.
// WM_MEASUREITEM finds its child by this ID.
UINT_PTR nextControlId = 100;  // above IDOK and IDCANCEL, which IsDialogMessage sends

int ScreenDpi() {
    // Measured once per process from the screen DC; 96 is used when no DC can be had or the value
    // is not positive.
    static const int dpi = [] {
        ScopedGetDC dc(nullptr);
        const int value = dc.Get() ? GetDeviceCaps(dc.Get(), LOGPIXELSY) : 96;
        return value > 0 ? value : 96;
    }();
    return dpi;
}

// The child window a notification to a parent is about.
HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    // Returns null for any message that is not a child's notification, and for menu items, which
    // have no child window. WM_MEASUREITEM carries no window handle, so the child is found by its
    // control ID.
    switch (message) {
        case WM_COMMAND:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLOREDIT:
            return reinterpret_cast<HWND>(lParam);
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            return item->CtlType == ODT_MENU ? nullptr : item->hwndItem;
        }
        case WM_MEASUREITEM: {
            const auto* item = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
            return item->CtlType == ODT_MENU ? nullptr : GetDlgItem(parent, static_cast<int>(item->CtlID));
        }
        case WM_NOTIFY:
            return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        default:
            (void)wParam;
            return nullptr;
    }
}

}  // namespace

TWinControl::TWinControl(TComponent* owner, TWinControl* parent) : TComponent(owner), parent_(parent) {
    // The parent keeps its children in construction order, which is the order Realign places them
    // in.
    if (parent_) parent_->children_.push_back(this);
}

TWinControl::~TWinControl() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children outlive the parent link; they only lose it and are not destroyed here.
    for (TWinControl* child : children_) child->parent_ = nullptr;
    if (handle_) {
        HWND window = handle_;
        // Detaching before DestroyWindow means the messages sent during destruction find no
        // control, so no handler runs on an object being destroyed; a subclassed window gets its
        // own procedure back first.
        Detach();
        DestroyWindow(window);
    }
}

TForm* TWinControl::ParentForm() {
    // The search starts with the control itself, so a form returns itself.
    for (TWinControl* control = this; control; control = control->parent_)
        if (auto* form = dynamic_cast<TForm*>(control)) return form;
    return nullptr;
}

TWinControl* TWinControl::FromHandle(HWND window) {
    if (!window) return nullptr;
    const auto found = Controls().find(window);
    return found == Controls().end() ? nullptr : found->second;
}

// MulDiv rounds: at 120 dpi, Scale(10) is 10 * 120 / 96 = 12.5, giving 13.
int TWinControl::Scale(int designPixels) { return MulDiv(designPixels, ScreenDpi(), 96); }

void TWinControl::RegisterOwnClass(const char* className, UINT classStyle, HBRUSH background) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    // A class is registered once per process; later calls with the same name return here.
    if (GetClassInfoExA(instance, className, &existing)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = classStyle;
    wc.lpfnWndProc = OwnWindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    wc.hIcon = LoadIconA(instance, "MAINICON");
    if (!RegisterClassExA(&wc)) throw Exception(std::string("Nie można zarejestrować klasy okna ") + className);
}

void TWinControl::CreateOwnWindow(const char* className, const std::string& caption, DWORD style, DWORD exStyle,
                                  HWND parentWindow) {
    // this travels in the create parameters; OwnWindowProc reads it at WM_NCCREATE, and messages
    // before that go to DefWindowProcA.
    HWND window = CreateWindowExA(exStyle, className, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, parentWindow, nullptr, GetModuleHandleA(nullptr), this);
    if (!window) throw Exception(std::string("Nie można utworzyć okna ") + className);
}

void TWinControl::CreateChild(const char* className, const std::string& caption, DWORD style, DWORD exStyle) {
    HWND parentWindow = parent_ ? parent_->Handle() : nullptr;
    // Created with zero size; SetBounds or Realign positions it later.
    HWND window = CreateWindowExA(exStyle, className, caption.c_str(), style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, parentWindow,
                                  reinterpret_cast<HMENU>(nextControlId++), GetModuleHandleA(nullptr), this);
    if (!window) throw Exception(std::string("Nie można utworzyć okna ") + className);
    // A window of an own class was attached in OwnWindowProc during CreateWindowExA. Messages a
    // system class receives while being created do not reach this control.
    if (!handle_) {  // a system class: it did not attach itself while being created
        Attach(window);
        originalProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWinControl::SubclassProc)));
    }
    ApplyFont();
}

void TWinControl::Attach(HWND window) {
    handle_ = window;
    // Overwrites any earlier entry for the same handle.
    Controls()[window] = this;
}

void TWinControl::Detach() {
    if (!handle_) return;
    Controls().erase(handle_);
    // Putting the original procedure back stops routing the window through SubclassProc.
    if (originalProc_) SetWindowLongPtrA(handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc_));
    originalProc_ = nullptr;
    handle_ = nullptr;
}

void TWinControl::ApplyFont() {
    TForm* form = ParentForm();
    // The form itself is skipped; FALSE asks the control not to redraw now.
    if (form && form != this && form->Font()) SendMessageA(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form->Font()), FALSE);
}

LRESULT CALLBACK TWinControl::OwnWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        if (control) control->Attach(window);
    }
    TWinControl* control = FromHandle(window);
    if (!control) return DefWindowProcA(window, message, wParam, lParam);
    LRESULT result = 0;
    bool handled = false;
    try {
        // An exception is shown by HandleEventException and the message then gets its default
        // handling, as if unhandled.
        handled = control->Dispatch(message, wParam, lParam, result);
    } catch (...) {
        HandleEventException();
        handled = false;
    }
    // WM_NCDESTROY is the last message a window gets; the control still sees it, then leaves the
    // map.
    if (message == WM_NCDESTROY) control->Detach();
    return handled ? result : DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK TWinControl::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TWinControl* control = FromHandle(window);
    if (!control || !control->originalProc_) return DefWindowProcA(window, message, wParam, lParam);
    // Saved because Detach clears originalProc_ before the final forwarding below.
    const WNDPROC original = control->originalProc_;
    if (message == WM_NCDESTROY) {
        // Here WM_NCDESTROY is not dispatched to the control; the original procedure receives it
        // after the detach.
        control->Detach();
        return CallWindowProcA(original, window, message, wParam, lParam);
    }
    LRESULT result = 0;
    bool handled = false;
    try {
        handled = control->Dispatch(message, wParam, lParam, result);
    } catch (...) {
        HandleEventException();
        handled = false;
    }
    return handled ? result : CallWindowProcA(original, window, message, wParam, lParam);
}

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    // Derived WndProc overrides call this to let the system class or DefWindowProcA do their usual
    // work.
    if (originalProc_) return CallWindowProcA(originalProc_, handle_, message, wParam, lParam);
    return DefWindowProcA(handle_, message, wParam, lParam);
}

bool TWinControl::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (WndProc(message, wParam, lParam, result)) return true;
    if (ReflectNotification(message, wParam, lParam, result)) return true;
    // Relayout only when neither the control nor a child handled WM_SIZE; false still lets the
    // default handling run.
    if (message == WM_SIZE) Realign();
    return false;
}

bool TWinControl::ReflectNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = NotifyingChild(handle_, message, wParam, lParam);
    TWinControl* control = FromHandle(child);
    // A message naming the control's own window, or a window with no control, is not reflected.
    if (!control || control == this) return false;
    return control->Notification(message, wParam, lParam, result);
}

bool TWinControl::WndProc(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
bool TWinControl::Notification(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void TWinControl::SetBounds(int left, int top, int width, int height) {
    // Bounds are stored unscaled, in design pixels; an aligned control's position is decided by
    // the parent's Realign instead.
    designBounds_ = RECT{left, top, left + width, top + height};
    if (align_ != TAlign::alNone && parent_) {
        parent_->Realign();
        return;
    }
    if (handle_)
        SetWindowPos(handle_, nullptr, Scale(left), Scale(top), Scale(width), Scale(height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->Realign();
}

void TWinControl::Realign() {
    if (!handle_) return;
    RECT area{};
    GetClientRect(handle_, &area);
    for (TWinControl* child : children_) {
        if (child->align_ != TAlign::alBottom || !child->handle_) continue;
        // Bottom children stack upward from the bottom edge, each clipped to the height left.
        // Example: client height 300 at 96 dpi, two 40-pixel children: the first takes 260 to 300,
        // the second 220 to 260.
        const int height = std::min<int>(child->AlignedHeight(), area.bottom - area.top);
        area.bottom -= height;
        SetWindowPos(child->handle_, nullptr, area.left, area.bottom, area.right - area.left, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (TWinControl* child : children_) {
        if (child->align_ != TAlign::alRight || !child->handle_) continue;
        // The width is not clipped; only the remaining area's right edge stops at its left edge.
        const int width = Scale(child->designBounds_.right - child->designBounds_.left);
        area.right = std::max(area.left, area.right - width);
        SetWindowPos(child->handle_, nullptr, area.right, area.top, width, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (TWinControl* child : children_) {
        if (child->align_ != TAlign::alClient || !child->handle_) continue;
        // Every client-aligned child gets the same remaining rectangle.
        SetWindowPos(child->handle_, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

int TWinControl::AlignedHeight() { return Scale(designBounds_.bottom - designBounds_.top); }

bool TWinControl::Visible() const {
    return handle_ && (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void TWinControl::SetVisible(bool visible) {
    // SW_SHOWNA shows the window without activating it.
    if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

bool TWinControl::Enabled() const { return handle_ && IsWindowEnabled(handle_); }

void TWinControl::SetEnabled(bool enabled) {
    if (handle_) EnableWindow(handle_, enabled ? TRUE : FALSE);
}

std::string TWinControl::Caption() const {
    if (!handle_) return std::string();
    // One extra byte for the terminating NUL; the string is then cut to the length actually
    // copied, which may be shorter.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(handle_)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(handle_, text.data(), static_cast<int>(text.size()))));
    return text;
}

void TWinControl::SetCaption(const std::string& caption) {
    if (handle_) SetWindowTextA(handle_, caption.c_str());
}

void TWinControl::SetFocus() {
    if (handle_) ::SetFocus(handle_);
}

void TWinControl::Invalidate() {
    if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::Repaint() {
    if (handle_) UpdateWindow(handle_);
}

}  // namespace framework
