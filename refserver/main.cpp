// The reference form server: answers the form-server protocol through two hidden
// windows, one of each class the clients look for, and shows and prints the forms it
// is sent. Settings and scripted behaviour: refserver.ini beside the executable
// (refserver/config.h).
#include <windows.h>

#include <string>

#include "framework/file_names.h"
#include "framework/files.h"
#include "refserver/server.h"
#include "refserver/server_windows.h"

namespace refserver {
namespace {

// One hidden window of each class, both answered by ServerProc.
constexpr const char* kServerClasses[] = {"Tformularze_ZOV", "Tpagehost_ZOV"};

LRESULT CALLBACK ServerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRequestMessage) return HandleRequest(window, wParam, lParam);
    if (message == kOpenPrintDialog) {
        StartDialogPrint(static_cast<int32_t>(wParam));
        return 0;
    }
    if (message == WM_TIMER && wParam == kQuitCheckTimer) {
        EndWhenIdle();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool IsServerDialog(HWND window) {
    char name[32];
    return window && GetClassNameA(window, name, sizeof name) &&
           (lstrcmpA(name, "TRefFormWindow") == 0 || lstrcmpA(name, "TRefPrintDialog") == 0);
}

std::string ExeName() { return framework::ExtractFileName(framework::ExeFileName()); }

}  // namespace

Server& TheServer() {
    // Created on first use and shared by every file of the server.
    static Server server;
    return server;
}

void EndServer() {
    Server& server = TheServer();
    // With no windows the server has already ended, so a second call does nothing.
    if (server.windows.empty()) return;
    // The quit check timer is set on the first server window.
    KillTimer(server.windows[0], kQuitCheckTimer);
    for (HWND window : server.windows) DestroyWindow(window);
    server.windows.clear();
    PostQuitMessage(0);
}

}  // namespace refserver

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    using namespace refserver;
    Server& server = TheServer();
    server.config = LoadConfig();
    server.log = std::make_unique<RequestLog>(server.config.logPath);
    server.log->Write("# start pid=" + std::to_string(GetCurrentProcessId()) + " exe=" + ExeName() +
                      " cmdline=" + EscapeLogText(GetCommandLineA()));
    // The wait comes before the classes and windows exist, so no client can find the server during
    // it.
    if (server.config.startDelayMs) Sleep(server.config.startDelayMs);

    RegisterFormWindowClasses(instance);
    RegisterPrintDialogClass(instance);
    for (const char* name : kServerClasses) {
        WNDCLASSA cls{};
        cls.lpfnWndProc = ServerProc;
        cls.hInstance = instance;
        cls.lpszClassName = name;
        RegisterClassA(&cls);
        // Zero-sized and never shown; it exists only to be found by class and to take messages.
        server.windows.push_back(CreateWindowExA(0, name, "Serwer formularzy", WS_OVERLAPPED, 0, 0, 0, 0, nullptr,
                                                 nullptr, instance, nullptr));
    }

    MSG msg;
    // The loop ends on WM_QUIT from EndServer, and also when GetMessage fails.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        HWND root = GetAncestor(msg.hwnd, GA_ROOT);
        // Form and print-dialog windows get Tab, Enter and Escape handling like dialogs.
        if (IsServerDialog(root) && IsDialogMessageA(root, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    server.log->Write("# end");
    return static_cast<int>(msg.wParam);
}
