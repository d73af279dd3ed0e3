// The form controller against the reference form server: which requests it makes, in
// which order, with which values, and what it makes of the answers.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controller/ster_form_zov.h"
#include "tests/formserver/link_fixture.h"

namespace controller {
namespace {

using formserver::testing::LogEntry;
using formserver::testing::OwnerWindow;
using formserver::testing::ScopedServerDirectory;
using formserver::testing::ServerFolder;
using formserver::testing::ServerTest;
using formserver::testing::WithCode;

// The controller with its internal steps reachable.
class Controller : public TSterFormZOV {
public:
    using TSterFormZOV::ReadBack;
    using TSterFormZOV::RefreshData;
    using TSterFormZOV::TransmitData;
    using TSterFormZOV::TSterFormZOV;
};

// A form owning the controller: its window owns the shown form.
class OwnerForm : public framework::TComponent {
public:
    // The controller is given this form as its owner; FormWindowHandle supplies the window whose
    // 16-bit server handle appears in the show and print request texts the tests expect.
    explicit OwnerForm(HWND window) : framework::TComponent(nullptr), window_(window) {}
    void* FormWindowHandle() const override { return window_; }
private:
    HWND window_;
};

// Only ESterFormZOV is caught, so any other exception still fails the test. When nothing is
// thrown, the returned marker differs from every expected message, so a missing error shows up as
// a mismatch.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ESterFormZOV& error) {
        return error.what();
    }
    return "(nothing raised)";
}

// The list is cleared first because tests reuse one list for several assignments. Without the
// clear, the earlier lines would travel with the new ones.
void SetLines(framework::TStringList& list, std::initializer_list<const char*> lines) {
    list.Clear();
    for (const char* line : lines) list.Add(line);
}

// (code, wParam) of each request, without the version questions and the show polls.
std::vector<std::pair<int, unsigned>> Requests(const std::vector<LogEntry>& log, size_t from = 0) {
    // Each pair is the request code and its wParam. The expectations treat wParam as the code plus
    // 256 times a flag byte: {5, 773} is code 5 with flags 3, and {5, 5} is code 5 with flags 0.
    std::vector<std::pair<int, unsigned>> result;
    // Starting at `from` lets a test take Log().size() before a step and compare only the requests
    // that step made.
    for (size_t i = from; i < log.size(); ++i)
        if (log[i].code != 0 && log[i].code != 18) result.emplace_back(log[i].code, static_cast<unsigned>(log[i].wparam));
    return result;
}

using Pairs = std::vector<std::pair<int, unsigned>>;
using ControllerTest = ServerTest;

TEST_F(ControllerTest, ActivationCreatesOneFormAndDeactivationReleasesIt) {
    Serve();
    Controller c(nullptr);
    c.SetSymbol("ABC");
    c.SetActive(true);
    ASSERT_TRUE(c.Active());
    // A second activation while already active must not create another form instance; the count of
    // code-1 requests below checks this.
    c.SetActive(true);
    auto creates = WithCode(Log(), 1);
    ASSERT_EQ(creates.size(), 1u) << "no second form instance";
    // The create text is the symbol, the identifier and 3, each ending in CRLF. With no identifier
    // set, the expectation shows the identifier as the symbol, an underscore and the test
    // executable's name.
    EXPECT_EQ(creates[0].text, "ABC\r\nABC_controller_test.exe\r\n3\r\n");
    EXPECT_EQ(creates[0].answer, c.FormHandle());

    // Changing the identifier while active touches no form. It only appears in the next create
    // text, as the last check shows.
    c.SetIdentyfikator("_FORMUL3.DCL");
    c.SetActive(false);
    EXPECT_FALSE(c.Active());
    auto releases = WithCode(Log(), 2);
    ASSERT_EQ(releases.size(), 1u);
    // The release carries the form handle in its low part. The cast to int32_t makes it comparable
    // with the create answer.
    EXPECT_EQ(static_cast<int32_t>(releases[0].lo), creates[0].answer);
    c.SetActive(true);
    EXPECT_EQ(WithCode(Log(), 1).back().text, "ABC\r\n_FORMUL3.DCL\r\n3\r\n");
}

