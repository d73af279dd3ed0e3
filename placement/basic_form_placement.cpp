/*
 * Saves and restores a form's window placement through a storage. Loaded hooks the owner form.
 * Through that hook, showing the form calls RestoreFormPlacement, and destroying it calls
 * SaveFormPlacement and then unhooks. Both methods work on the window's normal rectangle from
 * GetWindowPlacement; the option bits decide which of state, size and location are written or
 * applied, each under AppStoragePath. hookedForm_ remembers the hooked form, so the destructor
 * removes the hook only while it is still in place.
 */
#include "placement/basic_form_placement.h"

#include <windows.h>

#include "framework/win_control.h"
#include "placement/stored_rect.h"

namespace placement {
namespace {
// Default passed to ReadInteger, so an absent value can be told apart from a stored number.
constexpr int32_t kMissing = INT32_MIN;
constexpr int kStateNormal = 0, kStateMinimized = 1, kStateMaximized = 2;

ScreenRect FromRect(const RECT& r) { return ScreenRect{r.left, r.top, r.right, r.bottom}; }
RECT ToRect(const ScreenRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
}  // namespace

TBasicFormPlacement::TBasicFormPlacement(framework::TComponent* owner) : TComponent(owner) {}

TBasicFormPlacement::~TBasicFormPlacement() {
    // After FormDestroying, hookedForm_ is null and the form is not touched here.
    if (hookedForm_) hookedForm_->RemoveHook(this);
}

void TBasicFormPlacement::SetAppStoragePath(const std::string& path) {
    appStoragePath_ = path;
    // The trailing backslash lets Path append key names directly: "Main" gives "Main\Left". An
    // empty path stays empty, which leaves the keys in the storage's default section.
    if (!appStoragePath_.empty() && appStoragePath_.back() != '\\') appStoragePath_ += '\\';
}

framework::TForm* TBasicFormPlacement::Form() const { return dynamic_cast<framework::TForm*>(Owner()); }

void TBasicFormPlacement::Loaded() {
    framework::TForm* form = Form();
    // A repeated Loaded does not hook the same form twice.
    if (form && form != hookedForm_) {
        form->AddHook(this);
        hookedForm_ = form;
    }
}

void TBasicFormPlacement::FormShowing(framework::TForm&) { RestoreFormPlacement(); }
// The form goes first when it does not own this component: let go of it now.
void TBasicFormPlacement::FormDestroying(framework::TForm& form) {
    // Saves while the form still exists, then unhooks and forgets the form, so the destructor does
    // not remove the hook a second time.
    SaveFormPlacement();
    form.RemoveHook(this);
    hookedForm_ = nullptr;
}

void TBasicFormPlacement::SaveFormPlacement() {
    framework::TForm* form = Form();
    // A window never shown has no position of the user's to keep.
    if (!storage_ || !form || !form->Handle() || !form->WasShown()) return;
    HWND window = form->Handle();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return;
    // rcNormalPosition is the restored rectangle even while the window is maximised or minimised,
    // so the saved size and location are those of the normal state.
    const RECT& normal = placement.rcNormalPosition;
    if (options_ & platform::fpState)
        storage_->WriteInteger(Path("State"), IsZoomed(window) ? kStateMaximized : IsIconic(window) ? kStateMinimized : kStateNormal);
    if (options_ & platform::fpLocation) {
        storage_->WriteInteger(Path("Left"), normal.left);
        storage_->WriteInteger(Path("Top"), normal.top);
    }
    if (options_ & platform::fpSize) {
        storage_->WriteInteger(Path("Width"), normal.right - normal.left);
        storage_->WriteInteger(Path("Height"), normal.bottom - normal.top);
        // Stores the current value of Scale(96). Restore applies the saved size only when this
        // value matches again.
        storage_->WriteInteger(Path("PixelsPerInch"), framework::TWinControl::Scale(96));
    }
}

void TBasicFormPlacement::RestoreFormPlacement() {
    framework::TForm* form = Form();
    if (!storage_ || !form || !form->Handle()) return;
    HWND window = form->Handle();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (!GetWindowPlacement(window, &placement)) return;
    // Starts from the current normal rectangle, so a disabled option or an absent value keeps the
    // current edges.
    RECT rect = placement.rcNormalPosition;
    const RECT before = rect;

    if (options_ & platform::fpSize) {
        const int32_t width = storage_->ReadInteger(Path("Width"), kMissing);
        const int32_t height = storage_->ReadInteger(Path("Height"), kMissing);
        const int32_t dpi = storage_->ReadInteger(Path("PixelsPerInch"), kMissing);
        // Example: Width 800 and Height 600, with no PixelsPerInch or a matching one, keep left
        // and top and give right = left + 800 and bottom = top + 600.
        if (width > 0 && height > 0 && width != kMissing && height != kMissing &&
            (dpi == kMissing || dpi == framework::TWinControl::Scale(96)))
            rect = ToRect(WithStoredSize(FromRect(rect), width, height));
    }
    if (options_ & platform::fpLocation) {
        const int32_t left = storage_->ReadInteger(Path("Left"), kMissing);
        const int32_t top = storage_->ReadInteger(Path("Top"), kMissing);
        // The size is applied first; the move then keeps that width and height. Left and Top must
        // both be present.
        if (left != kMissing && top != kMissing) rect = ToRect(MovedTo(FromRect(rect), left, top));
    }
    // Only a changed rectangle that touches some monitor is written. MONITOR_DEFAULTTONULL yields
    // null when it meets none, so an off-screen saved position is dropped, size included.
    if (!EqualRect(&rect, &before) && MonitorFromRect(&rect, MONITOR_DEFAULTTONULL)) {
        placement.rcNormalPosition = rect;
        placement.showCmd = SW_HIDE;  // shown by the form itself
        // With no flags set, the structure's minimised position is not applied.
        placement.flags = 0;
        SetWindowPlacement(window, &placement);
    }
    // Only the maximised state is restored. A stored normal or minimised state, or a missing one
    // (default 0), leaves the window state as it is.
    if ((options_ & platform::fpState) && storage_->ReadInteger(Path("State"), kStateNormal) == kStateMaximized)
        form->SetWindowState(framework::TWindowState::wsMaximized);
}

}  // namespace placement
