#pragma once
// The system's status-bar control along the bottom of its form, one text part. Its text
// is readable by other programs as the window's text (WM_GETTEXT).
#include "framework/win_control.h"

namespace framework {

class TStatusBar : public TWinControl {
public:
    TStatusBar(TComponent* owner, TWinControl* parent);
    std::string SimpleText() const { return text_; }
    // Sets the text and paints it at once (also while a long command keeps the message
    // loop from running); an unchanged text costs nothing.
    void SetSimpleText(const std::string& text);
    int AlignedHeight() override;

private:
    std::string text_;
};

}  // namespace framework
