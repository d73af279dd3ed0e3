#pragma once
// The reference server's process-wide state: its settings, request log and forms.
#include <windows.h>

#include <map>
#include <memory>

#include "refserver/config.h"
#include "refserver/form_store.h"
#include "refserver/printout.h"
#include "refserver/request_log.h"

namespace refserver {

constexpr UINT kRequestMessage = WM_USER + 9;  // 1033
constexpr UINT kOpenPrintDialog = WM_APP + 1;  // wParam: form handle

struct Server {
    ServerConfig config;
    std::unique_ptr<RequestLog> log;
    FormStore forms;
    int refusedShows = 0;
    std::map<int32_t, PrintJob> pendingDialogs;  // accepted by request 13, dialog not open yet
};

Server& TheServer();

// Answers one request (message 1033) and logs it.
LRESULT HandleRequest(HWND window, WPARAM wParam, LPARAM lParam);
// Opens the page-range dialog of a dialog print accepted by request 13.
void StartDialogPrint(int32_t form);

}  // namespace refserver
