#include "framework/bit_btn.h"

namespace framework {

TBitBtn::TBitBtn(TComponent* owner, TWinControl* parent, const std::string& caption, TGlyph glyph)
    : TWinControl(owner, parent), icon_(CreateGlyphIcon(glyph, Scale(16))) {
    CreateChild("BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP | (caption.empty() ? BS_ICON : 0));
    if (icon_) SendMessageA(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon_.Get()));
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
