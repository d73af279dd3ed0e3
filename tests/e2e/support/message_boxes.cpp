#include "tests/e2e/support/message_boxes.h"

#include "tests/e2e/support/program_run.h"

namespace e2e {
namespace {

// The static control that carries a message box's text.
constexpr int kMessageTextId = 0xFFFF;

}  // namespace

// The text may change between the two requests (a status bar during a print): a text
// that filled the buffer may have been cut, so it is read again with more room.
std::string WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 5000, &length)) return {};
    std::wstring wide(length + 1, L'\0');
    DWORD_PTR got = 0;
    for (;;) {
        got = 0;
        SendMessageTimeoutW(window, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(wide.data()), SMTO_NORMAL, 5000,
                            &got);
        if (got + 1 < wide.size()) break;
        wide.assign(wide.size() * 2, L'\0');
    }
    wide.resize(got);
    std::string text(wide.size() * 2 + 1, '\0');
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                                          static_cast<int>(text.size()), nullptr, nullptr);
    text.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    return text;
}

MessageBoxSeen FindMessageBox(DWORD processId) {
    const HWND found = FindProcessWindow(processId, [](HWND window) {
        char className[64] = {};
        GetClassNameA(window, className, sizeof className);
        return std::string(className) == "#32770" && IsWindowVisible(window);
    });
    MessageBoxSeen box;
    if (!found) return box;
    box.window = found;
    box.caption = WindowText(found);
    if (HWND text = GetDlgItem(found, kMessageTextId)) box.text = WindowText(text);
    return box;
}

MessageBoxSeen WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    MessageBoxSeen box;
    WaitUntil(
        [&] {
            box = FindMessageBox(processId);
            return static_cast<bool>(box);
        },
        timeoutMs);
    return box;
}

bool PressButton(HWND box, int buttonId) {
    HWND button = GetDlgItem(box, buttonId);
    if (!button) return false;
    return PostMessageA(button, BM_CLICK, 0, 0) != FALSE;
}

}  // namespace e2e
