#pragma once
// The placement facility: restores its form's state, position and size from a storage
// when the form is first shown, and saves them when the form is destroyed. Values go
// under AppStoragePath ("section\"): State (0 normal, 1 minimised, 2 maximised), Left,
// Top, Width, Height (the normal position, in workspace coordinates) and PixelsPerInch.
// A saved rectangle that lies off every monitor is not restored; a size saved at
// another screen resolution is not restored either. A window saved minimised comes
// back in its normal state.
//
// The storage is referenced, not owned; it must outlive its use here.
#include <string>

#include "framework/component.h"
#include "framework/form.h"
#include "placement/app_storage.h"
#include "placement/options.h"

namespace placement {

class TBasicFormPlacement : public framework::TComponent, public framework::TFormHook {
public:
    explicit TBasicFormPlacement(framework::TComponent* owner);
    ~TBasicFormPlacement() override;

    TCustomAppStorage* Storage() const { return storage_; }
    void SetStorage(TCustomAppStorage* storage) { storage_ = storage; }
    TPlatformOptions PlatformOptions() const { return options_; }
    void SetPlatformOptions(TPlatformOptions options) { options_ = options; }
    const std::string& AppStoragePath() const { return appStoragePath_; }
    void SetAppStoragePath(const std::string& path);

    void SaveFormPlacement();
    void RestoreFormPlacement();

protected:
    // Joins the owner form's show and destruction.
    void Loaded() override;

private:
    void FormShowing(framework::TForm& form) override;
    void FormDestroying(framework::TForm& form) override;
    framework::TForm* Form() const;
    std::string Path(const char* key) const { return appStoragePath_ + key; }

    TCustomAppStorage* storage_ = nullptr;
    TPlatformOptions options_ = platform::fpState | platform::fpSize | platform::fpLocation;
    std::string appStoragePath_;
    framework::TForm* hookedForm_ = nullptr;
};

}  // namespace placement
