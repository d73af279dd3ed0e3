#pragma once
// A panel: a raised area that holds other controls.
#include "framework/win_control.h"

namespace framework {

class TPanel : public TWinControl {
public:
    TPanel(TComponent* owner, TWinControl* parent);
protected:
    bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace framework
