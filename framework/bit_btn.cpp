#include "framework/bit_btn.h"

#include <commctrl.h>

namespace framework {

TBitBtn::TBitBtn(TComponent* owner, TWinControl* parent, const std::string& caption, TGlyph glyph)
    : TWinControl(owner, parent),
      icon_(CreateGlyphIcon(glyph, Scale(caption.empty() ? 16 : 14))),
      greyedIcon_(CreateGlyphIcon(glyph, Scale(caption.empty() ? 16 : 14), TGlyphLook::Greyed)) {
    CreateChild("BUTTON", caption, BS_PUSHBUTTON | WS_TABSTOP | (caption.empty() ? BS_ICON : 0));
    ShowPicture(true);
    // The buttons are narrow: the picture and the caption need the room the margins take.
    RECT margin{Scale(1), 0, Scale(1), 0};
    SendMessageA(Handle(), BCM_SETTEXTMARGIN, 0, reinterpret_cast<LPARAM>(&margin));
}

void TBitBtn::Click() {
    if (OnClick) OnClick();
}

HICON TBitBtn::Picture() const { return shown_; }

// The system's own disabled look of a picture is an embossed shape; ours is the picture
// itself in grey, as the other disabled controls show their text.
void TBitBtn::ShowPicture(bool enabled) {
    const UniqueIcon& icon = enabled || !greyedIcon_ ? icon_ : greyedIcon_;
    if (!icon) return;
    shown_ = icon.Get();
    SendMessageA(Handle(), BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(shown_));
}

bool TBitBtn::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_ENABLE:
            ShowPicture(wParam != FALSE);
            return false;
        case WM_GETDLGCODE: {
            // Enter belongs to the focused button, not to a default button of the window.
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            result = DefaultHandler(message, wParam, lParam);
            if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) result |= DLGC_WANTMESSAGE;
            return true;
        }
        case WM_KEYDOWN:
            if (wParam != VK_RETURN) return false;
            if (IsWindowEnabled(Handle())) Click();
            result = 0;
            return true;
        case WM_CHAR:
            if (wParam != '\r') return false;
            result = 0;  // no beep
            return true;
        default:
            return false;
    }
}

bool TBitBtn::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    // Only an enabled button runs its click, whatever click message reaches it.
    if (IsWindowEnabled(Handle())) Click();
    result = 0;
    return true;
}

}  // namespace framework
