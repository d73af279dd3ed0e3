/*
 * A panel is a child window of its own registered class with the button-face background, painted
 * with a raised inner edge around its client area.
 */
#include "framework/panel.h"

namespace framework {

TPanel::TPanel(TComponent* owner, TWinControl* parent) : TWinControl(owner, parent) {
    RegisterOwnClass("MvPanel", CS_HREDRAW | CS_VREDRAW, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // WS_EX_CONTROLPARENT lets dialog Tab navigation reach the controls inside the panel.
    CreateChild("MvPanel", std::string(), WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

bool TPanel::WndProc(UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(Handle(), &paint);
    RECT area{};
    GetClientRect(Handle(), &area);
    DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
    EndPaint(Handle(), &paint);
    result = 0;
    return true;
}

}  // namespace framework
