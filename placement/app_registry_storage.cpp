/*
 * Maps storage paths onto the Windows registry. Each read or write splits the path into a section
 * and a key, joins the section onto the storage's root to name a registry key under the chosen
 * hive, and reads or sets the value named by the key. Reads open the key for query only and return
 * the default on any failure or on a value that is not text. Writes create the key when needed and
 * store REG_SZ. A local guard closes each opened key when the method returns.
 */
#include "placement/app_registry_storage.h"

#include <windows.h>

#include <vector>

namespace placement {
namespace {

HKEY RootKey(TRegKey key) {
    switch (key) {
        case TRegKey::hkClassesRoot: return HKEY_CLASSES_ROOT;
        case TRegKey::hkCurrentUser: return HKEY_CURRENT_USER;
        case TRegKey::hkLocalMachine: return HKEY_LOCAL_MACHINE;
        case TRegKey::hkUsers: return HKEY_USERS;
        case TRegKey::hkPerformanceData: return HKEY_PERFORMANCE_DATA;
        case TRegKey::hkCurrentConfig: return HKEY_CURRENT_CONFIG;
        case TRegKey::hkDynData: return HKEY_DYN_DATA;
    }
    // Reached only for a value outside the enumeration; it falls back to the current user's hive,
    // which is also the storage's default.
    return HKEY_CURRENT_USER;
}

// Closes the held key, if any, on every return path of ReadString and WriteString, the early
// failure returns included.
struct RegKeyCloser {
    HKEY key = nullptr;
    ~RegKeyCloser() {
        if (key) RegCloseKey(key);
    }
};

}  // namespace

TAppRegistryStorage::TAppRegistryStorage(framework::TComponent* owner) : TCustomAppStorage(owner) {}

std::string TAppRegistryStorage::KeyPath(const StoragePath& path) const {
    std::string key = root_;
    // A separator is added only when both parts are non-empty and the root lacks one: root
    // "Software\App" and section "Main" give "Software\App\Main".
    if (!key.empty() && key.back() != '\\' && !path.section.empty()) key += '\\';
    key += path.section;
    while (!key.empty() && key.back() == '\\') key.pop_back();
    // Trailing backslashes have been stripped, so root "App\" with an empty section gives "App".
    // An empty root with an empty section gives "", which opens the hive itself.
    return key;
}

std::string TAppRegistryStorage::ReadString(const std::string& path, const std::string& defaultValue) {
    const StoragePath parts = SplitStoragePath(path);
    RegKeyCloser key;
    if (RegOpenKeyExA(RootKey(regRoot_), KeyPath(parts).c_str(), 0, KEY_QUERY_VALUE, &key.key) != ERROR_SUCCESS)
        return defaultValue;
    // This first query passes no buffer; it only learns the value's type and its size in bytes.
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key.key, parts.key.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return defaultValue;
    // The extra zero byte keeps the buffer terminated even when the stored string lacks its own
    // terminator.
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(key.key, parts.key.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
        ERROR_SUCCESS)
        return defaultValue;
    // The text stops at the first zero byte. REG_EXPAND_SZ text comes back unexpanded.
    return std::string(data.data());
}

void TAppRegistryStorage::WriteString(const std::string& path, const std::string& value) {
    const StoragePath parts = SplitStoragePath(path);
    RegKeyCloser key;
    // Creates the key, and any missing parents, when absent. If that fails, the write is dropped
    // with no error.
    if (RegCreateKeyExA(RootKey(regRoot_), KeyPath(parts).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key.key,
                        nullptr) != ERROR_SUCCESS)
        return;
    // The byte count includes the terminating zero.
    RegSetValueExA(key.key, parts.key.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
}

}  // namespace placement
