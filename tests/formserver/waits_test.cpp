// The show and the dialog print, which wait for the server while this thread's
// messages keep running; the end of the program's link with the server.
#include <windows.h>

#include <vector>

#include "formserver/protocol.h"
#include "tests/formserver/link_fixture.h"

namespace formserver::testing {
namespace {

using Waits = ServerTest;

using protocol::show_flags::kNoWait;
using protocol::show_flags::kReadOnly;

// The whole field text is read back, and the value runs from just after "name=" up to the next CR;
// "?" marks a name that was not found.
std::string Field(ServerForm form, const std::string& name) {
    std::vector<char> buffer(65300);
    ReadFormFields(form, buffer.data(), 65300, false);
    std::string text(buffer.data());
    size_t at = text.find(name + "=");
    return at == std::string::npos ? "?" : text.substr(at + name.size() + 1, text.find('\r', at) - at - name.size() - 1);
}

class ShowWait : public ServerTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShowWait, LastsUntilTheFormIsClosedWithTheOwnerDisabled) {
    const int version = GetParam();
    ServerFolder& folder = Serve(version);
    // The server closes the form 400 ms after it is shown, and the check at 150 ms runs inside the
    // show's wait, while the owner must be disabled.
    folder.Set("script", "CloseAfter", "400");
    folder.Set("edit", "Kwota", "250,00");
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    SendFormFields(form, "Nazwa=Jan\r\nKwota=0\r\n", 0);
    int enabledDuringWait = -1;
    RunLater(150, [&] { enabledDuringWait = IsWindowEnabled(owner.Get()); });

    HWND shown = ShowServerForm(form, "Podgląd", owner.Get(), protocol::show_flags::kHideSave);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(enabledDuringWait, 0);
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    EXPECT_FALSE(IsWindow(shown)) << "returned only after the form closed";

    auto log = Log();
    auto shows = WithCode(log, 3);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].wparam, 3u);
    EXPECT_EQ(shows[0].lo, static_cast<unsigned>(form));
    // The show payload holds the caption, the owner's 16-bit number and the flags in decimal, 16
    // for kHideSave.
    EXPECT_EQ(shows[0].text, "Podgląd\r\n" + std::to_string(ToServerHandle16(owner.Get())) + "\r\n16\r\n");
    auto polls = WithCode(log, 18);
    // Servers of version 6 and up are polled with code 18 on the window the show answered, until a
    // poll answers 0; older servers get no polls.
    if (version >= 6) {
        ASSERT_FALSE(polls.empty());
        EXPECT_EQ(polls[0].wparam, 18u);
        EXPECT_EQ(polls[0].lo, shows[0].answer);
        EXPECT_EQ(polls.back().answer, 0);
    } else {
        EXPECT_TRUE(polls.empty());
    }
    EXPECT_EQ(WithCode(log, 0).size(), 1u) << "the version is asked once";

    // The server's edit of Kwota during the show stays in the form, which now reports as modified.
    EXPECT_EQ(IsServerFormModified(form), 1);
    EXPECT_EQ(Field(form, "Kwota"), "250,00");
}

INSTANTIATE_TEST_SUITE_P(Versions, ShowWait, ::testing::Values(5, 6));

// A command of the main window keeps it disabled for its whole length: a show inside it
// must not enable the window before the command ends.
TEST_F(Waits, OwnerDisabledBeforeTheShowStaysDisabled) {
    ServerFolder& folder = Serve();
    folder.Set("script", "CloseAfter", "200");
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    // The owner is disabled before the show begins, so the wait must not enable it when it ends.
    EnableWindow(owner.Get(), FALSE);
    ASSERT_NE(ShowServerForm(form, "T", owner.Get(), 0), nullptr);
    EXPECT_FALSE(IsWindowEnabled(owner.Get()));
}

