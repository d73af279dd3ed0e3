#pragma once
// A check box whose caption may wrap onto several lines ("Zapisz\r\nzmiany").
// OnClick runs when the user changes the state and when SetChecked changes it.
#include "framework/win_control.h"

namespace framework {

class TCheckBox : public TWinControl {
public:
    TCheckBox(TComponent* owner, TWinControl* parent, const std::string& caption);
    bool Checked() const;
    void SetChecked(bool checked);
    TNotifyEvent OnClick;
protected:
    bool Notification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace framework
