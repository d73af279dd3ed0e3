#include <gtest/gtest.h>

#include "framework/string_list.h"

namespace {

using framework::TStringList;

TEST(TStringList, SortedListRefusesADuplicateInAnyCase) {
    TStringList list;
    list.SetSorted(true);
    EXPECT_EQ(list.Add("b"), 0);
    EXPECT_EQ(list.Add("A"), 0);
    EXPECT_EQ(list.Add("\xA5"), 1);  // Ą between A and B
    EXPECT_EQ(list.Add("a"), -1);
    EXPECT_EQ(list.Text(), "A\r\n\xA5\r\nb\r\n");
    int index = -1;
    EXPECT_TRUE(list.Find("B", index));
    EXPECT_EQ(index, 2);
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
        framework::ListUpdate outer(list);
        framework::ListUpdate inner(list);
        list.Add("y");
        list.Delete(0);
    }
    EXPECT_EQ(changes, 2);
}

}  // namespace