TEST_F(ControllerTest, RefusedReleaseKeepsTheFormAndTheDestructorReleases) {
    ServerFolder& folder = Serve();
    int32_t handle = 0;
    {
        Controller c(nullptr);
        c.SetActive(true);
        handle = c.FormHandle();
        // While this script value is set, the server answers the release so that the controller
        // stays active and keeps the same handle.
        folder.Set("script", "RefuseRelease", "1");
        c.SetActive(false);
        EXPECT_TRUE(c.Active());
        EXPECT_EQ(c.FormHandle(), handle);
        // The refusal is lifted before the block ends, so the destructor's own release is
        // accepted. That gives two releases, the second answered 0.
        folder.Set("script", "RefuseRelease", "0");
    }
    auto releases = WithCode(Log(), 2);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(static_cast<int32_t>(releases[1].lo), handle);
    EXPECT_EQ(releases[1].answer, 0);
}

// A form the server would not release stays this controller's, but only for the
// symbol and identifier it was created for: configured for another symbol, nothing is
// sent to it, shown or printed on it, until it can be released and a form of the new
// symbol created.
TEST_F(ControllerTest, AFormThatCannotBeReleasedServesNoOtherSymbol) {
    ServerFolder& folder = Serve();
    Controller c(nullptr);
    framework::TStringList lines;
    c.SetSymbol("PIT11");
    SetLines(lines, {"P1=pit"});
    c.SetFields(&lines);
    c.SetActive(true);
    // The print sends the pending PIT11 fields first. This is the one code-5 request counted
    // further down.
    ASSERT_TRUE(c.PrintDirect());
    const int32_t pitForm = c.FormHandle();

    folder.Set("script", "RefuseRelease", "1");
    c.SetActive(false);
    c.SetSymbol("VAT7");
    SetLines(lines, {"P1=vat"});
    c.SetFields(&lines);
    c.SetActive(true);
    EXPECT_EQ(c.FormHandle(), pitForm) << "still held, not released";
    EXPECT_EQ(ErrorOf([&] { c.PrintDirect(); }), "Operacja nie jest możliwa jeśli formularz nie jest aktywny");
    EXPECT_EQ(ErrorOf([&] { c.PrintWithDialog(); }), "Operacja nie jest możliwa jeśli formularz nie jest aktywny");
    EXPECT_EQ(ErrorOf([&] { c.ShowForm(); }),
              "Otwarcie formularza jest niemożliwe ponieważ formularz nie jest aktywny.");
    // A read-back against the held form of another symbol leaves the VAT7 lines as they were set.
    c.ReadBack();
    EXPECT_EQ(c.Fields().Text(), "P1=vat\r\n");
    EXPECT_EQ(WithCode(Log(), 1).size(), 1u);
    EXPECT_EQ(WithCode(Log(), 5).size(), 1u) << "only the PIT11 data were sent";
    EXPECT_EQ(WithCode(Log(), 8).size(), 1u);
    // No show request was made, because ShowForm raised before reaching the server.
    EXPECT_TRUE(WithCode(Log(), 3).empty());

    // The same symbol again: the held form serves it, as it always did.
    c.SetSymbol("PIT11");
    // Switching back to the held form's symbol makes printing possible again, with no new create.
    EXPECT_TRUE(c.PrintDirect());

    // Released at last: the new symbol gets a form of its own.
    folder.Set("script", "RefuseRelease", "0");
    c.SetSymbol("VAT7");
    SetLines(lines, {"P1=vat 2"});
    c.SetFields(&lines);
    // The release now succeeds, so a second create follows for VAT7. Its send carries the new
    // lines and targets the new handle.
    c.SetActive(true);
    ASSERT_TRUE(c.Active());
    EXPECT_NE(c.FormHandle(), pitForm);
    EXPECT_TRUE(c.PrintDirect());
    auto creates = WithCode(Log(), 1);
    ASSERT_EQ(creates.size(), 2u);
    // Six characters: "VAT7" plus CRLF, so only the symbol line is compared.
    EXPECT_EQ(creates[1].text.substr(0, 6), "VAT7\r\n");
    EXPECT_EQ(WithCode(Log(), 5).back().text, "P1=vat 2\r\n");
    EXPECT_EQ(static_cast<int32_t>(WithCode(Log(), 5).back().lo), c.FormHandle());
}

