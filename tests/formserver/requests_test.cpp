// Every request as the reference server receives it (code, wParam, lParam words, the
// text), the answers as the link returns them, and no atom left behind.
#include <windows.h>

#include <cstring>
#include <vector>

#include "formserver/protocol.h"
#include "tests/formserver/link_fixture.h"

namespace formserver::testing {
namespace {

using refserver::testing::CountGlobalAtoms;

// Every read-back buffer has this many bytes, which leaves room for the longest field text sent
// here (65000 bytes) plus its terminating zero.
constexpr int32_t kBuffer = 65300;

// Field lines with Polish letters, cut to exactly `length` bytes.
std::string FieldText(size_t length) {
    // Numbered lines are appended until the text reaches at least `length` bytes, then resize cuts
    // it to exactly that, so the cut may fall inside a line and the text need not end in CR LF;
    // for length 0 the loop never runs and the text stays empty.
    std::string text;
    for (int i = 0; text.size() < length; ++i)
        text += "Pole" + std::to_string(i) + "=wartość żółć " + std::to_string(i * 7) + "\r\n";
    text.resize(length);
    return text;
}

// Each line gets its own trailing CR LF, so Lines({"a", "b"}) gives "a\r\nb\r\n", the shape every
// multi-line payload is compared against.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

using Requests = ServerTest;

TEST_F(Requests, CreateCarriesSymbolIdentifierAndThree) {
    Serve();
    ServerForm form = CreateServerForm("ABC", "_FORMUL3.DCL");
    ASSERT_GT(form, 0);
    LogEntry entry = Last();
    EXPECT_EQ(entry.code, 1);
    EXPECT_EQ(entry.wparam, 1u);
    EXPECT_EQ(entry.lo, 0u);
    // A create carries no form yet, so lo is 0, and hi holds the atom with the payload text.
    EXPECT_NE(entry.hi, 0u);
    EXPECT_EQ(entry.text, "ABC\r\n_FORMUL3.DCL\r\n3\r\n");
    EXPECT_EQ(entry.answer, form);
    char name[256];
    // GlobalGetAtomNameA answers 0 once the atom no longer exists, so this proves the link deleted
    // the payload atom after the server answered.
    EXPECT_EQ(GlobalGetAtomNameA(static_cast<ATOM>(entry.hi), name, sizeof name), 0u) << "payload atom deleted";
    auto open = OpenServerForms();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.back(), form);
}

struct ChainCase {
    size_t length;
    // The number of atoms the server read for one text is the count the instantiation below
    // checks.
    int pieces;  // atoms the server read
};

class FieldTexts : public ServerTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(FieldTexts, TravelBothWaysByteForByte) {
    Serve();
    const ChainCase& c = GetParam();
    ServerForm form = CreateServerForm("F", "id");
    ASSERT_GT(form, 0);
    const std::string text = FieldText(c.length);
    // Counted after the form is created, so the later comparison covers only the atoms of the
    // field send and the two reads.
    const int atomsBefore = CountGlobalAtoms();

    EXPECT_EQ(SendFormFields(form, text, 3), static_cast<int32_t>(c.length));
    LogEntry sent = Last();
    EXPECT_EQ(sent.code, 5);
    // The code sits in the low byte and the third argument of SendFormFields in the next one: 5 +
    // 256 * 3 = 773.
    EXPECT_EQ(sent.wparam, 5u + 256u * 3u);
    EXPECT_EQ(sent.lo, static_cast<unsigned>(form));
    EXPECT_EQ(sent.pieces, c.pieces);
    EXPECT_TRUE(sent.text == text) << "sent text differs";

