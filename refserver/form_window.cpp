// The window in which the server shows a form: a label and an edit box per field line
// in a scrolling panel, with "Zapisz" (hidden by show flag 16) and "Zamknij" below.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "refserver/protocol_table.h"
#include "refserver/server.h"
#include "refserver/server_windows.h"

namespace refserver {
namespace {

// main.cpp finds these windows by these literal class names for dialog keyboard handling.
constexpr const char* kFormClass = "TRefFormWindow";
constexpr const char* kPanelClass = "TRefFieldPanel";
using protocol::show_flags::kHideSave;
using protocol::show_flags::kReadOnly;
using protocol::show_flags::kSaveQuery;
constexpr int kSaveId = 1;
constexpr int kCloseId = 2;
constexpr UINT_PTR kScriptTimer = 1;
constexpr int kRowHeight = 28;
constexpr int kButtonStrip = 44;
constexpr int kWidth = 520;

// original is the value as shown, for telling what was typed; edit is null for a line without '='.
struct FieldControl {
    std::string name;
    std::string original;
    HWND edit = nullptr;
};

// Per-window state: the form's handle, the show flags, the panel's scroll offset in pixels and the
// height of all rows.
struct FormWindow {
    int32_t form = 0;
    int32_t flags = 0;
    HWND panel = nullptr;
    int scroll = 0;
    int contentHeight = 0;
    std::vector<FieldControl> fields;
};

// Owns each open window's data until WM_NCDESTROY, after which Data gives null.
std::map<HWND, std::unique_ptr<FormWindow>> openWindows;

FormWindow* Data(HWND window) {
    auto found = openWindows.find(window);
    return found == openWindows.end() ? nullptr : found->second.get();
}

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id = 0) {
    const DWORD exStyle = lstrcmpA(cls, "EDIT") == 0 ? WS_EX_CLIENTEDGE : 0;
    HWND child = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

std::string Text(HWND window) {
    // One more character for the terminating NUL; the string is then cut to what was copied.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Keeps what was typed (unless the user declines with show flag 128) and closes.
void CloseForm(HWND window, bool ask) {
    FormWindow* data = Data(window);
    if (!data) return;
    NameValues changed;
    for (const auto& field : data->fields) {
        if (!field.edit) continue;
        std::string value = Text(field.edit);
        // Only fields whose text differs from the shown value are kept.
        if (value != field.original) changed.emplace_back(field.name, value);
    }
    // The question comes only on a user close with something changed and show flag 128; Cancel
    // leaves the window open, No drops the changes.
    if (ask && !changed.empty() && (data->flags & kSaveQuery)) {
        int answer = MessageBoxA(window, "Zapisać zmiany w formularzu?", "Pytanie", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        if (answer == IDNO) changed.clear();
    }
    // The form may have been removed while its window stayed open, then the typed values are lost.
    if (Form* form = TheServer().forms.Find(data->form)) {
        // modified is set only when a stored value really changed and is never cleared here.
        if (SetFieldValues(form->fields, changed)) form->modified = true;
    }
    DestroyWindow(window);
}

// The scripted user: types the [edit] values into the fields that take input, then closes.
void RunScript(HWND window) {
    FormWindow* data = Data(window);
    if (!data) return;
    for (const auto& [name, value] : TheServer().config.script.edits) {
        for (const auto& field : data->fields) {
            if (field.name != name || !field.edit) continue;
            // Read-only boxes keep their text; names with no matching field are skipped.
            if (!(GetWindowLongA(field.edit, GWL_STYLE) & ES_READONLY)) SetWindowTextA(field.edit, value.c_str());
            break;
        }
    }
    // Closes without the save question, keeping what was typed.
    CloseForm(window, false);
}

void Scroll(HWND panel, int position) {
    FormWindow* data = Data(GetParent(panel));
    if (!data) return;
    RECT client;
    GetClientRect(panel, &client);
    // E.g. 30 lines: content 30*28+16 = 856, panel 520, so the offset stays within 0..336.
    int limit = std::max(0, data->contentHeight - static_cast<int>(client.bottom));
    position = std::clamp(position, 0, limit);
    if (position == data->scroll) return;
    // The children move by the old offset minus the new one, so scrolling down moves them up.
    ScrollWindowEx(panel, 0, data->scroll - position, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    data->scroll = position;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(panel, SB_VERT, &info, TRUE);
}

LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VSCROLL || message == WM_MOUSEWHEEL) {
        FormWindow* data = Data(GetParent(panel));
        if (!data) return 0;
        RECT client;
        GetClientRect(panel, &client);
        int position = data->scroll;
        if (message == WM_MOUSEWHEEL) {
            // One notch of 120 moves three rows, 84 pixels; integer division drops deltas under
            // 120.
            position -= GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3 * kRowHeight;
        } else {
            switch (LOWORD(wParam)) {
                case SB_LINEUP: position -= kRowHeight; break;
                case SB_LINEDOWN: position += kRowHeight; break;
                case SB_PAGEUP: position -= client.bottom; break;
                case SB_PAGEDOWN: position += client.bottom; break;
                // The track position is read from the scroll bar, not from the 16-bit value in
                // wParam.
                case SB_THUMBTRACK:
                case SB_THUMBPOSITION: {
                    SCROLLINFO info{};
                    info.cbSize = sizeof info;
                    info.fMask = SIF_TRACKPOS;
                    GetScrollInfo(panel, SB_VERT, &info);
                    position = info.nTrackPos;
                    break;
                }
            }
        }
        // Scroll clamps, so page and line moves past either end are harmless.
        Scroll(panel, position);
        return 0;
    }
    return DefWindowProcA(panel, message, wParam, lParam);
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Save closes without asking; Close, Escape (IDCANCEL) and the caption's close button
            // may ask.
            if (LOWORD(wParam) == kSaveId) CloseForm(window, false);
            if (LOWORD(wParam) == kCloseId || LOWORD(wParam) == IDCANCEL) CloseForm(window, true);
            return 0;
        case WM_CLOSE:
            CloseForm(window, true);
            return 0;
        case WM_TIMER:
            if (wParam == kScriptTimer) {
                KillTimer(window, kScriptTimer);
                RunScript(window);
            }
            return 0;
        case WM_DESTROY:
            if (FormWindow* data = Data(window)) {
                // Cleared only if the form still points at this window, not at a later one.
                if (Form* form = TheServer().forms.Find(data->form); form && form->showWindow == window)
                    form->showWindow = nullptr;
            }
            return 0;
        case WM_NCDESTROY:
            // Data is dropped at the last message, so WM_DESTROY above could still read it.
            openWindows.erase(window);
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterFormWindowClasses(HINSTANCE instance) {
    WNDCLASSA form{};
    form.lpfnWndProc = FormProc;
    form.hInstance = instance;
    form.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    form.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    form.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    form.lpszClassName = kFormClass;
    RegisterClassA(&form);
    // The panel class shares cursor, background and instance with the form class.
    WNDCLASSA panel = form;
    panel.lpfnWndProc = PanelProc;
    panel.hIcon = nullptr;
    panel.lpszClassName = kPanelClass;
    RegisterClassA(&panel);
}

HWND OpenFormWindow(int32_t formHandle, const std::string& caption, int32_t showFlags) {
    Form* form = TheServer().forms.Find(formHandle);
    if (!form) return nullptr;
    const auto lines = SplitLines(form->fields);
    // Rows of 28 pixels plus 8 above and 8 below, e.g. 3 lines give 100; the panel shows at most
    // 520.
    const int contentHeight = static_cast<int>(lines.size()) * kRowHeight + 16;
    const int panelHeight = std::min(contentHeight, 520);
    RECT frame{0, 0, kWidth, panelHeight + kButtonStrip};
    // The client area is the panel plus the button strip; the frame is grown around it.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowExA(0, kFormClass, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    auto data = std::make_unique<FormWindow>();
    data->form = formHandle;
    data->flags = showFlags;
    data->contentHeight = contentHeight;
    data->panel = Child(window, kPanelClass, "", WS_VSCROLL | WS_CLIPCHILDREN, 0, 0, kWidth, panelHeight);
    // WS_EX_CONTROLPARENT lets dialog navigation tab into the edit boxes inside the panel.
    SetWindowLongPtrA(data->panel, GWL_EXSTYLE, GetWindowLongPtrA(data->panel, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    const bool readOnly = showFlags & kReadOnly;
    int y = 8;
    for (const auto& line : lines) {
        size_t eq = line.find('=');
        // A line without '=' is shown as a label only and is never written back.
        if (eq == std::string::npos) {
            Child(data->panel, "STATIC", line.c_str(), 0, 8, y + 3, kWidth - 40, 20);
            data->fields.push_back({line, {}, nullptr});
        } else {
            std::string name = line.substr(0, eq), value = line.substr(eq + 1);
            Child(data->panel, "STATIC", name.c_str(), SS_ENDELLIPSIS, 8, y + 3, 200, 20);
            HWND edit = Child(data->panel, "EDIT", value.c_str(),
                              WS_TABSTOP | ES_AUTOHSCROLL | (readOnly ? ES_READONLY : 0), 216, y, 270, 22);
            // A limit of 0 lifts the edit box's default length limit.
            SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
            data->fields.push_back({name, value, edit});
        }
        y += kRowHeight;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Range 0..contentHeight-1 with a page of the panel's height; when all rows fit there is
    // nothing to scroll.
    info.nMax = contentHeight - 1;
    info.nPage = static_cast<UINT>(panelHeight);
    SetScrollInfo(data->panel, SB_VERT, &info, TRUE);
    const int buttonsTop = panelHeight + 10;
    // Save is left out when flag 16 or the read-only flag is set.
    if (!(showFlags & kHideSave) && !readOnly)
        Child(window, "BUTTON", "Zapisz", WS_TABSTOP | BS_PUSHBUTTON, kWidth - 200, buttonsTop, 90, 26, kSaveId);
    Child(window, "BUTTON", "Zamknij", WS_TABSTOP | BS_DEFPUSHBUTTON, kWidth - 100, buttonsTop, 90, 26, kCloseId);
    openWindows[window] = std::move(data);
    // Recorded on the form so FindByShowWindow can reach the form from its window.
    form->showWindow = window;
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    // CloseAfter=0 sets no timer and leaves closing to the user.
    if (unsigned after = TheServer().config.script.closeAfterMs) SetTimer(window, kScriptTimer, after, nullptr);
    return window;
}

}  // namespace refserver
