#pragma once
// A storage in the registry: a path "section\key" is the value "key" of the registry
// key Root + "section" under RegRoot. Values are text (REG_SZ) and written at once.
#include <string>

#include "placement/app_storage.h"
#include "placement/options.h"

namespace placement {

class TAppRegistryStorage : public TCustomAppStorage {
public:
    explicit TAppRegistryStorage(framework::TComponent* owner);

    TRegKey RegRoot() const { return regRoot_; }
    void SetRegRoot(TRegKey root) { regRoot_ = root; }
    const std::string& Root() const { return root_; }
    void SetRoot(const std::string& root) { root_ = root; }

    std::string ReadString(const std::string& path, const std::string& defaultValue) override;
    void WriteString(const std::string& path, const std::string& value) override;

private:
    std::string KeyPath(const StoragePath& path) const;

    TRegKey regRoot_ = TRegKey::hkCurrentUser;
    std::string root_;
};

}  // namespace placement
