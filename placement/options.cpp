/*
 * Translates between the placement component's enumerations and the facility's. Registry roots are
 * mapped both ways by explicit switches. For the option bits, the component's single fpPosition
 * stands for the facility's size and location pair. Also adds a trailing separator to a registry
 * root path.
 */
#include "placement/options.h"

namespace placement {

TRegKey ToPlatformRegKey(TPlacementRegRoot root) {
    switch (root) {
        case TPlacementRegRoot::prCurrentUser: return TRegKey::hkCurrentUser;
        case TPlacementRegRoot::prLocalMachine: return TRegKey::hkLocalMachine;
        case TPlacementRegRoot::prCurrentConfig: return TRegKey::hkCurrentConfig;
        case TPlacementRegRoot::prClassesRoot: return TRegKey::hkClassesRoot;
        case TPlacementRegRoot::prUsers: return TRegKey::hkUsers;
        case TPlacementRegRoot::prDynData: return TRegKey::hkDynData;
    }
    // Fallback for a value outside the enumeration.
    return TRegKey::hkCurrentUser;
}

TPlacementRegRoot FromPlatformRegKey(TRegKey key) {
    switch (key) {
        case TRegKey::hkClassesRoot: return TPlacementRegRoot::prClassesRoot;
        case TRegKey::hkCurrentUser: return TPlacementRegRoot::prCurrentUser;
        case TRegKey::hkLocalMachine: return TPlacementRegRoot::prLocalMachine;
        case TRegKey::hkUsers: return TPlacementRegRoot::prUsers;
        // The component has no performance-data root, so it maps to the current user. Converting
        // back then gives hkCurrentUser, not the original hive.
        case TRegKey::hkPerformanceData: return TPlacementRegRoot::prCurrentUser;
        case TRegKey::hkCurrentConfig: return TPlacementRegRoot::prCurrentConfig;
        case TRegKey::hkDynData: return TPlacementRegRoot::prDynData;
    }
    return TPlacementRegRoot::prCurrentUser;
}

TPlatformOptions ToPlatformOptions(TPlacementOptions options) {
    TPlatformOptions result = 0;
    if (options & fpState) result |= platform::fpState;
    // Bit values differ between the two sets, so each bit is mapped rather than copied. Position
    // sets both size and location.
    if (options & fpPosition) result |= platform::fpSize | platform::fpLocation;
    if (options & fpActiveControl) result |= platform::fpActiveControl;
    return result;
}

TPlacementOptions FromPlatformOptions(TPlatformOptions options) {
    TPlacementOptions result = 0;
    if (options & platform::fpState) result |= fpState;
    // Size or location alone still yields fpPosition, so a set holding only fpSize becomes both
    // size and location when it is set again.
    if (options & (platform::fpSize | platform::fpLocation)) result |= fpPosition;
    if (options & platform::fpActiveControl) result |= fpActiveControl;
    return result;
}

std::string WithRootBackslash(std::string_view path) {
    // A path ending in ":" is kept: "C:" stays "C:".
    if (path.empty() || path.back() == ':' || path.back() == '\\') return std::string(path);
    const char c = path.front();
    // A single letter is taken as a drive: "C" becomes "C:\".
    if (path.size() == 1 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::string(path) + ":\\";
    return std::string(path) + "\\";
}

}  // namespace placement
