// Placement numbers from an edited settings file: held to what a window can have, with
// no overflow on the way (the native build runs this under UndefinedBehaviorSanitizer).
#include <climits>

#include <gtest/gtest.h>

#include "placement/stored_rect.h"

namespace placement {
namespace {

TEST(StoredRect, SizesAreHeldToWhatAWindowCanHave) {
    struct Case {
        ScreenRect current;
        int32_t width, height;
        ScreenRect expected;
    };
    const Case cases[] = {
        {{100, 50, 400, 250}, 320, 210, {100, 50, 420, 260}},
        {{100, 50, 400, 250}, INT_MAX, INT_MAX, {100, 50, 100 + kCoordinateLimit, 50 + kCoordinateLimit}},
        {{INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}, 320, 210, {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX}},
        {{0, 0, 10, 10}, INT_MIN, -1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(WithStoredSize(c.current, c.width, c.height), c.expected) << c.width;
}

TEST(StoredRect, PointsAreHeldAndTheSizeKept) {
    struct Case {
        ScreenRect current;
        int32_t left, top;
        ScreenRect expected;
    };
    const Case cases[] = {
        {{100, 50, 400, 250}, 10, 20, {10, 20, 310, 220}},
        {{100, 50, 400, 250}, INT_MAX, INT_MIN,
         {kCoordinateLimit, -kCoordinateLimit, kCoordinateLimit + 300, -kCoordinateLimit + 200}},
        {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 0, 0, {0, 0, INT_MAX, INT_MAX}},
        {{0, 0, 320, 210}, INT_MIN + 1, INT_MAX - 1, {-kCoordinateLimit, kCoordinateLimit, -kCoordinateLimit + 320, kCoordinateLimit + 210}},
    };
    for (const Case& c : cases) EXPECT_EQ(MovedTo(c.current, c.left, c.top), c.expected) << c.left;
}

}  // namespace
}  // namespace placement
