#pragma once
// The whole-program benchmarks' set-up: mirovalt.exe of the build copied beside a
// reference server that ends with its client, and the printouts it spools.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "formserver/link.h"
#include "refserver/testing/server_folder.h"
#include "tests/e2e/support/program_run.h"

namespace bench {

// A path of the build (a POSIX path under Wine) as a Windows program spells it.
inline std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The server logs nothing and ends at its client's exit, so each run starts it anew;
// the program is copied beside it. The program's path, or empty (and said) on failure.
inline std::string InstallBesideServer(refserver::testing::ServerFolder& server, const char* builtProgram) {
    server.Set("server", "Log", "");
    server.Set("server", "ClientQuietTime", "0");
    const std::string exe = server.Path() + "mirovalt.exe";
    if (CopyFileA(WindowsPath(builtProgram).c_str(), exe.c_str(), FALSE)) return exe;
    std::printf("cannot copy mirovalt.exe\n");
    return std::string();
}

// Printouts in the spool folder, deleted as they are counted when remove is set.
inline int CountSpool(const std::string& spool, bool remove) {
    int count = 0;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((spool + "*.txt").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        ++count;
        if (remove) DeleteFileA((spool + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// No form server window is on the desktop (the previous run's has gone).
inline bool NoServerWindow() { return !refserver::testing::AnyServerWindow(); }

// The server of the window made in this process, started once the whole-program runs'
// servers have gone; false (and said) when it does not start.
inline bool StartServerForThisProcess(const refserver::testing::ServerFolder& server) {
    e2e::WaitUntil(NoServerWindow, 10000);
    formserver::SelectServerVariant(0);
    if (formserver::StartFormServerAt(server.Path().c_str()) != 0) return true;
    std::printf("reference server did not start\n");
    return false;
}

}  // namespace bench
