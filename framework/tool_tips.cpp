/*
 * Keeps one topmost tooltip popup per form and registers each control as a tool keyed by its own
 * window handle, with its parent as owner; TTF_SUBCLASS makes the tooltip watch the control's
 * mouse messages itself. Both methods do nothing, or return an empty string, when the tooltip
 * window was not created or the control is null.
 */
#include "framework/tool_tips.h"

#include <commctrl.h>

#include <vector>

namespace framework {
namespace {

// The size every version of the control understands.
TOOLINFOA ToolFor(HWND control) {
    TOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

}  // namespace

TToolTips::TToolTips(HWND form)
    : window_(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                              GetModuleHandleA(nullptr), nullptr)) {}

void TToolTips::Add(HWND control, const std::string& text) {
    if (!window_ || !control) return;
    TOOLINFOA tool = ToolFor(control);
    // Removing the tool first makes a repeated Add replace the text instead of adding a second
    // tool.
    SendMessageA(window_.Get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = const_cast<char*>(text.c_str());
    SendMessageA(window_.Get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string TToolTips::Text(HWND control) const {
    if (!window_ || !control) return std::string();
    // The zeroed buffer gives an empty string when the control has no tool.
    std::vector<char> text(INFOTIPSIZE + 1, '\0');
    TOOLINFOA tool = ToolFor(control);
    tool.lpszText = text.data();
    SendMessageA(window_.Get(), TTM_GETTEXTA, text.size(), reinterpret_cast<LPARAM>(&tool));
    return std::string(text.data());
}

}  // namespace framework
