/*
 * Shared helpers: the program folder, message boxes owned by the application's dialog owner, and a
 * title search over top-level windows. The search hands a TitleSearch to an EnumWindows callback
 * through LPARAM and stops at the first match.
 */
#include "app/shell_helpers.h"

#include "framework/application.h"
#include "framework/file_names.h"
#include "framework/files.h"
#include "framework/message_box.h"

namespace app {

std::string GetExeDir() { return framework::ExtractFilePath(framework::ExeFileName()); }

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    framework::MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.flags = flags;
    request.owner = framework::Application().DialogOwner();
    return framework::ShowMessageBoxRequest(request);
}

namespace {

struct TitleSearch {
    std::string upperText;
    DWORD ownProcess;
    HWND found = nullptr;
};

BOOL CALLBACK CheckWindowTitle(HWND window, LPARAM data) {
    // data is the address of the TitleSearch in FindWindowByTitle, which lives for the whole
    // EnumWindows call.
    auto& search = *reinterpret_cast<TitleSearch*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.ownProcess) return TRUE;
    // Titles are read into 1000 bytes, so longer ones are cut before the match.
    char title[1000] = {};
    GetWindowTextA(window, title, sizeof title);
    CharUpperA(title);
    if (std::string_view(title).find(search.upperText) == std::string_view::npos) return TRUE;
    search.found = window;
    // Returning FALSE ends the enumeration at the first match.
    return FALSE;
}

}  // namespace

HWND FindWindowByTitle(const std::string& text) {
    TitleSearch search{text, GetCurrentProcessId()};
    // The text is upper-cased in place with the same function as the titles, so both compare
    // alike.
    CharUpperA(search.upperText.data());
    EnumWindows(CheckWindowTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace app