TEST_F(Waits, ReadOnlyShowKeepsTheValues) {
    ServerFolder& folder = Serve();
    folder.Set("script", "CloseAfter", "200");
    folder.Set("edit", "Kwota", "999");
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    SendFormFields(form, "Kwota=1\r\n", 0);
    // With kReadOnly, the server's edit is not kept: the value read back is still the one sent,
    // and the form reports as unmodified.
    ASSERT_NE(ShowServerForm(form, "T", owner.Get(), kReadOnly), nullptr);
    EXPECT_EQ(IsServerFormModified(form), 0);
    EXPECT_EQ(Field(form, "Kwota"), "1");
}

TEST_F(Waits, NoWaitFlagReturnsAtOnceAndStillRaisesTheOwner) {
    Serve();
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    SendFormFields(form, "A=1\r\n", 0);
    int enabledLater = -1;
    // The callback would run only from a message loop; its value staying -1 proves the no-wait
    // show ran none.
    RunLater(1, [&] { enabledLater = IsWindowEnabled(owner.Get()); });
    HWND shown = ShowServerForm(form, "T", owner.Get(), kNoWait);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsWindow(shown)) << "the form is still open";
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    EXPECT_TRUE(WithCode(Log(), 18).empty());
    EXPECT_EQ(enabledLater, -1) << "no message loop ran";
}

TEST_F(Waits, RefusedShowReturnsZeroWithoutWaiting) {
    ServerFolder& folder = Serve();
    folder.Set("script", "RefuseShow", "1");
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    // A refused show leaves the owner enabled, and form 0 gets no window either.
    EXPECT_EQ(ShowServerForm(form, "T", owner.Get(), 0), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    EXPECT_EQ(ShowServerForm(0, "T", owner.Get(), 0), nullptr);
}

TEST_F(Waits, QuitMessageTakenDuringTheShowIsPostedAgain) {
    ServerFolder& folder = Serve();
    folder.Set("script", "CloseAfter", "400");
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    // The quit message is taken off the queue inside the show's wait; it must be posted again so
    // that the caller's loop still finds it with its exit code 5.
    RunLater(100, [] { PostQuitMessage(5); });
    ASSERT_NE(ShowServerForm(form, "T", owner.Get(), 0), nullptr);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
}

class KilledDuringShow : public ServerTest, public ::testing::WithParamInterface<int> {};

TEST_P(KilledDuringShow, EndsTheWait) {
    ServerFolder& folder = Serve(GetParam());
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    // Killing the servers mid-show ends the wait; the shown window is still returned and the owner
    // enabled again.
    RunLater(300, [&folder] { folder.KillServers(); });
    EXPECT_NE(ShowServerForm(form, "T", owner.Get(), 0), nullptr);
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
}

INSTANTIATE_TEST_SUITE_P(Versions, KilledDuringShow, ::testing::Values(5, 6));

std::string DialogPayload(HWND owner, const std::string& first, const std::string& last, const std::string& caption) {
    // A zero page number goes out as an empty line: first 0 and last 5 give "", "5", and first 2
    // and last 0 give "2", "".
    return std::to_string(ToServerHandle16(owner)) + "\r\n" + first + "\r\n" + last + "\r\n" + caption + "\r\n";
}

// A version-3 server gets the dialog print as code 9, and its own answer carries the chosen range,
// with no poll (12) and no range request (11).
TEST_F(Waits, DialogPrintOfVersionThreeIsAnsweredByCodeNineItself) {
    ServerFolder& folder = Serve(3);
    folder.Set("script", "PrintDialog", "ok");
    folder.Set("script", "PrintRange", "2-3");
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    uint16_t first = 0, last = 5;
    EXPECT_TRUE(PrintServerFormWithDialog(form, "Wydruk", owner.Get(), first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
    auto log = Log();
    auto prints = WithCode(log, 9);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].wparam, 9u);
    EXPECT_EQ(prints[0].lo, static_cast<unsigned>(form));
    EXPECT_EQ(prints[0].text, DialogPayload(owner.Get(), "", "5", "Wydruk"));
    EXPECT_TRUE(WithCode(log, 12).empty());
    EXPECT_TRUE(WithCode(log, 11).empty());
    auto printouts = Folder().Printouts();
    ASSERT_EQ(printouts.size(), 1u);
    EXPECT_NE(printouts[0].find("Strony: 2-3"), std::string::npos);
}

struct DialogCase {
    const char* answer;
    bool printed;
};

class DialogPrint : public ServerTest, public ::testing::WithParamInterface<DialogCase> {};

// A version-4 server is started with code 13 and polled with code 12, the owner disabled
// meanwhile, until a poll answers 1; the range is then asked once with code 11, as the last
// request. On cancel, first and last stay as passed in.
TEST_P(DialogPrint, VersionFourPollsWithTwelveThenAsksEleven) {
    ServerFolder& folder = Serve(4);
    folder.Set("script", "PrintDialog", GetParam().answer);
    folder.Set("script", "PrintRange", "1-4");
    folder.Set("script", "PrintDialogDelay", "200");
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    int enabledDuringPoll = -1;
    RunLater(100, [&] { enabledDuringPoll = IsWindowEnabled(owner.Get()); });
    uint16_t first = 2, last = 0;

    EXPECT_EQ(PrintServerFormWithDialog(form, "W", owner.Get(), first, last), GetParam().printed);
    EXPECT_EQ(enabledDuringPoll, 0);
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
    EXPECT_EQ(first, GetParam().printed ? 1 : 2);
    EXPECT_EQ(last, GetParam().printed ? 4 : 0);

    auto log = Log();
    auto accepted = WithCode(log, 13);
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0].wparam, 13u);
    EXPECT_EQ(accepted[0].text, DialogPayload(owner.Get(), "2", "", "W"));
    auto polls = WithCode(log, 12);
    ASSERT_GE(polls.size(), 2u);
    EXPECT_EQ(polls[0].lo, static_cast<unsigned>(form));
    EXPECT_EQ(polls.back().answer, 1);
    ASSERT_EQ(WithCode(log, 11).size(), 1u);
    EXPECT_EQ(log.back().code, 11);
}