// The server ends just as the form is to be created (another client told it that it
// was leaving): the form is created on a newly started server.
TEST_F(ControllerTest, AServerEndingAtTheCreateIsStartedAgain) {
    ServerFolder& folder = Serve();
    // With this value the expectations show the second create answered 0. A third create then
    // succeeds on a server started a second time.
    folder.Set("script", "EndAtCreate", "2");
    Controller c(nullptr);
    c.SetSymbol("PIT11");
    c.SetActive(true);
    ASSERT_TRUE(c.Active());
    c.SetActive(false);
    c.SetActive(true);
    ASSERT_TRUE(c.Active());
    EXPECT_EQ(folder.Starts(), 2);
    auto creates = WithCode(Log(), 1);
    ASSERT_EQ(creates.size(), 3u);
    EXPECT_EQ(creates[1].answer, 0);
    EXPECT_EQ(creates[2].answer, c.FormHandle());
    EXPECT_TRUE(c.PrintDirect());
}

// A server that stays and refuses the form is not started again.
TEST_F(ControllerTest, ARefusedCreateIsNotRetried) {
    ServerFolder& folder = Serve();
    // The server keeps running but answers the create with a refusal. One create and one start
    // show that there was no second attempt.
    folder.Set("script", "RefuseCreate", "1");
    Controller c(nullptr);
    c.SetActive(true);
    EXPECT_FALSE(c.Active());
    EXPECT_EQ(WithCode(Log(), 1).size(), 1u);
    EXPECT_EQ(folder.Starts(), 1);
}

TEST_F(ControllerTest, RefusedCreateIsSilentUntilShowForm) {
    ServerFolder& folder = Serve();
    folder.Set("script", "RefuseCreate", "1");
    Controller c(nullptr);
    c.SetActive(true);
    EXPECT_FALSE(c.Active());
    // Modified is set so that the check below shows ShowForm clears it even when it raises.
    c.Modified = true;
    EXPECT_EQ(ErrorOf([&] { c.ShowForm(); }),
              "Otwarcie formularza jest niemożliwe ponieważ formularz nie jest aktywny.");
    EXPECT_FALSE(c.Modified);
    EXPECT_TRUE(WithCode(Log(), 3).empty());
}

TEST_F(ControllerTest, PrintingAnInactiveFormRaisesWithoutConnecting) {
    // No server anywhere: a connection attempt would show in the start count.
    ServerFolder folder;
    // The installation directory is an empty folder, so starting a server would be the only way
    // its start count could rise.
    ScopedServerDirectory directory(folder.Path().c_str());
    Controller c(nullptr);
    const std::string inactive = "Operacja nie jest możliwa jeśli formularz nie jest aktywny";
    EXPECT_EQ(ErrorOf([&] { c.PrintWithDialog(); }), inactive);
    EXPECT_EQ(ErrorOf([&] { c.PrintDirect(); }), inactive);
    EXPECT_EQ(folder.Starts(), 0);
    EXPECT_FALSE(c.Active());
}

TEST_F(ControllerTest, PendingEmptyListsOnlyFieldsAreSent) {
    Serve();
    Controller c(nullptr);
    framework::TStringList empty;
    c.SetFields(&empty);
    c.SetTaxScale(&empty);
    // Inactive, so nothing is sent and the fields stay pending for the first transmission after
    // activation.
    c.TransmitData(false);
    EXPECT_TRUE(c.FieldsPending()) << "inactive: nothing sent, still pending";
    c.SetActive(true);
    const size_t before = Log().size();
    // Modified is set so that its clearing by the refresh after the send becomes visible.
    c.Modified = true;
    c.TransmitData(false);
    auto log = Log();
    // The empty field list is sent, with empty text, but the empty tax scale is not, although both
    // were pending. Afterwards neither is pending.
    EXPECT_EQ(Requests(log, before), (Pairs{{5, 5u + 256u * 3u}, {10, 10}}));
    EXPECT_EQ(WithCode(log, 5).back().text, "");
    EXPECT_FALSE(c.FieldsPending());
    EXPECT_FALSE(c.TaxScalePending());
    EXPECT_FALSE(c.Modified) << "refreshed from the server";

    // Nothing pending, not forced: nothing sent.
    c.TransmitData(false);
    // With nothing pending and no force, TransmitData makes no request at all.
    EXPECT_EQ(Log().size(), log.size());
}

