#pragma once
// The placement component of the main window. On top of the placement facility it
// chooses the storage: when none was assigned by the end of loading it creates an INI
// file storage on IniFileName with the default section IniSection (published as
// ApplIni, the settings document of the window) or, with UseRegistry, a registry
// storage rooted at IniFileName. The storages it created are its own and die with it;
// the INI storage writes the settings file then.
#include <memory>
#include <string>

#include "placement/app_ini_file_storage.h"
#include "placement/app_registry_storage.h"
#include "placement/basic_form_placement.h"
#include "placement/options.h"

namespace placement {

class TFormPlacement : public TBasicFormPlacement {
public:
    explicit TFormPlacement(framework::TComponent* owner);
    ~TFormPlacement() override;

    // A storage this component created reads as none.
    TCustomAppStorage* AppStorage() const;
    void SetAppStorage(TCustomAppStorage* storage);
    const std::string& IniFileName() const { return iniFileName_; }
    void SetIniFileName(const std::string& fileName);
    const std::string& IniSection() const { return iniSection_; }
    void SetIniSection(const std::string& section);
    TPlacementRegRoot RegistryRoot();
    void SetRegistryRoot(TPlacementRegRoot root);
    bool UseRegistry();
    void SetUseRegistry(bool useRegistry) { useRegistry_ = useRegistry; }
    TPlacementOptions Options() const { return FromPlatformOptions(PlatformOptions()); }
    void SetOptions(TPlacementOptions options) { SetPlatformOptions(ToPlatformOptions(options)); }
    TAppIniFileStorage* ApplIni() const { return iniStorage_.get(); }

protected:
    void Loaded() override;

private:
    TAppIniFileStorage* CurrentIniStorage() const;
    TAppRegistryStorage* CurrentRegistryStorage() const;
    void UpdateStoragePath();

    std::unique_ptr<TAppIniFileStorage> iniStorage_;
    std::unique_ptr<TAppRegistryStorage> registryStorage_;
    std::string iniFileName_;
    std::string iniSection_;
    TPlacementRegRoot registryRoot_ = TPlacementRegRoot::prCurrentUser;
    bool useRegistry_ = false;
};

}  // namespace placement
