// The status bar's texts: the Polish forms of the counts and the texts built on them.
#include <gtest/gtest.h>

#include "app/status_texts.h"

namespace app {
namespace {

// The three forms are, in order, for 1, for counts taking the 2 to 4 form, and for all the rest.
constexpr CountWords kForms{"formularz", "formularze", "formularzy"};

TEST(StatusTextsTest, CountsTakeThePolishFormOfTheirNumber) {
    struct Case {
        long long count;
        const char* word;
    };
    // The cases give this rule. Only 1 takes the first form. A last digit of 2 to 4 takes the
    // second, unless the last two digits are 12 to 14. Everything else takes the third, including
    // 0, 11, 21, 101 and 1000. For example 122 ends in 2 and its last two digits are 22, so it
    // takes "formularze", while 112 ends in 12 and takes "formularzy".
    const Case cases[] = {
        {0, "formularzy"},   {1, "formularz"},    {2, "formularze"},   {4, "formularze"},  {5, "formularzy"},
        {11, "formularzy"},  {12, "formularzy"},  {14, "formularzy"},  {21, "formularzy"}, {22, "formularze"},
        {24, "formularze"},  {25, "formularzy"},  {101, "formularzy"}, {102, "formularze"}, {111, "formularzy"},
        {112, "formularzy"}, {122, "formularze"}, {1000, "formularzy"}, {1002, "formularze"}, {1013, "formularzy"},
    };
    for (const Case& c : cases) EXPECT_EQ(CountedText(c.count, kForms), std::to_string(c.count) + " " + c.word);
}

// A total of zero replaces the whole text with the "Brak formularzy" message. The marked count
// picks zaznaczony, zaznaczone or zaznaczonych by the same rule as the total. PrintedStatusText
// adds ", przerwano" when its third argument is false.
TEST(StatusTextsTest, ListPrintingAndPrintedTexts) {
    EXPECT_EQ(ListStatusText("C:\\Dane\\Import\\", 6, 4), "C:\\Dane\\Import\\ — 6 formularzy, 4 zaznaczone");
    EXPECT_EQ(ListStatusText("C:\\Dane\\1a.dta", 1, 1), "C:\\Dane\\1a.dta — 1 formularz, 1 zaznaczony");
    EXPECT_EQ(ListStatusText("D:\\", 22, 0), "D:\\ — 22 formularze, 0 zaznaczonych");
    EXPECT_EQ(ListStatusText("D:\\", 300, 12), "D:\\ — 300 formularzy, 12 zaznaczonych");
    EXPECT_EQ(ListStatusText("C:\\Dane\\Import\\", 0, 0), "Brak formularzy do wydruku w C:\\Dane\\Import\\");
    EXPECT_EQ(PrintingStatusText(75, 300, "Jan Kowalski"), "Drukowanie 75 z 300: Jan Kowalski");
    EXPECT_EQ(PrintedStatusText(300, 300, true), "Wydrukowano 300 z 300");
    EXPECT_EQ(PrintedStatusText(75, 300, false), "Wydrukowano 75 z 300, przerwano");
}

}  // namespace
}  // namespace app
