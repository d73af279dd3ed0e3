/*
 * Wraps a system auto check box whose state is read and set with BM_GETCHECK and BM_SETCHECK.
 * OnClick runs both for user clicks that arrive as BN_CLICKED and for SetChecked calls that change
 * the state.
 */
#include "framework/check_box.h"

#include "framework/form.h"

namespace framework {

TCheckBox::TCheckBox(TComponent* owner, TWinControl* parent, const std::string& caption) : TWinControl(owner, parent) {
    CreateChild("BUTTON", caption, BS_AUTOCHECKBOX | BS_MULTILINE | WS_TABSTOP);
}

bool TCheckBox::Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
    // Setting the state it already has does nothing, so OnClick fires only on a real change.
    if (checked == Checked()) return;
    SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    CallEvent(OnClick);
}

bool TCheckBox::Notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    if (!IsWindowEnabled(Handle())) {
        // Should a click message toggle the disabled box, its state stays as it was.
        SendMessageA(Handle(), BM_SETCHECK, Checked() ? BST_UNCHECKED : BST_CHECKED, 0);
        result = 0;
        return true;
    }
    CallEvent(OnClick);
    result = 0;
    return true;
}

}  // namespace framework
