// The drawable range at its ends: float positions from the largest float
// below 2^30 to the first float past it, not-a-number and the infinities,
// and what a pixel of each becomes.
#include "foundation/math/DrawableRange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DrawableRange, FloatPositionsAtItsEnds)
{
    const float farthest = 1073741824.0f; // 2^30
    const struct {
        double value;
        bool drawable;
        int32_t pixel; // NearestDrawablePixel
    } cases[] = {
        { 0.0, true, 0 },
        { 2.5, true, 2 }, // halves to even, as the blits place pictures
        { -3.5, true, -4 },
        { farthest, true, 1073741824 },
        { -farthest, true, -1073741824 },
        { std::nextafter(farthest, 0.0f), true, 1073741760 },
        { std::nextafter(farthest, 2.0f * farthest), false, 1073741824 },
        { -2147483648.0, false, -1073741824 }, // the float the fuzzer found
        { 2147483648.0, false, 1073741824 },
        { 1e30, false, 1073741824 },
        { -kInf, false, -1073741824 },
        { kInf, false, 1073741824 },
        { kNaN, false, 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsDrawablePosition(c.value), c.drawable) << c.value;
        EXPECT_EQ(NearestDrawablePixel(c.value), c.pixel) << c.value;
    }
}

TEST(DrawableRange, IntegerCoordinatesAndSides)
{
    EXPECT_TRUE(IsDrawablePoint(CPoint { -1073741824, 1073741824 }));
    EXPECT_FALSE(IsDrawablePoint(CPoint { 0, 1073741825 }));
    EXPECT_FALSE(IsDrawablePoint(CPoint { INT32_MIN, 0 }));
    EXPECT_EQ(ClampToDrawable(int64_t(INT32_MAX) + 5), 1073741824);
    EXPECT_EQ(ClampToDrawable(-7), -7);
    EXPECT_EQ(ClampSideToDrawable(-1), 0);
    EXPECT_EQ(ClampSideToDrawable(70000), 65535);
    EXPECT_EQ(ClampSideToDrawable(640), 640);
}

} // namespace