TEST_F(ControllerTest, TaxScaleAndFieldsTravelWithTheDataFlags) {
    Serve();
    Controller c(nullptr);
    framework::TStringList lines;
    SetLines(lines, {"S1=10", "S2=20"});
    c.SetTaxScale(&lines);
    SetLines(lines, {"P1=żółć", "P2=2"});
    c.SetFields(&lines);
    c.SetCalculate(false);
    c.SetErrorLevel(1);
    c.SetActive(true);
    const size_t before = Log().size();
    c.TransmitData(false);
    auto log = Log();
    // The tax scale (9) goes before the fields (5), then the refresh (10). The fields carry flag
    // byte 5 with calculation off and error level 1.
    EXPECT_EQ(Requests(log, before), (Pairs{{9, 9}, {5, 5u + 256u * 5u}, {10, 10}}));
    EXPECT_EQ(WithCode(log, 9).back().text, "S1=10\r\nS2=20\r\n");
    // The non-ASCII letters must come back byte for byte in the text the server received.
    EXPECT_EQ(WithCode(log, 5).back().text, "P1=żółć\r\nP2=2\r\n");

    // Forced: both again, whether pending or not.
    c.TransmitData(true);
    EXPECT_EQ(Requests(Log(), log.size()), (Pairs{{9, 9}, {5, 5u + 256u * 5u}, {10, 10}}));
}

TEST_F(ControllerTest, TextsTheAtomsCannotCarryFaithfullyAreTransmissionErrors) {
    Serve();
    Controller c(nullptr);
    c.SetActive(true);
    // Another program holds these names in other letter case: the atoms would read back
    // altered, so the link sends nothing and the controller reports it.
    const ATOM fieldsAtom = GlobalAddAtomA("POLE=1\r\n");
    const ATOM scaleAtom = GlobalAddAtomA("SKALA=1\r\n");
    framework::TStringList lines;
    SetLines(lines, {"pole=1"});
    c.SetFields(&lines);
    SetLines(lines, {"skala=1"});
    c.SetTaxScale(&lines);
    const size_t before = Log().size();

    // The tax scale is tried first. Its failure raises before the fields are attempted, so both
    // stay pending and the log is unchanged.
    EXPECT_EQ(ErrorOf([&] { c.TransmitData(false); }), "Błąd transmisji skali podatkowej do formularza.");
    EXPECT_TRUE(c.TaxScalePending());
    EXPECT_TRUE(c.FieldsPending());
    EXPECT_EQ(Log().size(), before) << "fields not sent after the tax scale failed";

    SetLines(lines, {"skala=2"});
    // The new tax scale text no longer matches a held atom, so it can be sent. Only the fields
    // then fail, during the show.
    c.SetTaxScale(&lines);
    c.Modified = true;
    EXPECT_EQ(ErrorOf([&] { c.ShowForm(); }), "Błąd transmisji danych do formularza.");
    EXPECT_FALSE(c.TaxScalePending());
    EXPECT_TRUE(c.FieldsPending());
    EXPECT_FALSE(c.Modified) << "cleared by the show, not refreshed";
    EXPECT_TRUE(WithCode(Log(), 3).empty()) << "no show after the failure";
    EXPECT_TRUE(WithCode(Log(), 5).empty());

    // Deleting the atoms removes the conflicting names, so the same field text now transmits and
    // is logged as sent.
    GlobalDeleteAtom(fieldsAtom);
    GlobalDeleteAtom(scaleAtom);
    c.TransmitData(false);
    EXPECT_FALSE(c.FieldsPending());
    EXPECT_EQ(WithCode(Log(), 5).back().text, "pole=1\r\n");
}

