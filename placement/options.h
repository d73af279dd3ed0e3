#pragma once
// The placement component's own enumerations and their translation to the placement
// facility's: registry roots, and the option set (state, position, active control)
// against the facility's (state, size, location, active control).
#include <cstdint>
#include <string>
#include <string_view>

namespace placement {

enum class TPlacementRegRoot : int {
    prCurrentUser = 0,
    prLocalMachine = 1,
    prCurrentConfig = 2,
    prClassesRoot = 3,
    prUsers = 4,
    prDynData = 5,
};

// The registry roots of TAppRegistryStorage.
enum class TRegKey : int {
    hkClassesRoot = 0,
    hkCurrentUser = 1,
    hkLocalMachine = 2,
    hkUsers = 3,
    hkPerformanceData = 4,
    hkCurrentConfig = 5,
    hkDynData = 6,
};

// TPlacementOptions: a set of these bits.
using TPlacementOptions = uint8_t;
constexpr TPlacementOptions fpState = 1 << 0;
constexpr TPlacementOptions fpPosition = 1 << 1;
constexpr TPlacementOptions fpActiveControl = 1 << 2;

// The facility's option set.
using TPlatformOptions = uint8_t;
namespace platform {
constexpr TPlatformOptions fpState = 1 << 0;
constexpr TPlatformOptions fpSize = 1 << 1;
constexpr TPlatformOptions fpLocation = 1 << 2;
constexpr TPlatformOptions fpActiveControl = 1 << 3;
}  // namespace platform

TRegKey ToPlatformRegKey(TPlacementRegRoot root);
TPlacementRegRoot FromPlatformRegKey(TRegKey key);
TPlatformOptions ToPlatformOptions(TPlacementOptions options);
TPlacementOptions FromPlatformOptions(TPlatformOptions options);

// Root path of a registry storage: empty stays empty, a text ending in ":" or "\" is
// kept, a lone drive letter gets ":\", anything else gets "\".
std::string WithRootBackslash(std::string_view path);

}  // namespace placement
