// The picture button: its picture greyed while disabled, and a click or Enter that runs
// its handler only while it is enabled, whatever message carries the click.
#include <gtest/gtest.h>

#include <windows.h>

#include "framework/application.h"
#include "framework/bit_btn.h"
#include "framework/form.h"

namespace framework {
namespace {

class PictureButtonTest : public ::testing::Test {
protected:
    PictureButtonTest() : form_(CreateForm<TForm>(nullptr)), button_(form_.get(), form_.get(), "Drukuj", TGlyph::Print) {
        form_->SetBounds(0, 0, 300, 200);
        form_->Show();
        Application().ProcessMessages();
        button_.OnClick = [this] { ++clicks_; };
    }
    // A click as the button reports it to its window, and a click as a program sends it.
    void ReportedClick() {
        SendMessageA(form_->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button_.Handle()), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button_.Handle()));
    }
    void Enter() { SendMessageA(button_.Handle(), WM_KEYDOWN, VK_RETURN, 1); }

    FormPtr<TForm> form_;
    TBitBtn button_;
    int clicks_ = 0;
};

TEST_F(PictureButtonTest, DisablingGreysThePictureAndEnablingRestoresIt) {
    TBitBtn pictureOnly(form_.get(), form_.get(), "", TGlyph::Folder);
    for (TBitBtn* button : {&button_, &pictureOnly}) {
        const HICON normal = button->Picture();
        ASSERT_NE(normal, nullptr);

        button->SetEnabled(false);
        const HICON greyed = button->Picture();
        EXPECT_NE(greyed, nullptr);
        EXPECT_NE(greyed, normal);

        button->SetEnabled(true);
        EXPECT_EQ(button->Picture(), normal);
    }
}

TEST_F(PictureButtonTest, ClicksAndEnterRunTheHandlerOnlyWhileEnabled) {
    struct Step {
        const char* name;
        bool enabled;
        bool enter;  // else a reported click
        int clicksAfter;
    };
    const Step steps[] = {
        {"reported click, enabled", true, false, 1},
        {"Enter, enabled", true, true, 2},
        {"reported click, disabled", false, false, 2},
        {"Enter, disabled", false, true, 2},
        {"reported click, enabled again", true, false, 3},
    };
    for (const Step& step : steps) {
        button_.SetEnabled(step.enabled);
        if (step.enter)
            Enter();
        else
            ReportedClick();
        EXPECT_EQ(clicks_, step.clicksAfter) << step.name;
    }
}

}  // namespace
}  // namespace framework