TEST_F(ControllerTest, ShowFormSendsShowsAndReadsEverythingBack) {
    ServerFolder& folder = Serve();
    // The server closes the shown form by itself after this value, which lets ShowForm return
    // without user action.
    folder.Set("script", "CloseAfter", "300");
    // The server changes Kwota while the form is shown, and reports one error. Both come back
    // through the read-back after the show.
    folder.Set("edit", "Kwota", "250,00");
    folder.Set("errors", "Kwota za wysoka", "");
    OwnerWindow window;
    OwnerForm owner(window.Get());
    Controller c(&owner);
    c.SetSymbol("PIT11");
    c.SetCaption("Podgląd");
    c.SetHideSave(true);
    c.SetCalculate(false);
    framework::TStringList lines;
    SetLines(lines, {"Nazwa=Jan", "Kwota=0"});
    c.SetFields(&lines);

    const int32_t shown = c.ShowForm();
    EXPECT_NE(shown, 0);
    EXPECT_TRUE(c.Active());
    auto log = Log();
    auto shows = WithCode(log, 3);
    ASSERT_EQ(shows.size(), 1u);
    // The show text is the caption, the owner window's 16-bit server handle and 16, each ending in
    // CRLF.
    EXPECT_EQ(shows[0].text,
              "Podgląd\r\n" + std::to_string(formserver::ToServerHandle16(window.Get())) + "\r\n16\r\n");
    EXPECT_EQ(Requests(log), (Pairs{{1, 1}, {5, 5u + 256u * 1u}, {10, 10}, {3, 3}, {10, 10}, {11, 11},
                                    {6, 6u + 256u}, {17, 17}}));
    // Modified is true because the server changed Kwota. Nazwa, untouched, keeps the value sent.
    EXPECT_TRUE(c.Modified);
    EXPECT_EQ(c.Fields().Values("Kwota"), "250,00");
    EXPECT_EQ(c.Fields().Values("Nazwa"), "Jan");
    EXPECT_FALSE(c.FieldsPending()) << "a read-back is not an assignment";
    ASSERT_EQ(c.ErrorList().Count(), 1);
    EXPECT_EQ(c.ErrorList()[0], "Kwota za wysoka=");
}

TEST_F(ControllerTest, DataChangedByTheServerAreTakenBackAndResentBeforeTheShow) {
    ServerFolder& folder = Serve();
    folder.Set("script", "CloseAfter", "100");
    // On receiving data with calculation, the server changes Suma to 30. This triggers the
    // take-back and the resend with flag byte 0 before the show.
    folder.Set("calc", "Suma", "30");
    Controller c(nullptr);
    framework::TStringList lines;
    SetLines(lines, {"A=10", "Suma=0"});
    c.SetFields(&lines);
    c.ShowForm();
    auto log = Log();
    // Sent with formatting and calculation (the server changes Suma), read back
    // without conversion, sent again with data flags 0, then shown.
    EXPECT_EQ(Requests(log), (Pairs{{1, 1}, {5, 5u + 256u * 3u}, {10, 10}, {6, 6}, {17, 17}, {5, 5}, {10, 10}, {3, 3},
                                    {10, 10}, {11, 11}, {6, 6u + 256u}, {17, 17}}));
    auto sends = WithCode(log, 5);
    // The second send carries the server's calculated Suma, not the 0 that was set.
    EXPECT_EQ(sends[1].text, "A=10\r\nSuma=30\r\n");
    // The temporary zero flags are not left in the properties; all three read as they were before.
    EXPECT_TRUE(c.AutoFormat());
    EXPECT_TRUE(c.Calculate());
    EXPECT_TRUE(c.Convert());
    EXPECT_FALSE(c.Modified) << "the server calculated, the user changed nothing";
}

// Parameter: how many show requests the server answers with 0.
class RefusedShows : public ServerTest, public ::testing::WithParamInterface<int> {};

// The new instance receives the data before it is shown, as the first one did: the
// user never edits (or saves) an empty form.
TEST_P(RefusedShows, AShowAnswered0IsTriedOnceMoreOnANewFormInstanceThatReceivesTheData) {
    // 1 means the second show is accepted; 2 means both shows are refused.
    const int refused = GetParam();
    ServerFolder& folder = Serve();
    folder.Set("script", "CloseAfter", "100");
    folder.Set("script", "RefuseShow", std::to_string(refused));
    folder.Set("edit", "A", "2");
    Controller c(nullptr);
    framework::TStringList lines;
    SetLines(lines, {"A=1"});
    c.SetFields(&lines);
    c.SetAutoFormat(false);
    const int32_t answer = c.ShowForm();
    auto log = Log();
    // Both sequences create, send, show, release and create again. Only an accepted second show
    // adds the refreshes 10 and 11. Either way, a read-back 6/17 follows.
    const Pairs expected =
        refused == 1 ? Pairs{{1, 1}, {5, 5}, {10, 10}, {3, 3}, {2, 2}, {1, 1}, {5, 5}, {10, 10}, {3, 3}, {10, 10},
                             {11, 11}, {6, 262}, {17, 17}}
                     : Pairs{{1, 1}, {5, 5}, {10, 10}, {3, 3}, {2, 2}, {1, 1}, {5, 5}, {10, 10}, {3, 3}, {6, 262},
                             {17, 17}};
    EXPECT_EQ(Requests(log), expected);
    auto shows = WithCode(log, 3);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(static_cast<int32_t>(shows[1].lo), c.FormHandle()) << "shown on the new instance";
    EXPECT_NE(shows[0].lo, shows[1].lo);
    auto sends = WithCode(log, 5);
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(static_cast<int32_t>(sends[1].lo), c.FormHandle());
    // The new instance receives the original A=1, not an empty form.
    EXPECT_EQ(sends[1].text, "A=1\r\n");
    EXPECT_EQ(answer != 0, refused == 1);
    EXPECT_EQ(c.Modified, refused == 1);
    // Only a form that was actually shown could be edited, so A=2 comes back only when the second
    // show was accepted.
    EXPECT_EQ(c.Fields().Text(), refused == 1 ? "A=2\r\n" : "A=1\r\n");
    EXPECT_TRUE(c.ReadBackWhole());
}

