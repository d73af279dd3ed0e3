#include "framework/bit_btn.h"

#include <commctrl.h>

namespace framework {

TBitBtn::TBitBtn(TComponent* owner, TWinControl* parent, const std::string& caption, TGlyph glyph)
    : TWinControl(owner, parent), icon_(CreateGlyphIcon(glyph, Scale(caption.empty() ? 16 : 14))) {
    CreateChild("BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP | (caption.empty() ? BS_ICON : 0));
    if (icon_) SendMessageA(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_.Get()));
    // The buttons are narrow: the picture and the caption need the room the margins take.
    RECT margin{Scale(1), 0, Scale(1), 0};
    SendMessageA(Handle(), BCM_SETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
}

void TBitBtn::Click() {
    if (OnClick) OnClick();
}

bool TBitBtn::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    Click();
    result = 0;
    return true;
}

}  // namespace framework
