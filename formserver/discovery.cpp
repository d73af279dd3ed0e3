// Finding the server window by its class, or starting the server and waiting,
// within a bound, until its window exists.
#include <windows.h>

#include <string>

#include "formserver/link_state.h"
#include "framework/files.h"
#include "framework/message_pump.h"

namespace formserver {
namespace {

using detail::State;

constexpr const char* kServerSwitch = " /SERWER";
constexpr int32_t kHostVariant = 1;

void AppendBackslash(std::string& directory) {
    if (directory.empty() || directory.back() != '\\') directory += '\\';
}

std::string ReadServerDirectory() {
    char value[1024];
    GetPrivateProfileStringA("formularze", "katalog", "", value, sizeof value, "win.ini");
    return value;
}

// Starts the program (path quoted, so a directory with blanks can never start another
// program) minimized, and waits for a window of the class in use, dispatching messages
// meanwhile. CreateProcess rather than WinExec: WinExec itself may wait up to 30 s for
// the new program to become idle, without dispatching anything and beyond our bound.
void LaunchAndWait(const std::string& program) {
    if (program.find('"') != std::string::npos) return;
    std::string commandLine = "\"" + program + "\"" + kServerSwitch;
    auto& state = State();
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_MINIMIZE;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ProcessPendingMessages();
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    const ULONGLONG deadline = GetTickCount64() + state.startTimeoutMs;
    // The pump keeps a quit message aside until the wait ends, so the pause cannot spin.
    framework::MessagePump pump;
    for (;;) {
        ++state.launchWaitPasses;
        state.serverWindow = FindWindowA(state.windowClass, nullptr);
        pump.DispatchWaiting();
        if (state.serverWindow || GetTickCount64() >= deadline) return;
        framework::MessagePump::WaitForMessage(10);
    }
}

// The host variant may be run from the current directory when it is there together
// with its marker file.
bool HostVariantFallback() {
    if (!framework::FileExists("pageHost.exe")) return false;
    if (State().variantFlags & kHostVariant) return true;
    if (!framework::FileExists("pagehost.ok")) return false;
    SelectServerVariant(State().variantFlags | kHostVariant);
    return true;
}

}  // namespace

void SelectServerVariant(int32_t flags) {
    auto& state = State();
    state.variantFlags = flags;
    state.serverExe = (flags & kHostVariant) ? "pageHost.exe" : "pagezov.exe";
}

uint16_t StartFormServer() {
    auto& state = State();
    state.windowClass = detail::kClassFormularze;
    detail::BusySection busy;
    state.serverWindow = FindWindowA(state.windowClass, nullptr);
    if (!state.serverWindow) {
        std::string directory;
        if (!(state.variantFlags & kHostVariant)) directory = ReadServerDirectory();
        if (!directory.empty()) AppendBackslash(directory);
        for (;;) {
            if (!directory.empty() || (state.variantFlags & kHostVariant)) LaunchAndWait(directory + state.serverExe);
            if (state.serverWindow || (state.variantFlags & kHostVariant)) break;
            if (!HostVariantFallback()) break;
            directory.clear();
        }
    }
    return static_cast<uint16_t>(reinterpret_cast<UINT_PTR>(state.serverWindow) & 0xFFFF);
}

uint16_t StartFormServerAt(const char* directory) {
    auto& state = State();
    state.windowClass = detail::kClassPagehost;
    detail::BusySection busy;
    state.serverWindow = FindWindowA(state.windowClass, nullptr);
    if (!state.serverWindow && directory) {
        std::string folder = directory;
        AppendBackslash(folder);
        if (framework::FileExists(folder + "pagealt.exe"))
            LaunchAndWait(folder + "pagealt.exe");
        else if (framework::FileExists(folder + "pagehost.exe"))
            LaunchAndWait(folder + "pagehost.exe");
    }
    return static_cast<uint16_t>(reinterpret_cast<UINT_PTR>(state.serverWindow) & 0xFFFF);
}

int32_t GetServerVersion() {
    detail::CheckServerWindow();
    if (!State().serverWindow) StartFormServer();
    if (!State().serverWindow) return 0;
    return static_cast<int32_t>(detail::SendRequest(detail::Request::kVersion, 0));
}

void NotifyServerClientExit() {
    detail::CheckServerWindow();
    if (State().serverWindow) detail::SendRequest(detail::Request::kClientExit, 0);
}

bool ServerWindowAlive() { return State().serverWindow && IsWindow(State().serverWindow); }

}  // namespace formserver