    // Both conversion settings must give back the same bytes; with conversion on, the wParam
    // becomes 6 + 256 = 262.
    for (bool convert : {false, true}) {
        // Filling with '#' makes a missing terminating zero show up as extra characters in the
        // compared string.
        std::vector<char> buffer(kBuffer, '#');
        EXPECT_EQ(ReadFormFields(form, buffer.data(), kBuffer, convert), static_cast<int32_t>(c.length));
        EXPECT_TRUE(std::string(buffer.data()) == text) << "read-back differs, convert " << convert;
        LogEntry read = Last();
        EXPECT_EQ(read.code, 6);
        EXPECT_EQ(read.wparam, convert ? 262u : 6u);
        EXPECT_EQ(read.lo, static_cast<unsigned>(form));
        EXPECT_EQ(read.hi, 0u);
        // The answer is nonzero only when there was text to return, so the empty form answers 0.
        EXPECT_EQ(read.answer != 0, c.length > 0);
    }
    // Back to the starting count after one send and two reads, so every piece atom of the request
    // and of each answer was deleted.
    EXPECT_EQ(CountGlobalAtoms(), atomsBefore);
}

// Each piece carries at most 240 bytes: 240 bytes fit one atom, 241 need two, and 65000 need 271,
// since 270 pieces hold only 64800; an empty text sends no piece at all.
INSTANTIATE_TEST_SUITE_P(Lengths, FieldTexts,
                         ::testing::Values(ChainCase{0, 0}, ChainCase{240, 1}, ChainCase{241, 2}, ChainCase{480, 2},
                                           ChainCase{65000, 271}));

TEST_F(Requests, TaxScaleGoesAsCodeNineChain) {
    Serve();
    ServerForm form = CreateServerForm("F", "id");
    const std::string scale = FieldText(500);
    EXPECT_EQ(SendTaxScale(form, &scale), 500);
    LogEntry entry = Last();
    EXPECT_EQ(entry.code, 9);
    EXPECT_EQ(entry.wparam, 9u);
    EXPECT_EQ(entry.lo, static_cast<unsigned>(form));
    // 500 bytes split as 240 + 240 + 20 give three pieces.
    EXPECT_EQ(entry.pieces, 3);
    EXPECT_EQ(entry.text, scale);

    // A null scale sends no request and returns 0, so the log stays the same length.
    const size_t requests = Log().size();
    EXPECT_EQ(SendTaxScale(form, nullptr), 0);
    EXPECT_EQ(Log().size(), requests);
}

TEST_F(Requests, ErrorListReadBackAndAnEmptyAnswerEmptiesTheBuffer) {
    Serve();
    Folder().Set("errors", "E1", "Błąd w polu A");
    Folder().Set("errors", "E2", "Brak kwoty");
    ServerForm form = CreateServerForm("F", "id");
    std::vector<char> buffer(kBuffer);
    const std::string errors = "E1=Błąd w polu A\r\nE2=Brak kwoty\r\n";
    EXPECT_EQ(ReadFormErrors(form, buffer.data(), kBuffer), static_cast<int32_t>(errors.size()));
    EXPECT_EQ(std::string(buffer.data()), errors);
    LogEntry entry = Last();
    EXPECT_EQ(entry.code, 17);
    EXPECT_EQ(entry.wparam, 17u);
    EXPECT_EQ(entry.lo, static_cast<unsigned>(form));
    EXPECT_EQ(entry.hi, 0u);

    // With the errors section cleared, reading the fields first fills the buffer with "A=1\r\n",
    // so the empty error answer is seen to empty the buffer rather than leave old text in it.
    Folder().ClearSection("errors");
    SendFormFields(form, "A=1\r\n", 0);
    ASSERT_EQ(ReadFormFields(form, buffer.data(), kBuffer, true), 5);
    EXPECT_EQ(ReadFormErrors(form, buffer.data(), kBuffer), 0);
    EXPECT_STREQ(buffer.data(), "");
}

TEST_F(Requests, ReleaseRemovesOnlyConfirmedListedForms) {
    Serve();
    ServerForm first = CreateServerForm("A", "id");
    ServerForm second = CreateServerForm("B", "id");

    // The server script refuses the release: the call reports false and the form stays listed
    // exactly once.
    Folder().Set("script", "RefuseRelease", "1");
    EXPECT_FALSE(ReleaseServerForm(first));
    LogEntry entry = Last();
    EXPECT_EQ(entry.code, 2);
    EXPECT_EQ(entry.wparam, 2u);
    EXPECT_EQ(entry.lo, static_cast<unsigned>(first));
    EXPECT_EQ(entry.hi, 0u);
    auto open = OpenServerForms();
    EXPECT_EQ(std::count(open.begin(), open.end(), first), 1);

    Folder().Set("script", "RefuseRelease", "0");
    EXPECT_TRUE(ReleaseServerForm(first));
    open = OpenServerForms();
    EXPECT_EQ(std::count(open.begin(), open.end(), first), 0);
    EXPECT_EQ(std::count(open.begin(), open.end(), second), 1);

    // A handle the link never listed still counts as released, because the server answers 0, and
    // the open list is left as it was.
    EXPECT_TRUE(ReleaseServerForm(9999)) << "not listed, answered 0";
    EXPECT_EQ(OpenServerForms(), open);
    // The remaining form is released so that nothing is left open after the test.
    ReleaseServerForm(second);
}

class DirectPrint : public ServerTest, public ::testing::WithParamInterface<int> {};

TEST_P(DirectPrint, SendsFourLinesToOldServersAndSixToNewer) {
    const int version = GetParam();
    Serve(version);
    OwnerWindow owner;
    ServerForm form = CreateServerForm("PIT", "id");
    SendFormFields(form, "A=1\r\n", 0);
    // First and last page 0 go out as "1" and "999"; the last two arguments are appended only for
    // server version 5 and up.
    EXPECT_TRUE(PrintServerFormDirect(form, "Tytuł", owner.Get(), 0, 0, 1, -2));
    LogEntry entry = Last();
    EXPECT_EQ(entry.code, 8);
    EXPECT_EQ(entry.wparam, 8u);
    EXPECT_EQ(entry.lo, static_cast<unsigned>(form));
    // The owner window travels as the decimal number of its 16-bit handle form.
    const std::string owner16 = std::to_string(ToServerHandle16(owner.Get()));
    if (version >= 5)
        EXPECT_EQ(entry.text, Lines({owner16, "1", "999", "Tytuł", "1", "-2"}));
    else
        EXPECT_EQ(entry.text, Lines({owner16, "1", "999", "Tytuł"}));

    EXPECT_TRUE(PrintServerFormDirect(form, "T", owner.Get(), 2, 3, 0, 0));
    // The server records one printout per direct print: the first shows the range 1-999 and the
    // sent field, the second the range 2-3 passed in.
    auto printouts = Folder().Printouts();
    ASSERT_EQ(printouts.size(), 2u);
    EXPECT_NE(printouts[0].find("Strony: 1-999"), std::string::npos) << printouts[0];
    EXPECT_NE(printouts[0].find("A=1"), std::string::npos);
    EXPECT_NE(printouts[1].find("Strony: 2-3"), std::string::npos) << printouts[1];
}

INSTANTIATE_TEST_SUITE_P(Versions, DirectPrint, ::testing::Values(4, 5));

TEST_F(Requests, LongCaptionIsShortenedToFitThePayloadAtom) {
    Serve(5);
    OwnerWindow owner;
    ServerForm form = CreateServerForm("PIT", "id");
    const std::string caption(250, 'k');
    ASSERT_TRUE(PrintServerFormDirect(form, caption, owner.Get(), 0, 0, 0, 0));
    const LogEntry entry = Last();
    EXPECT_EQ(entry.text.size(), 255u);
    const std::string owner16 = std::to_string(ToServerHandle16(owner.Get()));
    // The payload without a caption fixes how much of it fits in 255 bytes: with a five-digit
    // owner number, the fixed lines take 5 + 18 = 23 bytes, so 232 caption characters are kept.
    const std::string fixed = Lines({owner16, "1", "999", "", "0", "0"});
    EXPECT_EQ(entry.text, Lines({owner16, "1", "999", caption.substr(0, 255 - fixed.size()), "0", "0"}));
}

TEST_F(Requests, ModifiedFollowsTheServersCalculationAndPageRangeNeedsAPrint) {
    Serve();
    Folder().Set("calc", "Suma", "100");
    ServerForm form = CreateServerForm("F", "id");
    // With the same fields, a third argument of 2 makes the form report as modified after the
    // server's calculation of Suma, while 1 makes it report as unmodified.
    SendFormFields(form, "A=1\r\nSuma=0\r\n", 2);
    EXPECT_EQ(IsServerFormModified(form), 1);
    LogEntry entry = Last();
    EXPECT_EQ(entry.code, 10);
    EXPECT_EQ(entry.wparam, 10u);
    EXPECT_EQ(entry.lo, static_cast<unsigned>(form));
    SendFormFields(form, "A=1\r\nSuma=0\r\n", 1);
    EXPECT_EQ(IsServerFormModified(form), 0);

    // Without an earlier print, the range request (code 11) is still sent, but it fails and leaves
    // both outputs untouched.
    uint16_t first = 7, last = 8;
    EXPECT_FALSE(GetServerPageRange(form, first, last));
    EXPECT_EQ(Last().code, 11);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 8);
}

