#pragma once
// Where the placement keeps its values: a storage of text values addressed by paths
// "section\key" (the last backslash separates the key).
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/component.h"

namespace placement {

class TCustomAppStorage : public framework::TComponent {
public:
    using TComponent::TComponent;
    virtual std::string ReadString(const std::string& path, const std::string& defaultValue) = 0;
    virtual void WriteString(const std::string& path, const std::string& value) = 0;
    int32_t ReadInteger(const std::string& path, int32_t defaultValue);
    void WriteInteger(const std::string& path, int32_t value);
};

struct StoragePath {
    std::string section;  // may be empty: the storage's default section
    std::string key;
};
StoragePath SplitStoragePath(std::string_view path);

}  // namespace placement
