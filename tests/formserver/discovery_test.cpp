// Finding and starting the reference server as the program would: by window class,
// from win.ini's directory, through the host-variant fallback, from a given folder.
#include <windows.h>

#include "framework/screen.h"
#include "tests/formserver/link_fixture.h"

namespace formserver::testing {
namespace {

// The low 16 bits of a window handle, the form StartFormServer returns; 0x12345678 gives 0x5678.
uint16_t Low(HWND window) { return static_cast<uint16_t>(reinterpret_cast<UINT_PTR>(window) & 0xFFFF); }

// The command line a server was started with, from its "# start" log line.
std::string CommandLine(const std::string& start) {
    // 9 is the length of " cmdline="; a start line without it yields an empty string.
    size_t at = start.find(" cmdline=");
    return at == std::string::npos ? std::string() : refserver::testing::UnescapeLogText(start.substr(at + 9));
}

// Drops the last character; the callers pass ServerFolder paths, which end in a backslash, to get
// the same folder without it.
std::string WithoutBackslash(std::string path) {
    path.pop_back();
    return path;
}

using Discovery = LinkTest;

TEST_F(Discovery, RunningServerIsFoundByClassWithoutReadingOrLaunching) {
    ServerFolder folder;
    HWND server = folder.Start();
    ASSERT_NE(server, nullptr);
    ScopedServerDirectory directory(folder.Path().c_str());

    // With a Tformularze_ZOV window already up, its low handle bits come back and it is
    // remembered. Starts() staying at 1 shows that nothing else was launched.
    EXPECT_EQ(StartFormServer(), Low(server));
    EXPECT_EQ(ServerWindow(), server);
    EXPECT_EQ(ServerWindowClass(), "Tformularze_ZOV");
    EXPECT_EQ(folder.Starts(), 1);
    EXPECT_EQ(BusyCursorDepth(), 0);
}

class FromWinIni : public LinkTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FromWinIni, LaunchesQuotedPathWithServerSwitch) {
    ServerFolder folder;
    // Runs once with the trailing backslash and once without; both must give the same command
    // line.
    const std::string katalog = GetParam() ? folder.Path() : WithoutBackslash(folder.Path());
    ScopedServerDirectory directory(katalog.c_str());

    uint16_t result = StartFormServer();
    ASSERT_NE(result, 0);
    EXPECT_EQ(result, Low(FindWindowA("Tformularze_ZOV", nullptr)));
    // The whole path is quoted and followed by the /SERWER switch.
    EXPECT_EQ(CommandLine(StartLine(folder)), "\"" + folder.Path() + "pagezov.exe\" /SERWER");
    EXPECT_EQ(folder.Starts(), 1);
}

INSTANTIATE_TEST_SUITE_P(TrailingBackslash, FromWinIni, ::testing::Bool());

TEST_F(Discovery, DirectoryWithBlanksNeverStartsAnotherProgram) {
    // Unquoted, "...\trap dir\pagezov.exe" would first run "...\trap.exe".
    ServerFolder folder({"trap.exe"});
    // katalog points into the blank-named subfolder, while trap.exe sits beside that subfolder in
    // the outer folder.
    std::string inner = folder.AddSubfolder("trap dir", {"pagezov.exe"});
    ScopedServerDirectory directory(inner.c_str());

    ASSERT_NE(StartFormServer(), 0);
    std::string start = StartLine(folder);
    // The outer folder's start line must name pagezov.exe, and exactly one start may be logged.
    EXPECT_NE(start.find(" exe=pagezov.exe "), std::string::npos) << start;
    EXPECT_EQ(folder.Starts(), 1);
}

struct FallbackCase {
    const char* what;
    // marker puts pagehost.ok beside pageHost.exe; launched says whether a start is expected.
    bool marker;
    bool katalogWithoutServer;  // katalog names a folder holding no server
    bool launched;
};

class HostFallback : public LinkTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(HostFallback, RunsPageHostFromCurrentDirectoryOnlyWithItsMarker) {
    const FallbackCase& c = GetParam();
    ServerFolder folder({"pageHost.exe"});
    if (c.marker) folder.AddFile("pagehost.ok");
    ServerFolder empty(std::vector<std::string>{});
    // nullptr removes katalog from win.ini. Otherwise katalog names a folder holding no server, so
    // the launch from it fails and the fallback is tried.
    ScopedServerDirectory directory(c.katalogWithoutServer ? empty.Path().c_str() : nullptr);
    // The fallback looks in the current directory, so the current directory is set to the folder
    // holding pageHost.exe.
    ScopedCurrentDirectory current(folder.Path());

