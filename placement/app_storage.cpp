/*
 * Gives every storage integer reads and writes built on its string ones. Also splits a path at its
 * last backslash into a section and a key.
 */
#include "placement/app_storage.h"

#include "placement/mem_ini_file.h"

namespace placement {

int32_t TCustomAppStorage::ReadInteger(const std::string& path, int32_t defaultValue) {
    return StrToIntDef(ReadString(path, std::string()), defaultValue);
}

void TCustomAppStorage::WriteInteger(const std::string& path, int32_t value) { WriteString(path, std::to_string(value)); }

StoragePath SplitStoragePath(std::string_view path) {
    const size_t slash = path.rfind('\\');
    // With no backslash, the whole path is the key and the section is empty: "Left" gives section
    // "" and key "Left".
    if (slash == std::string_view::npos) return StoragePath{std::string(), std::string(path)};
    std::string_view section = path.substr(0, slash);
    while (!section.empty() && section.front() == '\\') section.remove_prefix(1);
    // Leading backslashes have been stripped from the section, so "\Main\Left" gives section
    // "Main".
    return StoragePath{std::string(section), std::string(path.substr(slash + 1))};
}

}  // namespace placement
