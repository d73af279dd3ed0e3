#pragma once
// The window rectangle a stored placement asks for. The stored numbers come from a
// settings file anyone may edit (Width=2147483647): they are held to what a window can
// have, and the arithmetic never overflows.
#include <cstdint>

namespace placement {

struct ScreenRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Stored coordinates are held within -kCoordinateLimit..kCoordinateLimit, stored sizes
// within 1..kCoordinateLimit.
constexpr int32_t kCoordinateLimit = 32767;

// The rectangle with its top-left corner kept and the stored size (width, height > 0).
ScreenRect WithStoredSize(const ScreenRect& rect, int32_t width, int32_t height);
// The rectangle moved, size kept, so that its top-left corner is at the stored point.
ScreenRect MovedTo(const ScreenRect& rect, int32_t left, int32_t top);

}  // namespace placement