    uint16_t result = StartFormServer();
    if (c.launched) {
        EXPECT_NE(result, 0) << c.what;
        // Bit 0 of the variant flags marks the host variant the fallback chose; its command line
        // names the file relatively, quoted.
        EXPECT_EQ(ServerVariantFlags() & 1, 1);
        EXPECT_EQ(ServerExecutableName(), "pageHost.exe");
        EXPECT_EQ(CommandLine(StartLine(folder)), "\"pageHost.exe\" /SERWER");
    } else {
        EXPECT_EQ(result, 0) << c.what;
        // Without the marker nothing starts and the flags stay 0.
        EXPECT_EQ(ServerVariantFlags(), 0);
        EXPECT_EQ(folder.Starts(), 0);
    }
    EXPECT_EQ(BusyCursorDepth(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFallback,
                         ::testing::Values(FallbackCase{"empty katalog, marker", true, false, true},
                                           FallbackCase{"empty katalog, no marker", false, false, false},
                                           FallbackCase{"launch from katalog failed, marker", true, true, true},
                                           FallbackCase{"launch from katalog failed, no marker", false, true, false}));

TEST_F(Discovery, HostVariantSelectedIgnoresWinIni) {
    ServerFolder zov;
    ServerFolder host({"pageHost.exe"});
    ScopedServerDirectory directory(zov.Path().c_str());
    ScopedCurrentDirectory current(host.Path());
    // With variant 1 selected, katalog is not used: only the current directory's pageHost.exe
    // starts.
    SelectServerVariant(1);

    ASSERT_NE(StartFormServer(), 0);
    EXPECT_EQ(zov.Starts(), 0);
    EXPECT_EQ(host.Starts(), 1);
}

TEST_F(Discovery, NothingLaunchableGivesZero) {
    ServerFolder empty(std::vector<std::string>{});
    ScopedServerDirectory directory(nullptr);
    ScopedCurrentDirectory current(empty.Path());
    EXPECT_EQ(StartFormServer(), 0);
    EXPECT_EQ(ServerWindow(), nullptr);
    // GetServerVersion also gives 0 when no server can be found or started.
    EXPECT_EQ(GetServerVersion(), 0);
    NotifyServerClientExit();  // sends nothing, starts nothing
}

struct AtCase {
    std::vector<std::string> files;
    const char* started;  // nullptr: nothing
};

class StartAt : public LinkTest, public ::testing::WithParamInterface<AtCase> {};

TEST_P(StartAt, PrefersPageAltOverPageHost) {
    ServerFolder folder(GetParam().files);
    ScopedServerDirectory directory(nullptr);
    // The folder is given without its trailing backslash.
    uint16_t result = StartFormServerAt(WithoutBackslash(folder.Path()).c_str());
    // The class looked for becomes Tpagehost_ZOV in every case, even when nothing starts;
    // pagezov.exe alone is not launched here.
    EXPECT_EQ(ServerWindowClass(), "Tpagehost_ZOV");
    if (GetParam().started) {
        EXPECT_EQ(result, Low(FindWindowA("Tpagehost_ZOV", nullptr)));
        EXPECT_NE(StartLine(folder).find(std::string(" exe=") + GetParam().started + " "), std::string::npos)
            << StartLine(folder);
        EXPECT_EQ(folder.Starts(), 1);
    } else {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(folder.Starts(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, StartAt,
                         ::testing::Values(AtCase{{"pagealt.exe", "pagehost.exe"}, "pagealt.exe"},
                                           AtCase{{"pagehost.exe"}, "pagehost.exe"},
                                           AtCase{{"pagezov.exe"}, nullptr}));

TEST_F(Discovery, StartAtWithoutDirectoryLaunchesNothing) {
    // A null directory gives 0 at once, but the class is still switched.
    EXPECT_EQ(StartFormServerAt(nullptr), 0);
    EXPECT_EQ(ServerWindowClass(), "Tpagehost_ZOV");
    EXPECT_EQ(BusyCursorDepth(), 0);
}

TEST_F(Discovery, ClassOfTheLastStartDecidesLaterLookups) {
    ServerFolder folder({"pagehost.exe"});
    ASSERT_NE(StartFormServerAt(folder.Path().c_str()), 0);
    // Forgetting the window forces a new lookup, which must find the running server by the class
    // of the last start instead of launching another.
    ForgetServerWindow();
    EXPECT_NE(GetServerVersion(), 0) << "found again by Tpagehost_ZOV";
    EXPECT_EQ(folder.Starts(), 1);
}

// A quit message waiting in the queue must not turn the wait for a slow server into a
// busy loop: the wait still pauses between its looks, and the quit message is there
// for the program's own loop afterwards.
TEST_F(Discovery, TheLaunchWaitPausesWhileAQuitMessageIsPending) {
    ServerFolder folder;
    // The server waits 600 ms before creating its window, so the launch wait has to look many
    // times.
    folder.Set("server", "StartDelay", "600");
    ScopedServerDirectory directory(folder.Path().c_str());
    // Posted before the launch, so a quit message sits in the queue for the whole wait.
    PostQuitMessage(3);
    const unsigned passesBefore = LaunchWaitPasses();
    const ULONGLONG start = GetTickCount64();
    ASSERT_NE(StartFormServer(), 0);
    const ULONGLONG elapsed = GetTickCount64() - start;
    // Counts only the looks made during this launch.
    const unsigned passes = LaunchWaitPasses() - passesBefore;
    // A pause of 10 ms per look; a spinning wait looks more than once per millisecond.
    EXPECT_LE(passes, elapsed / 5 + 5) << passes << " looks in " << elapsed << " ms";
    MSG msg;
    // The quit message with code 3 must still be waiting, not swallowed by the launch wait.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(Discovery, LaunchedServerWithoutWindowInTimeCountsAsFailure) {
    ServerFolder folder;
    // The window comes after 5000 ms but the timeout is 300 ms, so the launch counts as failed and
    // no window is remembered.
    folder.Set("server", "StartDelay", "5000");
    ScopedServerDirectory directory(folder.Path().c_str());
    SetServerStartTimeout(300);
    EXPECT_EQ(StartFormServer(), 0);
    EXPECT_EQ(ServerWindow(), nullptr);
    EXPECT_EQ(BusyCursorDepth(), 0);
}

// A test ends the servers it started, also one still starting (no window yet), and
// leaves every other program's server running.
TEST_F(Discovery, AServerFolderEndsItsOwnServersOnly) {
    ServerFolder other;
    // Another folder's server, standing for another program's, gets its window first.
    HWND otherWindow = other.Start();
    ASSERT_NE(otherWindow, nullptr);
    ServerFolder folder;
    // A 60-second delay keeps this server without a window for the whole test.
    folder.Set("server", "StartDelay", "60000");
    folder.Start("pagezov.exe", 0);
    // Pumps messages until the start line is logged, so the process exists before it is ended.
    ASSERT_TRUE(WaitUntil([&] { return folder.Starts() == 1; }));
    ASSERT_EQ(folder.Processes().size(), 1u);

    // KillServers ends only its own folder's processes; the other folder's window must survive.
    EXPECT_TRUE(folder.KillServers());
    EXPECT_TRUE(folder.Processes().empty());
    EXPECT_TRUE(IsWindow(otherWindow));
    EXPECT_EQ(other.Processes().size(), 1u);
    other.KillServers();
    EXPECT_FALSE(IsWindow(otherWindow));
    EXPECT_EQ(refserver::testing::AnyServerWindow(), nullptr);
}

TEST_F(Discovery, GetServerVersionStartsTheServerWhenNoneIsKnown) {
    ServerFolder folder;
    folder.Set("server", "Version", "4");
    ScopedServerDirectory directory(folder.Path().c_str());
    // The first call finds no server and launches one; the second reuses it, so only one start is
    // logged.
    EXPECT_EQ(GetServerVersion(), 4);
    EXPECT_EQ(GetServerVersion(), 4);
    EXPECT_EQ(folder.Starts(), 1);
    NotifyServerClientExit();
    auto log = folder.Log();
    // Three messages are logged. The first has code 0 with zero parameters, and the last has code
    // 4 with wparam 4.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].code, 0);
    EXPECT_EQ(log[0].wparam, 0u);
    EXPECT_EQ(log[0].lo + log[0].hi, 0u);
    EXPECT_EQ(log[2].code, 4);
    EXPECT_EQ(log[2].wparam, 4u);
    EXPECT_EQ(log[2].lo + log[2].hi, 0u);
}

TEST(BusyCursor, NestsAndIgnoresUnpairedEnd) {
    auto& screen = framework::Screen();
    screen.SetCursor(framework::crDefault);
    // An End with no Begin leaves the depth at 0 and the cursor at its default.
    EndBusyCursor();
    EXPECT_EQ(BusyCursorDepth(), 0);
    EXPECT_EQ(screen.Cursor(), framework::crDefault);
    BeginBusyCursor();
    BeginBusyCursor();
    EXPECT_EQ(screen.Cursor(), framework::crHourGlass);
    // After one End of two nested Begins the hourglass stays; only the last End restores the
    // default.
    EndBusyCursor();
    EXPECT_EQ(screen.Cursor(), framework::crHourGlass);
    EndBusyCursor();
    EXPECT_EQ(screen.Cursor(), framework::crDefault);
    EXPECT_EQ(BusyCursorDepth(), 0);
}

// One direction keeps only the low 16 bits (0x12345678 becomes 0x5678), and the other widens
// 0xBEEF unchanged into a handle.
TEST(HandleConversion, WithoutWow32CutsAndWidens) {
    // 64-bit processes have no 16-bit subsystem library.
    EXPECT_EQ(ToServerHandle16(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x12345678))), 0x5678);
    EXPECT_EQ(FromServerHandle16(0xBEEF), reinterpret_cast<HWND>(static_cast<UINT_PTR>(0xBEEF)));
}

TEST(PendingMessages, DispatchesEverythingAndKeepsTheQuitMessage) {
    int seen = 0;
    // A 1 ms timer whose callback counts up when its WM_TIMER is dispatched.
    RunLater(1, [&] { ++seen; });
    // Waits for the timer's message to be due, then lets the pump take it.
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (seen == 0 && GetTickCount64() < deadline) {
        // Sleeps until a timer message is queued or 100 ms pass, so the loop does not spin; the
        // 5-second deadline bounds a timer that never fires.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_TIMER);
        ProcessPendingMessages();
    }
    EXPECT_EQ(seen, 1);

    PostQuitMessage(7);
    // The pump dispatches the other messages but must leave WM_QUIT, with its code 7, in the
    // queue.
    ProcessPendingMessages();
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

}  // namespace
}  // namespace formserver::testing