INSTANTIATE_TEST_SUITE_P(Answers, DialogPrint,
                         ::testing::Values(DialogCase{"ok", true}, DialogCase{"cancel", false}));

TEST_F(Waits, ServerKilledDuringTheDialogPrintPollEndsIt) {
    ServerFolder& folder = Serve(4);
    OwnerWindow owner;
    ServerForm form = CreateServerForm("F", "id");
    RunLater(300, [&folder] { folder.KillServers(); });
    uint16_t first = 0, last = 0;
    // Killing the server during the poll ends it as not printed and re-enables the owner.
    EXPECT_FALSE(PrintServerFormWithDialog(form, "W", owner.Get(), first, last));
    EXPECT_TRUE(IsWindowEnabled(owner.Get()));
}

TEST_F(Waits, ShutdownReleasesOpenFormsLastFirstThenSaysGoodbye) {
    Serve();
    ServerForm a = CreateServerForm("A", "id");
    ServerForm b = CreateServerForm("B", "id");
    ServerForm gone = CreateServerForm("G", "id");
    ServerForm c = CreateServerForm("C", "id");
    ASSERT_TRUE(ReleaseServerForm(gone));
    Folder().ClearLog();

    // Shutdown releases the forms still open newest first (c, b, a), skipping the one already
    // released, then sends code 4 and leaves the link uninitialized.
    framework::CallTerminateProcs();
    auto log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].code, 2);
    EXPECT_EQ(log[0].lo, static_cast<unsigned>(c));
    EXPECT_EQ(log[1].lo, static_cast<unsigned>(b));
    EXPECT_EQ(log[2].lo, static_cast<unsigned>(a));
    EXPECT_EQ(log[3].code, 4);
    EXPECT_EQ(log[3].wparam, 4u);
    EXPECT_FALSE(FormServerLinkInitialized());

    // A controller destroyed later releases its form once more: nothing to remove.
    EXPECT_TRUE(ReleaseServerForm(a));
}

}  // namespace
}  // namespace formserver::testing
