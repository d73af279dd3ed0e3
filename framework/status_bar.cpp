#include "framework/status_bar.h"

#include <commctrl.h>

namespace framework {

TStatusBar::TStatusBar(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {
    CreateChild(STATUSCLASSNAMEA, std::string(), SBARS_SIZEGRIP);
    SetAlign(TAlign::alBottom);
}

void TStatusBar::SetSimpleText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    SendMessageA(Handle(), SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text_.c_str()));
    Repaint();
}

int TStatusBar::AlignedHeight() {
    // The control sizes itself for its font when told that its parent's size changed.
    SendMessageA(Handle(), WM_SIZE, 0, 0);
    RECT rect{};
    GetWindowRect(Handle(), &rect);
    return rect.bottom - rect.top;
}

}  // namespace framework
