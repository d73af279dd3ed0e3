// The form's data on their way through the server and into the archive copy: a
// read-back far longer than any fixed buffer is saved whole, a read-back that broke
// off is never saved, and a form the server refused to show the first time is shown
// again holding the record's data. The files are compared byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/commands_fixture.h"
#include "tests/e2e/support/message_boxes.h"
#include "tests/e2e/support/print_requests.h"
#include "tests/e2e/support/program_run.h"

namespace e2e {
namespace {

// The archive copy as the INI engine writes it for one form of an import file.
std::string ArchiveText(const std::string& symbol, const std::string& name, const std::vector<std::string>& lines) {
    std::string text = "[form_1]\r\nsymbol=" + symbol + "\r\nname=" + name + "\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    return text + "\r\n[Formularze]\r\nCount=1\r\n\r\n";
}

// 300 fields of about 250 bytes: some 78 KB of field lines, well over 65,300 bytes.
std::vector<std::string> LongFormLines(const std::string& lastValue) {
    std::vector<std::string> lines{"edit=1"};
    for (int i = 1; i <= 300; ++i) {
        std::string value = "wartość pola " + std::to_string(i) + " ";
        while (value.size() < 250) value += static_cast<char>('a' + (value.size() + i) % 26);
        lines.push_back("P" + std::to_string(i) + "=" + (i == 300 && !lastValue.empty() ? lastValue : value));
    }
    return lines;
}

TEST_F(CommandsTest, AReadBackLongerThan65300BytesIsSavedWhole) {
    server_->Set("script", "CloseAfter", "150");
    server_->Set("edit", "P300", "nowa wartość");
    const std::string import = ImportFileText({{"PIT", "Długi", LongFormLines("")}});
    ASSERT_GT(import.size(), 70000u);
    WriteBytes(import_ + "1a.dta", import);

    Start();
    ASSERT_NE(Main(), nullptr);
    Select(0);
    Click("&Pokaż");
    MessageBoxSeen question = WaitForMessageBox(run_->ProcessId(), 60000);
    ASSERT_TRUE(question);
    EXPECT_EQ(question.text, "Czy zapisać wprowadzone zmiany ?");
    ASSERT_TRUE(PressButton(question.window, IDYES));
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_TRUE(ReadBytes(Archive("1a.dta")) == ArchiveText("PIT", "Długi", LongFormLines("nowa wartość")))
        << "every field, the last one edited";
    EXPECT_TRUE(ReadBytes(import_ + "1a.dta") == import);
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

TEST_F(CommandsTest, AReadBackThatBrokeOffSavesNothingAndSaysSo) {
    server_->Set("script", "CloseAfter", "150");
    server_->Set("script", "BreakFieldAnswer", "1");
    server_->Set("edit", "P1", "nowa");
    const std::string import = ImportFileText({{"PIT", "Jan Kowalski", {"edit=1", "P1=stara", "P2=bez zmian"}}});
    WriteBytes(import_ + "1a.dta", import);
    // An archive copy from an earlier save, which must stay exactly as it is.
    const std::string archived = ArchiveText("PIT", "Jan Kowalski", {"edit=1", "P1=poprzednia", "P2=bez zmian"});
    CreateDirectoryA((server_->Path() + "MvArchiwum").c_str(), nullptr);
    WriteBytes(Archive("1a.dta"), archived);

    Start();
    ASSERT_NE(Main(), nullptr);
    Select(0);
    Click("&Pokaż");
    MessageBoxSeen box = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(box);
    EXPECT_EQ(box.caption, "Błąd");
    EXPECT_EQ(box.text,
              "Nie udało się odczytać z serwera formularzy wszystkich danych formularza.\r\n"
              "Zmiany nie zostały zapisane.");
    ASSERT_TRUE(PressButton(box.window, IDOK));
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(ReadBytes(Archive("1a.dta")), archived);
    EXPECT_EQ(ReadBytes(import_ + "1a.dta"), import);
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

TEST_F(CommandsTest, AShowAnswered0IsTriedAgainOnAFormHoldingTheRecordsData) {
    server_->Set("script", "CloseAfter", "150");
    server_->Set("script", "RefuseShow", "1");
    server_->Set("edit", "P2", "nowa");
    const std::string import = ImportFileText({{"PIT", "Jan Kowalski", {"edit=1", "P1=stara", "P2=bez zmian"}}});
    WriteBytes(import_ + "1a.dta", import);

    Start();
    ASSERT_NE(Main(), nullptr);
    Select(0);
    Click("&Pokaż");
    MessageBoxSeen question = WaitForMessageBox(run_->ProcessId());
    ASSERT_TRUE(question) << "the edit typed into the second form";
    EXPECT_EQ(question.text, "Czy zapisać wprowadzone zmiany ?");
    ASSERT_TRUE(PressButton(question.window, IDYES));
    ASSERT_TRUE(WaitUntilIdle());

    EXPECT_EQ(ReadBytes(Archive("1a.dta")),
              ArchiveText("PIT", "Jan Kowalski", {"edit=1", "P1=stara", "P2=nowa"}));
    EXPECT_EQ(ReadBytes(import_ + "1a.dta"), import);
    // The second form instance received the record's lines before it was shown.
    const auto log = server_->Log();
    std::vector<int> codes;
    std::string secondSend;
    int creates = 0;
    for (const auto& entry : log) {
        if (entry.code == 1 || entry.code == 3 || entry.code == 5) codes.push_back(entry.code);
        creates += entry.code == 1;
        if (entry.code == 5 && creates == 2) secondSend = entry.text;
    }
    EXPECT_EQ(codes, (std::vector<int>{1, 5, 3, 1, 5, 3}));
    EXPECT_EQ(secondSend, "symbol=PIT\r\nname=Jan Kowalski\r\nedit=1\r\nP1=stara\r\nP2=bez zmian\r\n");
    EXPECT_EQ(run_->CloseAndWait(), 0);
}

}  // namespace
}  // namespace e2e
