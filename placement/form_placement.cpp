/*
 * Adds storage selection on top of TBasicFormPlacement. Properties set while loading are kept in
 * fields. If no storage was assigned, Loaded then creates an owned INI or registry storage from
 * those fields and hands it to the base. After loading, the setters forward to whichever storage
 * is current, found by dynamic_cast on the base's storage; RegistryRoot and UseRegistry refresh
 * their fields from it. Assigning an outside storage frees the owned ones.
 */
#include "placement/form_placement.h"

namespace placement {

TFormPlacement::TFormPlacement(framework::TComponent* owner) : TBasicFormPlacement(owner) {
    // State plus position expands to state, size and location, the same set the base starts with.
    SetPlatformOptions(ToPlatformOptions(fpState | fpPosition));
}

// The storages go with the component, after the facility has let go of them.
TFormPlacement::~TFormPlacement() {
    // The base's pointer is cleared first, so it never refers to a freed storage.
    SetStorage(nullptr);
    registryStorage_.reset();
    iniStorage_.reset();
}

TAppIniFileStorage* TFormPlacement::CurrentIniStorage() const { return dynamic_cast<TAppIniFileStorage*>(Storage()); }
TAppRegistryStorage* TFormPlacement::CurrentRegistryStorage() const {
    return dynamic_cast<TAppRegistryStorage*>(Storage());
}

TCustomAppStorage* TFormPlacement::AppStorage() const {
    TCustomAppStorage* current = Storage();
    // Owned storages are hidden, so only an assigned storage reads back here.
    if (current && (current == iniStorage_.get() || current == registryStorage_.get())) return nullptr;
    return current;
}

void TFormPlacement::SetAppStorage(TCustomAppStorage* storage) {
    // Assigning the current storage again returns early, so an owned storage that is in use is not
    // freed.
    if (storage == Storage()) return;
    SetStorage(storage);
    // The owned storages are freed after the base has switched away from them. Passing null leaves
    // no storage at all.
    iniStorage_.reset();
    registryStorage_.reset();
}

void TFormPlacement::SetIniFileName(const std::string& fileName) {
    iniFileName_ = fileName;
    // While loading, an empty name only sets the field. Otherwise the name goes to the current
    // storage: an INI storage's file name, or a registry storage's root with a separator added,
    // e.g. "Software\App" becomes "Software\App\".
    if (fileName.empty() && Loading()) return;
    if (TAppIniFileStorage* ini = CurrentIniStorage())
        ini->SetFileName(fileName);
    else if (TAppRegistryStorage* registry = CurrentRegistryStorage())
        registry->SetRoot(WithRootBackslash(fileName));
    UpdateStoragePath();
}

void TFormPlacement::SetIniSection(const std::string& section) {
    iniSection_ = section;
    if (section.empty() && Loading()) return;
    if (TAppIniFileStorage* ini = CurrentIniStorage()) ini->SetDefaultSection(section);
    UpdateStoragePath();
}

TPlacementRegRoot TFormPlacement::RegistryRoot() {
    // Reads the root back from a current registry storage, so a change made on that storage
    // directly shows here.
    if (TAppRegistryStorage* registry = CurrentRegistryStorage()) registryRoot_ = FromPlatformRegKey(registry->RegRoot());
    return registryRoot_;
}

void TFormPlacement::SetRegistryRoot(TPlacementRegRoot root) {
    registryRoot_ = root;
    // While loading, the default root needs no forwarding; Loaded passes registryRoot_ to the
    // storage it creates.
    if (root == TPlacementRegRoot::prCurrentUser && Loading()) return;
    if (TAppRegistryStorage* registry = CurrentRegistryStorage()) registry->SetRegRoot(ToPlatformRegKey(root));
}

bool TFormPlacement::UseRegistry() {
    if (CurrentIniStorage())
        useRegistry_ = false;
    else if (CurrentRegistryStorage())
        useRegistry_ = true;
    // The current storage's kind overrides the flag. With no storage, or one of neither kind, the
    // value from SetUseRegistry is returned.
    return useRegistry_;
}

void TFormPlacement::UpdateStoragePath() {
    // An empty section leaves AppStoragePath unchanged rather than clearing it.
    if (!iniSection_.empty()) SetAppStoragePath(iniSection_);
}

void TFormPlacement::Loaded() {
    TBasicFormPlacement::Loaded();
    // An assigned storage takes precedence, and nothing is created.
    if (Storage()) return;
    if (UseRegistry()) {
        // Owned through unique_ptr and given this component as its owner.
        registryStorage_ = std::make_unique<TAppRegistryStorage>(this);
        registryStorage_->SetRoot(WithRootBackslash(iniFileName_));
        registryStorage_->SetRegRoot(ToPlatformRegKey(registryRoot_));
        SetStorage(registryStorage_.get());
    } else {
        iniStorage_ = std::make_unique<TAppIniFileStorage>(this);
        iniStorage_->SetFileName(iniFileName_);
        iniStorage_->SetDefaultSection(iniSection_);
        SetStorage(iniStorage_.get());
    }
    UpdateStoragePath();
}

}  // namespace placement
