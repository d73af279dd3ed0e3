#pragma once
// The reference server's process-wide state: its settings, request log and forms.
#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "refserver/config.h"
#include "refserver/form_store.h"
#include "refserver/printout.h"
#include "refserver/request_log.h"

namespace refserver {

constexpr UINT kRequestMessage = WM_USER + 9;  // 1033
constexpr UINT kOpenPrintDialog = WM_APP + 1;  // wParam: form handle
constexpr UINT_PTR kQuitCheckTimer = 1;          // on the first server window

struct Server {
    ServerConfig config;
    std::unique_ptr<RequestLog> log;
    FormStore forms;
    std::vector<HWND> windows;  // the server windows, one per class
    int refusedShows = 0;
    unsigned creates = 0;
    ULONGLONG lastRequestTick = 0;  // of any request but a client's exit
    std::map<int32_t, PrintJob> pendingDialogs;  // accepted by request 13, dialog not open yet
};

Server& TheServer();

// Answers one request (message 1033) and logs it.
LRESULT HandleRequest(HWND window, WPARAM wParam, LPARAM lParam);
// Opens the page-range dialog of a dialog print accepted by request 13.
void StartDialogPrint(int32_t form);
// After a client's exit: ends the server when no form is open and no request came for
// the quiet time; otherwise, with no form open, looks again when that time is over.
void EndWhenIdle();
// Ends the server: its windows go first, so that no client finds it any more and a
// request already on its way is answered 0 at once, then the message loop ends.
void EndServer();

}  // namespace refserver
