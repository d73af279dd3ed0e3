/*
 * Computes restored rectangles from stored numbers, keeping results within kCoordinateLimit and
 * the 32-bit range. WithStoredSize keeps the top-left corner and sets the size. MovedTo keeps the
 * size and moves the corner.
 */
#include "placement/stored_rect.h"

#include <algorithm>
#include <limits>

namespace placement {
namespace {

// The size uses a low bound of 1, so a width of 0 or less becomes 1.
int32_t Limited(int32_t value, int32_t low) { return std::clamp(value, low, kCoordinateLimit); }

// A sum done wide, then held within the 32-bit range.
int32_t Sum(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

}  // namespace

ScreenRect WithStoredSize(const ScreenRect& rect, int32_t width, int32_t height) {
    ScreenRect result = rect;
    result.right = Sum(rect.left, Limited(width, 1));
    result.bottom = Sum(rect.top, Limited(height, 1));
    return result;
}

ScreenRect MovedTo(const ScreenRect& rect, int32_t left, int32_t top) {
    const int32_t x = Limited(left, -kCoordinateLimit), y = Limited(top, -kCoordinateLimit);
    ScreenRect result;
    result.left = x;
    result.top = y;
    // The old width is computed in 64 bits, so extreme edges cannot overflow before clamping.
    result.right = Sum(x, static_cast<int64_t>(rect.right) - rect.left);
    result.bottom = Sum(y, static_cast<int64_t>(rect.bottom) - rect.top);
    return result;
}

}  // namespace placement
