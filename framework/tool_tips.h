#pragma once
// The tooltip control of a form: a short text shown when the mouse rests on a control.
#include <windows.h>

#include <string>

#include "framework/win_handles.h"

namespace framework {

class TToolTips {
public:
    explicit TToolTips(HWND form);
    // Shows text for the control (a child window of the form); replaces an earlier text.
    void Add(HWND control, const std::string& text);
    // The text shown for the control; empty when it has none.
    std::string Text(HWND control) const;
    HWND Handle() const { return window_.Get(); }

private:
    UniqueWindow window_;
};

}  // namespace framework
