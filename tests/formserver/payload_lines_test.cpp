#include "formserver/payload_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace formserver {
namespace {

// The lines a server reads from a request's text: split at every CR LF, CR or LF.
std::vector<std::string> ServerLines(const std::string& text) {
    framework::TStringList list;
    list.SetText(text);
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    return lines;
}

struct LineCase {
    const char* name;
    std::string line;
    std::string sent;
};

TEST(PayloadLines, EveryBreakInsideALineBecomesABlank) {
    const LineCase cases[] = {
        {"plain", "Jan Kowalski", "Jan Kowalski"},
        {"empty", "", ""},
        {"line feeds", "x\n1\n0", "x 1 0"},
        {"carriage returns", "x\r1\r0", "x 1 0"},
        {"CR LF", "a\r\nb", "a  b"},
        {"breaks only", "\r\n\n\r", "    "},
        {"at both ends", "\nx\r", " x "},
        {"other control bytes stay", std::string("a\tb\x01" "c\x7f", 6), std::string("a\tb\x01" "c\x7f", 6)},
        {"Windows-1250 letters stay", "Zażółć \xB9\xEA", "Zażółć \xB9\xEA"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(PayloadLine(c.line), c.sent) << c.name;
        EXPECT_EQ(PayloadText(std::vector<std::string>{c.line}), c.sent + "\r\n") << c.name;
    }
}

// A show request: a caption translated into "x", LF, "1", LF, "0" must not push the
// read-only flags out of the third line.
TEST(PayloadLines, ACaptionCannotReplaceTheShowFlags) {
    const std::string text = PayloadText(std::vector<std::string>{"x\n1\n0", "0", "64"});
    EXPECT_EQ(ServerLines(text), (std::vector<std::string>{"x 1 0", "0", "64"}));
}

// Field lines: a value holding a break cannot make a field line of its own.
TEST(PayloadLines, AFieldValueCannotAddAFieldLine) {
    framework::TStringList fields;
    fields.Add("symbol=PIT11");
    fields.Add("P1=a\r\nsymbol=EVIL");
    fields.Add("P2=b\nP3=c\r");
    fields.Add("");
    const std::string text = PayloadText(fields);
    EXPECT_EQ(text, "symbol=PIT11\r\nP1=a  symbol=EVIL\r\nP2=b P3=c \r\n\r\n");
    EXPECT_EQ(ServerLines(text),
              (std::vector<std::string>{"symbol=PIT11", "P1=a  symbol=EVIL", "P2=b P3=c ", ""}));
}

TEST(PayloadLines, WithoutBreaksTheTextIsTheListsOwn) {
    framework::TStringList fields;
    EXPECT_EQ(PayloadText(fields), "");
    EXPECT_EQ(PayloadText(std::vector<std::string>{}), "");
    fields.Add("symbol=A");
    fields.Add("P1=1");
    fields.Add(std::string(70000, 'x'));
    EXPECT_EQ(PayloadText(fields), fields.Text());
}

}  // namespace
}  // namespace formserver
