/*
 * Checks TStringList's sorted insertion with duplicates refused regardless of case, splitting and
 * joining lines with CR LF, name=value lookup, and change notifications held back by nested
 * ListUpdate scopes until the outermost one ends.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "framework/string_list.h"

namespace {

using framework::TStringList;

TEST(TStringList, SortedListRefusesADuplicateInAnyCase) {
    TStringList list;
    list.SetSorted(true);
    EXPECT_EQ(list.Add("b"), 0);
    // In a sorted list Add returns the insertion index, or -1 for a duplicate ignoring case. Byte
    // \xA5 (Ą) sorts after A and before b.
    EXPECT_EQ(list.Add("A"), 0);
    EXPECT_EQ(list.Add("\xA5"), 1);  // Ą between A and B
    EXPECT_EQ(list.Add("a"), -1);
    EXPECT_EQ(list.Text(), "A\r\n\xA5\r\nb\r\n");
    int index = -1;
    EXPECT_TRUE(list.Find("B", index));
    EXPECT_EQ(index, 2);
    // A failed Find still sets index to where the string would go, here 3, past the end.
    EXPECT_FALSE(list.Find("c", index));
    EXPECT_EQ(index, 3);
}

TEST(TStringList, SetTextSplitsAtEveryLineEnd) {
    TStringList list;
    list.SetText("a\r\nb\rc\nd\r\n\r\ne");
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n\r\ne\r\n");
}

TEST(TStringList, NamesAndValuesSplitAtTheFirstEquals) {
    TStringList list;
    list.Add("plain");
    list.Add("Symbol=S=1");
    list.Add("name=");
    EXPECT_EQ(list.IndexOfName("SYMBOL"), 1);
    EXPECT_EQ(list.Values("symbol"), "S=1");
    EXPECT_EQ(list.Values("plain"), "");
    // A line without '=' has an empty name and "name=" an empty value; names match without case.
    EXPECT_EQ(list.Names(0), "");
    EXPECT_EQ(list.ValueFromIndex(2), "");
}

TEST(TStringList, NotificationsWaitForTheOutermostEndUpdate) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&changes] { ++changes; };
    list.Add("x");
    EXPECT_EQ(changes, 1);
    {
        // Both scopes hold back the two changes, and only the outer one's end fires, so changes
        // goes from 1 to 2.
        framework::ListUpdate outer(list);
        framework::ListUpdate inner(list);
        list.Add("y");
        list.Delete(0);
    }
    EXPECT_EQ(changes, 2);
}

// Many lines at once: the same list as adding them one by one (a sorted list keeps its
// order and refuses duplicates), with one notification.
TEST(TStringList, AddLinesAddsCopiesAsAddDoes) {
    const std::vector<std::string_view> lines = {"b=2", "A=1", "a=1", "c"};
    for (const bool sorted : {false, true}) {
        TStringList one, many;
        one.SetSorted(sorted);
        many.SetSorted(sorted);
        one.Add("x");
        many.Add("x");
        for (const std::string_view line : lines) one.Add(std::string(line));
        int changes = 0;
        many.OnChange = [&changes] { ++changes; };
        many.AddLines(lines);
        EXPECT_EQ(many.Text(), one.Text()) << (sorted ? "sorted" : "unsorted");
        EXPECT_EQ(changes, 1);
        many.AddLines({});
        EXPECT_EQ(changes, 1);
    }
}

}  // namespace
