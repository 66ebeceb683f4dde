#include <gtest/gtest.h>

#include "graphics/frames/Clipping.h"

namespace {

CRect R(int32_t l, int32_t t, int32_t r, int32_t b)
{
    CRect rect;
    rect.Set(l, t, r, b);
    return rect;
}

void ExpectRect(const CRect& rect, int32_t l, int32_t t, int32_t r, int32_t b)
{
    EXPECT_EQ(rect.left, l);
    EXPECT_EQ(rect.top, t);
    EXPECT_EQ(rect.right, r);
    EXPECT_EQ(rect.bottom, b);
}

TEST(ClipRectangle, EdgesMoveOnlyWhereOutside)
{
    struct Case {
        CRect in;
        bool result;
        CRect out;
    };
    const CRect clip = R(0, 0, 10, 10);
    const Case cases[] = {
        {R(5, 5, 5, 9), true, R(5, 5, 5, 9)}, // empty but inside: nothing moved, so true
        {R(-3, 2, 4, 8), true, R(0, 2, 4, 8)},
        {R(-5, -5, 20, 20), true, R(0, 0, 10, 10)},
        {R(2, -8, 4, -1), false, R(2, 0, 4, -1)},   // entirely above: the top edge moves first
        {R(12, 2, 15, 4), false, R(12, 2, 10, 4)},  // entirely to the right
        {R(-4, 2, 0, 4), false, R(0, 2, 0, 4)},     // touching the left edge only
    };
    for (const Case& c : cases) {
        CRect rect = c.in;
        EXPECT_EQ(ClipRectangle(clip, rect), c.result);
        ExpectRect(rect, c.out.left, c.out.top, c.out.right, c.out.bottom);
    }
}

TEST(ClipBlitRectangles, SourceEdgesFollowTheDestination)
{
    CRect source = R(0, 0, 10, 10);
    CRect dest = R(-2, -3, 8, 7);
    EXPECT_TRUE(ClipBlitRectangles(R(0, 0, 100, 100), source, dest));
    ExpectRect(dest, 0, 0, 8, 7);
    ExpectRect(source, 2, 3, 10, 10);

    source = R(0, 0, 10, 10);
    dest = R(95, 96, 105, 106);
    EXPECT_TRUE(ClipBlitRectangles(R(0, 0, 100, 100), source, dest));
    ExpectRect(dest, 95, 96, 100, 100);
    ExpectRect(source, 0, 0, 5, 4);

    source = R(0, 0, 10, 10);
    dest = R(-20, 0, -10, 10);
    EXPECT_FALSE(ClipBlitRectangles(R(0, 0, 100, 100), source, dest));
}

struct LineCase {
    int32_t x1, y1, x2, y2;
    bool result;
    int32_t ox1, oy1, ox2, oy2;
};

TEST(ClipLine, Table)
{
    const CRect clip = R(0, 0, 10, 10);
    const LineCase cases[] = {
        {3, -5, 3, 50, true, 3, 0, 3, 9},      // vertical through: top, then bottom - 1
        {3, 50, 3, -5, true, 3, 9, 3, 0},
        {-7, 4, 30, 4, true, 0, 4, 9, 4},      // horizontal: left, then right - 1
        {1, 1, 8, 8, true, 1, 1, 8, 8},        // inside: unchanged
        {0, -3, 9, -1, false, 0, -3, 9, -1},   // entirely above
        {12, 0, 15, 9, false, 12, 0, 15, 9},   // entirely to the right
        {-5, -5, 15, 15, true, 0, 0, 9, 9},    // diagonal through the corners
        {-4, 2, 5, 2, true, 0, 2, 5, 2},
        {5, 5, 20, 8, true, 5, 5, 9, 5},       // right edge: y = 9 x 0.2 + 4 = 5.8 truncated
        {-6, 9, 14, -1, true, 0, 6, 9, 1},     // crosses the left and right edges
    };
    for (const LineCase& c : cases) {
        int32_t x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EXPECT_EQ(ClipLine(clip, x1, y1, x2, y2), c.result) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(x1, c.ox1);
        EXPECT_EQ(y1, c.oy1);
        EXPECT_EQ(x2, c.ox2);
        EXPECT_EQ(y2, c.oy2);
    }
}

TEST(ClipLine, FarFlatLinesDoNotOverflow)
{
    // A nearly flat line far outside throws intersections beyond the integer
    // range; the result must be a clean answer, not undefined behaviour.
    int32_t x1 = INT32_MIN, y1 = 5, x2 = INT32_MAX, y2 = 6;
    const bool visible = ClipLine(R(0, 0, 10, 10), x1, y1, x2, y2);
    if (visible) {
        EXPECT_GE(x1, 0);
        EXPECT_LT(x2, 10);
    }
}

TEST(ClipLineF, UsesFarEdgesMinusOne)
{
    CFRect clip;
    clip.right = 10.0f;
    clip.bottom = 10.0f;
    float x1 = 3.5f, y1 = -5.0f, x2 = 3.5f, y2 = 50.0f;
    EXPECT_TRUE(ClipLineF(clip, x1, y1, x2, y2));
    EXPECT_FLOAT_EQ(y1, 0.0f);
    EXPECT_FLOAT_EQ(y2, 9.0f);

    x1 = -2.0f, y1 = 0.0f, x2 = 18.0f, y2 = 5.0f; // slope 0.25
    EXPECT_TRUE(ClipLineF(clip, x1, y1, x2, y2));
    EXPECT_FLOAT_EQ(x1, 0.0f);
    EXPECT_FLOAT_EQ(y1, 0.5f);
    EXPECT_FLOAT_EQ(x2, 9.0f);
    EXPECT_FLOAT_EQ(y2, 2.75f);

    x1 = 0.0f, y1 = -3.0f, x2 = 9.0f, y2 = -1.0f;
    EXPECT_FALSE(ClipLineF(clip, x1, y1, x2, y2));

    EXPECT_TRUE(IsPointInRectF(clip, 0.0f, 9.99f));
    EXPECT_FALSE(IsPointInRectF(clip, 10.0f, 5.0f));
}

} // namespace
