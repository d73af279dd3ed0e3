// The page-range dialog of a print through the dialog: "Od strony", "Do strony",
// "Drukuj" and "Anuluj". It reports its answer once, through FinishDialogPrint.
#include <cstdlib>
#include <map>
#include <memory>

#include "refserver/server.h"
#include "refserver/server_windows.h"

namespace refserver {
namespace {

constexpr const char* kDialogClass = "TRefPrintDialog";
constexpr int kFromId = 101;
constexpr int kToId = 102;
constexpr UINT_PTR kScriptTimer = 1;

// answered keeps the dialog from reporting twice, e.g. a close arriving after the scripted answer.
struct PrintDialog {
    int32_t form = 0;
    PrintJob job;
    HWND from = nullptr;
    HWND to = nullptr;
    bool answered = false;
};

// Owns each open dialog's state until WM_NCDESTROY.
std::map<HWND, std::unique_ptr<PrintDialog>> openDialogs;

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, int id) {
    // Only classes starting with 'E', the edit boxes, get the sunken edge.
    HWND child = CreateWindowExA(cls[0] == 'E' ? WS_EX_CLIENTEDGE : 0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                 w, h, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
    SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

// At most 15 characters are read; text with no leading digits gives 0.
unsigned Number(HWND edit) {
    char text[16];
    GetWindowTextA(edit, text, sizeof text);
    return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
}

void Answer(HWND window, bool print) {
    auto found = openDialogs.find(window);
    // An unknown or already answered dialog reports nothing.
    if (found == openDialogs.end() || found->second->answered) return;
    PrintDialog& dialog = *found->second;
    dialog.answered = true;
    // The numbers, form and job are taken before DestroyWindow, since destroying the window
    // destroys the edit boxes and, at WM_NCDESTROY, this PrintDialog.
    const unsigned first = Number(dialog.from), last = Number(dialog.to);
    const int32_t form = dialog.form;
    const PrintJob job = dialog.job;
    DestroyWindow(window);
    // Printing needs OK and 1 <= first <= last: 0-5 or 7-3 reports as not printed.
    FinishDialogPrint(form, print && first > 0 && last >= first, first, last, job);
}

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // IDOK comes from "Drukuj" or Enter on the default button, IDCANCEL from "Anuluj" or
            // Escape.
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) Answer(window, LOWORD(wParam) == IDOK);
            return 0;
        case WM_CLOSE:
            Answer(window, false);
            return 0;
        case WM_TIMER: {
            // The script answers once, so its timer is stopped at once.
            KillTimer(window, kScriptTimer);
            const Script& script = TheServer().config.script;
            auto found = openDialogs.find(window);
            if (found == openDialogs.end()) return 0;
            // With no scripted range the job's own pages stay in the boxes.
            if (script.printFrom > 0) {
                SetWindowTextA(found->second->from, std::to_string(script.printFrom).c_str());
                SetWindowTextA(found->second->to, std::to_string(script.printTo).c_str());
            }
            // Any answer but Ok cancels, just as "Anuluj" would.
            Answer(window, script.printDialog == DialogAnswer::Ok);
            return 0;
        }
        case WM_NCDESTROY:
            openDialogs.erase(window);
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void RegisterPrintDialogClass(HINSTANCE instance) {
    WNDCLASSA dialog{};
    dialog.lpfnWndProc = DialogProc;
    dialog.hInstance = instance;
    dialog.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    dialog.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    dialog.lpszClassName = kDialogClass;
    RegisterClassA(&dialog);
}

HWND OpenPrintDialog(int32_t form, const PrintJob& job) {
    RECT frame{0, 0, 300, 110};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    AdjustWindowRect(&frame, style, FALSE);
    const std::string title = "Drukowanie: " + job.caption;
    // Centred on the primary screen by the client size 300x110, not by the grown frame.
    HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, kDialogClass, title.c_str(), style,
                                  (GetSystemMetrics(SM_CXSCREEN) - 300) / 2, (GetSystemMetrics(SM_CYSCREEN) - 110) / 2,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    auto dialog = std::make_unique<PrintDialog>();
    dialog->form = form;
    dialog->job = job;
    Child(window, "STATIC", "Od strony:", 0, 12, 18, 80, 20, 0);
    dialog->from = Child(window, "EDIT", std::to_string(job.firstPage).c_str(), WS_TABSTOP | ES_NUMBER, 100, 14, 60, 22,
                         kFromId);
    Child(window, "STATIC", "Do strony:", 0, 12, 48, 80, 20, 0);
    dialog->to = Child(window, "EDIT", std::to_string(job.lastPage).c_str(), WS_TABSTOP | ES_NUMBER, 100, 44, 60, 22,
                       kToId);
    Child(window, "BUTTON", "Drukuj", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 78, 85, 26, IDOK);
    Child(window, "BUTTON", "Anuluj", WS_TABSTOP | BS_PUSHBUTTON, 203, 78, 85, 26, IDCANCEL);
    openDialogs[window] = std::move(dialog);
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
    const Script& script = TheServer().config.script;
    // Only a scripted answer sets the timer; with User the dialog waits for a person.
    if (script.printDialog != DialogAnswer::User) SetTimer(window, kScriptTimer, script.printDialogDelayMs, nullptr);
    return window;
}

}  // namespace refserver
