#pragma once
// A push button with a picture beside its caption (or a picture only).
#include "framework/glyphs.h"
#include "framework/win_control.h"

namespace framework {

class TBitBtn : public TWinControl {
public:
    TBitBtn(TComponent* owner, TWinControl* parent, const std::string& caption, TGlyph glyph);
    // Runs the click handler as a click of the user would.
    void Click();
    TNotifyEvent OnClick;
protected:
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
private:
    UniqueIcon icon_;
};

}  // namespace framework
