#pragma once
// What tests (and the benchmark) may set and look at in the link's private state.
#include <windows.h>

#include <string>
#include <vector>

#include "formserver/link.h"

namespace formserver {

// Bound on the wait for a launched server's window (default 30 s); then the start fails.
void SetServerStartTimeout(unsigned milliseconds);
unsigned ServerStartTimeout();
// How often the waits for launched servers have looked for the server window so far.
unsigned LaunchWaitPasses();

HWND ServerWindow();
// Forgets the stored server window (a test that ended a server).
void ForgetServerWindow();
std::string ServerWindowClass();
int32_t ServerVariantFlags();
std::string ServerExecutableName();
int BusyCursorDepth();

bool FormServerLinkInitialized();
std::vector<ServerForm> OpenServerForms();  // empty when the link is not set up

// The shutdown registered by InitFormServerLink (runs as a termination procedure).
void FormServerLinkExit();

}  // namespace formserver
