#pragma once
// A push button with a picture beside its caption (or a picture only). Disabled, it
// shows its picture greyed. Enter presses it when it has the focus, as Space does.
#include "framework/glyphs.h"
#include "framework/win_control.h"

namespace framework {

class TBitBtn : public TWinControl {
public:
    TBitBtn(TComponent* owner, TWinControl* parent, const std::string& caption, TGlyph glyph);
    // Runs the click handler as a click of the user would.
    void Click();
    TNotifyEvent OnClick;
    // The picture shown now (the greyed one while the button is disabled).
    HICON Picture() const;
protected:
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
private:
    void ShowPicture(bool enabled);
    UniqueIcon icon_;
    UniqueIcon greyedIcon_;
    HICON shown_ = nullptr;
};

}  // namespace framework