// Runs the suite with one and with two refused shows.
INSTANTIATE_TEST_SUITE_P(Controller, RefusedShows, ::testing::Values(1, 2));

// 300 lines of about 250 bytes: some 78 KB, more than any fixed buffer of 65,300.
std::string LongFieldText(const std::string& lastValue) {
    std::string text;
    for (int i = 1; i <= 300; ++i) {
        std::string value = "wartość " + std::to_string(i) + " ";
        while (value.size() < 250) value += static_cast<char>('a' + (value.size() + i) % 26);
        text += "P" + std::to_string(i) + "=" + (i == 300 && !lastValue.empty() ? lastValue : value) + "\r\n";
    }
    return text;
}

TEST_F(ControllerTest, AReadBackLongerThanAnyBufferReplacesTheFieldsWhole) {
    ServerFolder& folder = Serve();
    folder.Set("script", "CloseAfter", "100");
    folder.Set("edit", "P300", "ostatnie");
    Controller c(nullptr);
    framework::TStringList lines;
    lines.SetText(LongFieldText(""));
    // Guards the premise: the text must be longer than 65,300 bytes, or the test shows nothing
    // about long read-backs.
    ASSERT_GT(lines.Text().size(), 65300u);
    c.SetFields(&lines);
    c.SetCalculate(false);
    EXPECT_NE(c.ShowForm(), 0);
    EXPECT_TRUE(c.Modified);
    EXPECT_TRUE(c.ReadBackWhole());
    // Compared inside EXPECT_TRUE, so a failure reports the expression rather than two texts of
    // about 78 KB.
    EXPECT_TRUE(c.Fields().Text() == LongFieldText("ostatnie"));
}

// A field answer whose chain breaks off is no read-back: the lines stay those sent,
// and the controller says the read-back was not whole.
TEST_F(ControllerTest, AFieldAnswerThatBreaksOffLeavesTheFieldsAndIsNotWhole) {
    ServerFolder& folder = Serve();
    folder.Set("script", "CloseAfter", "100");
    folder.Set("script", "BreakFieldAnswer", "1");
    folder.Set("edit", "P1", "nowa");
    Controller c(nullptr);
    framework::TStringList lines;
    lines.SetText(LongFieldText(""));
    c.SetFields(&lines);
    c.SetCalculate(false);
    EXPECT_NE(c.ShowForm(), 0);
    EXPECT_TRUE(c.Modified);
    EXPECT_FALSE(c.ReadBackWhole());
    // The fields still equal the lines that were set, although the server edited P1.
    EXPECT_TRUE(c.Fields().Text() == lines.Text());

    folder.Set("script", "BreakFieldAnswer", "0");
    // With the answer whole again, a plain read-back picks up the server's edit of P1.
    c.ReadBack();
    EXPECT_TRUE(c.ReadBackWhole());
    EXPECT_EQ(c.Fields().Values("P1"), "nowa");
}

