/*
 * Implements the form window. The constructor registers and creates a top-level window. WndProc
 * turns activation, sizing, closing and cursor messages into the form's behaviour and passes other
 * messages to the handlers set per message. Show, Activated and BeforeDestruction run the form's
 * events and its hooks, catching each one's exception so the others still run. CreateForm's
 * AfterConstruction and FormDeleter's BeforeDestruction bracket a form's life, so OnCreate and
 * OnDestroy run while the derived object is whole.
 */
#include "framework/form.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/screen.h"

namespace framework {

TForm::TForm(TComponent* owner, const char* className) : TWinControl(owner, nullptr) {
    // The class brush is the button-face system colour, given as its index plus one as Win32
    // requires.
    RegisterOwnClass(className, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    CreateOwnWindow(className, std::string(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, nullptr);
    SetFont("MS Sans Serif", 8);
}

TForm::~TForm() {
    // Clears the application's pointer to this form so that the pointer does not outlive the form.
    if (Application().ActiveForm() == this) Application().SetActiveForm(nullptr);
}

void TForm::SetFont(const char* face, int points) {
    LOGFONTA lf{};
    // A negative height asks for the character height in pixels: 8 points at 96 pixels per inch is
    // MulDiv(8, 96, 72) = 11, which then passes through Scale.
    lf.lfHeight = -Scale(MulDiv(points, 96, 72));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
    UniqueFont font(CreateFontIndirectA(&lf));
    // If the font cannot be created, the form keeps its current font.
    if (!font) return;
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), FALSE);
    font_ = std::move(font);
}

void TForm::SetMessageHandler(UINT message, TMessageHandler handler) { messageHandlers_[message] = std::move(handler); }

void TForm::SetHint(TWinControl& control, const std::string& text) {
    // The tooltip window is made with the first hint; Hint returns "" until then.
    if (!toolTips_) toolTips_ = std::make_unique<TToolTips>(Handle());
    toolTips_->Add(control.Handle(), text);
}

std::string TForm::Hint(const TWinControl& control) const {
    return toolTips_ ? toolTips_->Text(control.Handle()) : std::string();
}

void TForm::SetMinClientSize(int width, int height) {
    minClient_ = SIZE{width, height};
    const SIZE least = MinWindowSize();
    RECT window{};
    GetWindowRect(Handle(), &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    // The window only grows and keeps its position; a window already large enough is left alone.
    if (w < least.cx || h < least.cy)
        SetWindowPos(Handle(), nullptr, 0, 0, std::max<int>(w, least.cx), std::max<int>(h, least.cy),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TForm::MinWindowSize() {
    // With no minimum set there is no limit.
    if (minClient_.cx <= 0 && minClient_.cy <= 0) return SIZE{0, 0};
    int bottom = 0;
    // The minimum counts only the client area above the visible bottom-aligned children, so their
    // heights are added; AdjustWindowRectEx then turns the client size into a window size under
    // the current styles, with no menu.
    for (TWinControl* child : children_)
        if (child->align_ == TAlign::alBottom && child->Visible())
            bottom += child->AlignedHeight();
    RECT area{0, 0, Scale(minClient_.cx), Scale(minClient_.cy) + bottom};
    AdjustWindowRectEx(&area, static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrA(Handle(), GWL_EXSTYLE)));
    return SIZE{area.right - area.left, area.bottom - area.top};
}

void TForm::RemoveHook(TFormHook* hook) { hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end()); }

void TForm::AfterConstruction() { CallEvent(OnCreate); }

void TForm::BeforeDestruction() {
    // The flag makes any later call do nothing, so OnDestroy and the hooks run once.
    if (destroying_) return;
    destroying_ = true;
    CallEvent(OnDestroy);
    // Hooks are iterated over a copy because a hook may remove itself while it runs; an exception
    // from a hook is shown, and the next hook still runs.
    const std::vector<TFormHook*> hooks = hooks_;
    for (TFormHook* hook : hooks) {
        try {
            hook->FormDestroying(*this);
        } catch (...) {
            HandleEventException();
        }
    }
}

void TForm::CenterOnScreen() {
    RECT window{};
    GetWindowRect(Handle(), &window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // Uses the monitor the window is on, or the primary one when it is on none.
    GetMonitorInfoA(MonitorFromWindow(Handle(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int width = window.right - window.left, height = window.bottom - window.top;
    // std::max keeps the top-left corner inside the work area when the window is larger than it: a
    // width of 2000 on a 1920-wide area gives (1920 - 2000) / 2 = -40, which is raised to
    // area.left.
    const int left = std::max<int>(area.left, area.left + (area.right - area.left - width) / 2);
    const int top = std::max<int>(area.top, area.top + (area.bottom - area.top - height) / 2);
    SetWindowPos(Handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::Show() {
    // Centring and the hooks run only on the first Show; OnShow runs every time and, on the first
    // call, still sees WasShown() as false.
    if (!shown_) {
        if (position_ == TPosition::poScreenCenter) CenterOnScreen();
        const std::vector<TFormHook*> hooks = hooks_;
        for (TFormHook* hook : hooks) {
            try {
                hook->FormShowing(*this);
            } catch (...) {
                HandleEventException();
            }
        }
    }
    CallEvent(OnShow);
    shown_ = true;
    ShowWindow(Handle(), windowState_ == TWindowState::wsMaximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    UpdateWindow(Handle());
}

void TForm::Close() {
    // The window is only hidden, not destroyed.
    ShowWindow(Handle(), SW_HIDE);
    if (Application().MainForm() == this) Application().Terminate();
}

void TForm::Activated(bool active, bool minimized) {
    if (!active) {
        HWND focus = GetFocus();
        // Remembers the focused child on deactivation so that the next activation can restore it.
        if (focus && IsChild(Handle(), focus)) lastFocus_ = focus;
        return;
    }
    if (!minimized) {
        // The control that had the focus gets it back, else the form's active control.
        HWND focus = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_ : (activeControl_ ? activeControl_->Handle() : nullptr);
        ::SetFocus(focus && IsWindowVisible(focus) && IsWindowEnabled(focus) ? focus : Handle());
    }
    if (Application().ActiveForm() != this) {
        Application().SetActiveForm(this);
        CallEvent(OnActivate);
    }
}

bool TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_ACTIVATE:
            // The high word of wParam is nonzero when the window is minimized.
            Activated(LOWORD(wParam) != WA_INACTIVE, HIWORD(wParam) != 0);
            result = 0;
            return true;
        case WM_GETMINMAXINFO: {
            const SIZE least = MinWindowSize();
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            // Only raises the system's minimum tracking size, never lowers it.
            info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, least.cx);
            info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, least.cy);
            result = 0;
            return true;
        }
        case WM_CLOSE:
            // Handled here without default processing, so closing does not destroy the window.
            Close();
            result = 0;
            return true;
        case WM_SETCURSOR:
            // Any screen cursor other than crDefault shows the wait cursor; returning TRUE stops
            // further cursor setting for this message.
            if (Screen().Cursor() != crDefault) {
                ::SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
                result = TRUE;
                return true;
            }
            return false;
        default:
            break;
    }
    auto handler = messageHandlers_.find(message);
    // Without a handler, the message is left unhandled here.
    if (handler == messageHandlers_.end()) return false;
    const TMessageHandler call = handler->second;  // the handler may replace itself
    call(wParam, lParam);
    result = 0;
    return true;
}

void FormDeleter::operator()(TForm* form) const {
    if (!form) return;
    // Runs before delete so that OnDestroy and the hooks still see the derived form; inside ~TForm
    // the derived part would already be destroyed.
    form->BeforeDestruction();
    delete form;
}

void CallEvent(const TNotifyEvent& event) {
    // An empty event is skipped.
    if (!event) return;
    try {
        event();
    } catch (...) {
        HandleEventException();
    }
}

}  // namespace framework
