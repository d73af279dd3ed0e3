/*
 * Builds the helpers shared by the INI engine's tests: short waits, moving a file's last-write
 * time and rewriting a file while keeping that time. Windows sets the times directly as 100-ns
 * FILETIME counts, other systems use std::filesystem. EngineTest shuts the engine down before and
 * after each test, so each test starts with an empty registry, and it installs the test waits for
 * its own lifetime.
 */
#include "tests/ini/test_files.h"

#include "ini/registry.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace ini_test {
namespace fs = std::filesystem;

namespace {
// The 3000 ms lock wait and 1500 ms write retry exceed the 300 and 400 ms releases in the lock
// tests, so those tests see silent success; freshness 0 makes every open check the file again.
ini::FileWaits TestWaits() {
    ini::FileWaits waits;
    waits.lockWait = std::chrono::milliseconds(3000);
    waits.writeRetry = std::chrono::milliseconds(1500);
    waits.freshness = std::chrono::milliseconds(0);
    waits.retryPause = std::chrono::milliseconds(5);
    return waits;
}
}  // namespace

bool Exists(const std::string& path) { return fs::exists(path); }

#ifdef _WIN32
// The C++ library of this toolchain sets file times to whole seconds only.
namespace {
// Returns the last-write time as one 64-bit count in 100-ns units.
ULONGLONG WriteTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

void SetWriteTime(const std::string& path, ULONGLONG time) {
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    FILETIME ft{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    SetFileTime(file, nullptr, nullptr, &ft);
    CloseHandle(file);
}
}  // namespace

void ShiftFileTime(const std::string& path, std::chrono::milliseconds offset) {
    // Milliseconds times 10000 gives 100-ns units: 10 s becomes 100,000,000. A negative offset
    // cast to unsigned wraps, and the sum wraps modulo 2^64, so it still moves the time back.
    SetWriteTime(path, WriteTime(path) + static_cast<ULONGLONG>(offset.count()) * 10000);
}

void ReplaceKeepingDate(const std::string& path, const std::string& text) {
    const ULONGLONG date = WriteTime(path);
    WriteBytes(path, text);
    SetWriteTime(path, date);
}
#else
void ShiftFileTime(const std::string& path, std::chrono::milliseconds offset) {
    fs::last_write_time(path, fs::last_write_time(path) + offset);
}

void ReplaceKeepingDate(const std::string& path, const std::string& text) {
    const auto date = fs::last_write_time(path);
    WriteBytes(path, text);
    fs::last_write_time(path, date);
}
#endif

// waits_ stays installed for the fixture's lifetime; the shutdown drops every document kept by an
// earlier test.
EngineTest::EngineTest() : waits_(TestWaits()) { ini::ShutdownIniEngine(); }

EngineTest::~EngineTest() { ini::ShutdownIniEngine(); }

}  // namespace ini_test