TEST_F(ControllerTest, ReadBackKeepsFieldsWithoutTextAndEmptiesTheErrorList) {
    ServerFolder& folder = Serve();
    folder.Set("errors", "E1", "");
    Controller c(nullptr);
    framework::TStringList empty;
    c.SetFields(&empty);
    c.SetActive(true);
    // The errors are read back even though no field text comes back.
    c.ReadBack();  // the server now holds no field text
    EXPECT_EQ(c.ErrorList().Text(), "E1=\r\n");
    // Added locally after the read-back. The next read-back, with no field text on the server,
    // must keep it.
    c.Fields().Add("Kept=1");
    folder.ClearSection("errors");
    // The errors section is now empty on the server, so the error list empties too.
    c.ReadBack();
    EXPECT_EQ(c.Fields().Text(), "Kept=1\r\n");
    EXPECT_TRUE(c.ErrorList().Empty());
}

TEST_F(ControllerTest, PrintDirectPassesPagesSilentFlagAndPrinter) {
    ServerFolder& folder = Serve(6);
    OwnerWindow window;
    OwnerForm owner(window.Get());
    Controller c(&owner);
    c.SetCaption("Druk");
    c.SetSilentPrint(true);
    c.SetPrinterIndex(-1);
    c.SetActive(true);
    EXPECT_TRUE(c.PrintDirect());
    const std::string owner16 = std::to_string(formserver::ToServerHandle16(window.Get()));
    // The print text lists owner handle, first page, last page, caption, silent flag and printer
    // index. With no pages set, the range sent is 1 to 999.
    EXPECT_EQ(WithCode(Log(), 8).back().text, owner16 + "\r\n1\r\n999\r\nDruk\r\n1\r\n-1\r\n");
    c.FromPage = 2;
    c.ToPage = 3;
    c.SetSilentPrint(false);
    EXPECT_TRUE(c.PrintDirect());
    EXPECT_EQ(WithCode(Log(), 8).back().text, owner16 + "\r\n2\r\n3\r\nDruk\r\n0\r\n-1\r\n");
    // One printout for each direct print.
    EXPECT_EQ(folder.Printouts().size(), 2u);
    // Read back after each print.
    EXPECT_EQ(WithCode(Log(), 17).size(), 2u);
}

TEST_F(ControllerTest, PrintWithDialogTakesThePagesTheServerAnswers) {
    ServerFolder& folder = Serve(6);
    folder.Set("script", "PrintDialog", "ok");
    // After the dialog's delay, the server answers OK with pages 2 to 4, and the controller stores
    // them in FromPage and ToPage.
    folder.Set("script", "PrintRange", "2-4");
    folder.Set("script", "PrintDialogDelay", "50");
    OwnerWindow window;
    OwnerForm owner(window.Get());
    Controller c(&owner);
    c.SetActive(true);
    EXPECT_TRUE(c.PrintWithDialog());
    EXPECT_EQ(c.FromPage, 2);
    EXPECT_EQ(c.ToPage, 4);

    folder.Set("script", "PrintDialog", "cancel");
    // A cancelled dialog returns false and leaves the pages of the previous print unchanged.
    EXPECT_FALSE(c.PrintWithDialog());
    EXPECT_EQ(c.FromPage, 2);
    EXPECT_EQ(c.ToPage, 4);
}

TEST_F(ControllerTest, SerwerPathStartsTheServerFromThatFolderOnly) {
    // The installation directory holds a server, the given folder an alternative one.
    ServerFolder installed;
    // A server is installed here, but SerwerPath must keep it unused; its start count stays 0.
    ScopedServerDirectory directory(installed.Path().c_str());
    ServerFolder elsewhere({"pagealt.exe"});
    {
        Controller c(nullptr);
        c.SetSerwerPath(elsewhere.Path());
        c.SetActive(true);
        EXPECT_TRUE(c.Active());
        EXPECT_EQ(elsewhere.Starts(), 1);
        EXPECT_EQ(installed.Starts(), 0);
        c.SetActive(false);
    }
    // Stops the alternative server and drops the remembered server window, so the next controller
    // cannot reach the one already running.
    elsewhere.KillServers();
    formserver::ForgetServerWindow();

    // The folder holds no server, so activation fails instead of falling back to the installed
    // one.
    ServerFolder nothing(std::vector<std::string>{});
    Controller c(nullptr);
    c.SetSerwerPath(nothing.Path());
    c.SetActive(true);
    EXPECT_FALSE(c.Active()) << "no fall-back to the installation directory";
    EXPECT_EQ(installed.Starts(), 0);
}

}  // namespace
}  // namespace controller