TEST_F(Requests, WithoutServerWindowNothingIsShownPrintedOrSent) {
    // No server directory means no server window: each call returns its failure value, and the
    // read still empties the caller's buffer.
    ScopedServerDirectory directory(nullptr);
    OwnerWindow owner;
    uint16_t first = 1, last = 2;
    char buffer[16] = "stale";
    EXPECT_EQ(ShowServerForm(1, "T", owner.Get(), protocol::show_flags::kNoWait), nullptr);
    EXPECT_FALSE(PrintServerFormWithDialog(1, "T", owner.Get(), first, last));
    EXPECT_FALSE(PrintServerFormDirect(1, "T", owner.Get(), 0, 0, 0, 0));
    EXPECT_FALSE(GetServerPageRange(1, first, last));
    EXPECT_EQ(IsServerFormModified(1), 0);
    EXPECT_EQ(SendFormFields(1, "A=1\r\n", 0), 0);
    EXPECT_EQ(ReadFormFields(1, buffer, sizeof buffer, false), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_TRUE(ReleaseServerForm(1)) << "the system's answer 0 counts as released";
    EXPECT_EQ(CreateServerForm("A", "id"), 0);
    EXPECT_EQ(first, 1);
}

// Form handle 0 is refused before anything is sent.
TEST_F(Requests, FormHandleZeroSendsNoFields) {
    Serve();
    const size_t requests = Log().size();
    EXPECT_EQ(SendFormFields(0, "A=1\r\n", 0), 0);
    EXPECT_EQ(Log().size(), requests);
}

TEST_F(Requests, TextClashingInCaseWithAnExistingAtomIsNotSent) {
    Serve();
    ServerForm form = CreateServerForm("F", "id");
    const int atomsBefore = CountGlobalAtoms();
    const size_t requests = Log().size();

    // Another program holds the same names in other letter case.
    ATOM fields = GlobalAddAtomA("POLE=1\r\n");
    // Global atom names ignore letter case, so the link's own payloads "pole=1\r\n" and
    // "abc\r\nid\r\n3\r\n" would land on these atoms held by another program; the link refuses to
    // send instead.
    ATOM create = GlobalAddAtomA("ABC\r\nID\r\n3\r\n");
    // "pole=1\r\n" is 8 bytes, so an answer of 8 would mean it had been sent in full.
    EXPECT_NE(SendFormFields(form, "pole=1\r\n", 0), 8) << "reported as a transmission error";
    EXPECT_EQ(CreateServerForm("abc", "id"), 0);
    // A 300-character symbol cannot fit a payload limited to one atom, so the create fails without
    // sending.
    EXPECT_EQ(CreateServerForm(std::string(300, 'x'), "id"), 0) << "payload over one atom";
    EXPECT_EQ(Log().size(), requests) << "nothing sent";

    GlobalDeleteAtom(fields);
    GlobalDeleteAtom(create);
    // After the test deletes its own atoms, the names are gone, so the link left no reference
    // count on them.
    EXPECT_EQ(GlobalFindAtomA("POLE=1\r\n"), 0) << "the link added no reference of its own";
    EXPECT_EQ(CountGlobalAtoms(), atomsBefore);
}

TEST_F(Requests, AnswerLongerThanTheBufferIsCutAndAllItsAtomsDeleted) {
    Serve();
    ServerForm form = CreateServerForm("F", "id");
    const std::string text = FieldText(65000);
    ASSERT_EQ(SendFormFields(form, text, 0), 65000);
    const int atomsBefore = CountGlobalAtoms();
    std::vector<char> buffer(1100, '#');
    // A buffer of 1000 bytes takes 999 text bytes and the terminating zero; the byte just past it
    // keeps its '#', and the atoms of the unread rest are deleted as well.
    EXPECT_EQ(ReadFormFields(form, buffer.data(), 1000, false), 999);
    EXPECT_EQ(std::string(buffer.data()), text.substr(0, 999));
    EXPECT_EQ(buffer[1000], '#');
    EXPECT_EQ(CountGlobalAtoms(), atomsBefore);
}

TEST_F(Requests, SoakOfTenThousandRequestsLeavesNoAtomBehind) {
    Serve(6, false);
    Folder().Set("errors", "E1", "Błąd");
    const int atomsBefore = CountGlobalAtoms();
    const auto openBefore = OpenServerForms();
    ServerForm form = CreateServerForm("SOAK", "id");
    ASSERT_GT(form, 0);
    const std::string text = FieldText(700);
    std::vector<char> buffer(kBuffer);
    int failures = 0;
    // Steps run by i % 8; after case 5 the extra ++i jumps over the value 6, so case 6 never runs
    // and each group of eight values runs seven steps.
    for (int i = 0; i < 10000; ++i) {
        switch (i % 8) {
            case 0: failures += GetServerVersion() != 6; break;
            case 1: failures += SendFormFields(form, text, 3) != 700; break;
            // Conversion is on for every second pass of case 2, when i % 16 is 2.
            case 2: failures += ReadFormFields(form, buffer.data(), kBuffer, i % 16 == 2) != 700; break;
            // 9 is the byte length of the server's one error line.
            case 3: failures += ReadFormErrors(form, buffer.data(), kBuffer) != 9; break;
            case 4: failures += IsServerFormModified(form) != 0; break;
            case 5: {
                ServerForm other = CreateServerForm("X" + std::to_string(i), "id");
                failures += other <= 0 || !ReleaseServerForm(other);
                ++i;
                break;
            }
            case 7: {
                uint16_t first = 0, last = 0;
                // With no print done, the range request must fail; any success counts as a
                // failure.
                failures += GetServerPageRange(form, first, last);
                break;
            }
        }
    }
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(ReleaseServerForm(form));
    // After the last release, both the open forms and the global atom count are back to their
    // state before the soak.
    EXPECT_EQ(OpenServerForms(), openBefore);
    EXPECT_EQ(CountGlobalAtoms(), atomsBefore);
}

}  // namespace
}  // namespace formserver::testing
