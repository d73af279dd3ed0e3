// The check-list box and the framework's handling of errors that leave an event.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/application.h"
#include "framework/check_list_box.h"
#include "framework/exceptions.h"
#include "framework/form.h"
#include "framework/message_box.h"

namespace framework {
namespace {

struct Counted : TObject {
    explicit Counted(int& alive) : alive_(alive) { ++alive_; }
    ~Counted() override { --alive_; }
    int& alive_;
};

class CheckListBoxTest : public ::testing::Test {
protected:
    CheckListBoxTest() : form_(CreateForm<TForm>(nullptr)), list_(form_.get(), form_.get()) {
        list_.SetAlign(TAlign::alClient);
        list_.SetItemHeight(13);
        form_->SetBounds(0, 0, 300, 200);
        form_->Show();
        Application().ProcessMessages();
    }
    // A point inside entry index: in its check box, or in its text.
    LPARAM PointIn(int index, bool checkBox) {
        RECT rect{};
        SendMessageA(list_.Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        const int x = checkBox ? rect.left + TWinControl::Scale(5) : rect.left + TWinControl::Scale(60);
        return MAKELPARAM(x, (rect.top + rect.bottom) / 2);
    }
    void Click(int index, bool checkBox) {
        SendMessageA(list_.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointIn(index, checkBox));
        SendMessageA(list_.Handle(), WM_LBUTTONUP, 0, PointIn(index, checkBox));
    }

    std::vector<MessageBoxRequest> boxes_;
    ScopedMessageBoxHandler boxHandler_{[this](const MessageBoxRequest& request) {
        boxes_.push_back(request);
        return mb::kIdOk;
    }};
    FormPtr<TForm> form_;
    TCheckListBox list_;
};

TEST_F(CheckListBoxTest, EntriesOwnTheirObjectsAndTheirTextsAreTheListBoxs) {
    int alive = 0;
    EXPECT_EQ(list_.ItemIndex(), -1);
    list_.BeginUpdate();
    for (int i = 0; i < 3000; ++i) list_.AddItem("pozycja " + std::to_string(i) + " ąść", std::make_unique<Counted>(alive), i % 2 == 0);
    list_.EndUpdate();
    EXPECT_EQ(alive, 3000);
    EXPECT_EQ(list_.Count(), 3000);
    EXPECT_EQ(SendMessageA(list_.Handle(), LB_GETCOUNT, 0, 0), 3000);
    EXPECT_EQ(list_.Items(2999), "pozycja 2999 ąść");
    EXPECT_TRUE(list_.Checked(0));
    EXPECT_FALSE(list_.Checked(1));
    EXPECT_EQ(list_.ItemIndex(), 0);
    list_.FreeObject(5);
    EXPECT_EQ(list_.Objects(5), nullptr);
    EXPECT_EQ(alive, 2999);
    list_.Clear();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(list_.Count(), 0);
    EXPECT_EQ(list_.ItemIndex(), -1);
}

TEST_F(CheckListBoxTest, SpaceTogglesTheEntryWithTheCaret) {
    for (int i = 0; i < 3; ++i) list_.AddItem("e" + std::to_string(i), nullptr);
    list_.SetItemIndex(1);
    int clicks = 0;
    list_.OnClickCheck = [&] { ++clicks; };
    SendMessageA(list_.Handle(), WM_KEYDOWN, VK_SPACE, 0);
    SendMessageA(list_.Handle(), WM_CHAR, ' ', 0);
    SendMessageA(list_.Handle(), WM_KEYUP, VK_SPACE, 0);
    EXPECT_FALSE(list_.Checked(0));
    EXPECT_TRUE(list_.Checked(1));
    EXPECT_FALSE(list_.Checked(2));
    EXPECT_EQ(list_.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CheckListBoxTest, AClickTogglesOnlyInTheCheckBox) {
    for (int i = 0; i < 3; ++i) list_.AddItem("e" + std::to_string(i), nullptr);
    int doubleClicks = 0;
    list_.OnDblClick = [&] { ++doubleClicks; };
    Click(2, true);
    EXPECT_TRUE(list_.Checked(2));
    EXPECT_EQ(list_.ItemIndex(), 2);
    Click(1, false);
    EXPECT_FALSE(list_.Checked(1));
    EXPECT_TRUE(list_.Selected(1));

    // A double click on a check box toggles it back and opens nothing...
    SendMessageA(list_.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointIn(2, true));
    SendMessageA(list_.Handle(), WM_LBUTTONUP, 0, PointIn(2, true));
    EXPECT_FALSE(list_.Checked(2));
    EXPECT_EQ(doubleClicks, 0);
    // ...one on the text is the list's double click.
    SendMessageA(list_.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointIn(0, false));
    SendMessageA(list_.Handle(), WM_LBUTTONUP, 0, PointIn(0, false));
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(list_.Checked(0));
}

// LB_ITEMFROMPOINT answers 16 bits of the index: a click on a check box far down a
// long list must still toggle that entry, not the one 65,536 entries earlier.
TEST_F(CheckListBoxTest, AClickOnACheckBoxBeyond65535EntriesTogglesThatEntry) {
    constexpr int kEntries = 70000;
    list_.BeginUpdate();
    for (int i = 0; i < kEntries; ++i) list_.AddItem("e" + std::to_string(i), nullptr);
    list_.EndUpdate();
    for (int target : {65536 + 5, kEntries - 1}) {
        SendMessageA(list_.Handle(), LB_SETTOPINDEX, target - 2, 0);
        Application().ProcessMessages();
        Click(target, true);
        EXPECT_TRUE(list_.Checked(target)) << target;
        EXPECT_FALSE(list_.Checked(target - 65536)) << target;
    }
}

// An entry's text far longer than a line can show is kept cut to what may show, not
// handed whole to the system's list box and text drawing.
TEST_F(CheckListBoxTest, AnEntryOf100000CharactersIsKeptCutAndPainted) {
    list_.AddItem(std::string(100000, 'W'), nullptr, true);
    list_.AddItem("krótka", nullptr);
    list_.SetSelected(0, true);
    RedrawWindow(list_.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Application().ProcessMessages();
    EXPECT_EQ(list_.Items(0), std::string(300, 'W'));
    EXPECT_EQ(list_.Items(1), "krótka");
}

TEST_F(CheckListBoxTest, MultipleSelection) {
    for (int i = 0; i < 5; ++i) list_.AddItem("e" + std::to_string(i), nullptr);
    list_.SetSelected(1, true);
    list_.SetSelected(3, true);
    EXPECT_EQ(list_.SelCount(), 2);
    EXPECT_TRUE(list_.Selected(3));
    EXPECT_FALSE(list_.Selected(2));
}

// An error leaving an event handler is shown in a box captioned with the program's
// title; the silent abort is not shown at all.
TEST_F(CheckListBoxTest, ErrorsLeavingAHandlerAreShownAbortIsSilent) {
    Application().SetTitle("Tytuł programu");
    list_.AddItem("e", nullptr);
    list_.OnDblClick = [] { throw Exception("Zła definicja formularza w pliku importowym"); };
    SendMessageA(list_.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointIn(0, false));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "Zła definicja formularza w pliku importowym.");
    EXPECT_EQ(boxes_[0].caption, "Tytuł programu");
    EXPECT_EQ(boxes_[0].flags, mb::kOk | mb::kIconError);

    list_.OnDblClick = [] { Abort(); };
    SendMessageA(list_.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointIn(0, false));
    CallEvent([] { Abort(); });
    EXPECT_EQ(boxes_.size(), 1u);
    CallEvent([] { throw Exception("Koniec."); });
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text, "Koniec.");
}

}  // namespace
}  // namespace framework
