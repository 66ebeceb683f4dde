/*
 * Covers the integer rectangle and the float vector helpers. Rectangles are compared edge by edge,
 * because an intersection writes its edges even when nothing overlaps and callers can see them.
 * Vectors are checked for normalizing, subtraction and rotation, the last within the error of the
 * sine and cosine tables.
 */
#include "foundation/math/FastMath.h"
#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Compares the edges themselves, so two empty rectangles are equal only if their edges agree.
bool Equal(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Rect, IntersectWritesTheOverlapEvenWhenEmpty)
{
    struct Case {
        CRect a;
        CRect b;
        CRect expected;
        bool overlaps;
    };
    // The result takes the larger left and top and the smaller right and bottom. For {0, 0, 5, 5}
    // and {10, 10, 20, 20} that gives {10, 10, 5, 5}, whose right edge lies left of its left edge
    // and so counts as empty.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, false},  // touching edges
        {{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
        {{0, 0, 5, 5}, {10, 10, 20, 20}, {10, 10, 5, 5}, false},
        {{-5, -5, 50, 50}, {1, 2, 3, 4}, {1, 2, 3, 4}, true},      // containment
        {{0, 0, 10, 10}, {0, 9, 10, 30}, {0, 9, 10, 10}, true},    // one row
        {{0, 0, 0, 10}, {0, 0, 10, 10}, {0, 0, 0, 10}, false},     // empty input
    };
    for (const Case& c : cases) {
        // Starts from values that no case expects, so an edge left unwritten would show.
        CRect result{99, 99, 99, 99};
        EXPECT_EQ(result.Intersect(c.a, c.b), c.overlaps);
        EXPECT_TRUE(Equal(result, c.expected)) << result.left << "," << result.top << "," << result.right << ","
                                               << result.bottom;
        EXPECT_EQ(result.IsEmpty(), !c.overlaps);
    }

    // The result may be one of the inputs.
    CRect clip{0, 0, 100, 50};
    EXPECT_TRUE(clip.Intersect(clip, CRect{20, -10, 200, 30}));
    EXPECT_TRUE(Equal(clip, CRect{20, 0, 100, 30}));
}

TEST(Rect, SizeAndSetters)
{
    CRect rect;
    EXPECT_TRUE(Equal(rect, CRect{0, 0, 0, 0}));
    EXPECT_TRUE(rect.IsEmpty());
    rect.Set(-3, 4, 7, 24);
    EXPECT_EQ(rect.GetWidth(), 10);
    EXPECT_EQ(rect.GetHeight(), 20);
    EXPECT_FALSE(rect.IsEmpty());
    rect.Set(5, 0, 2, 1);
    // The width is right minus left without clamping, 2 - 5 = -3, and a negative side makes the
    // rectangle empty.
    EXPECT_EQ(rect.GetWidth(), -3);
    EXPECT_TRUE(rect.IsEmpty());
}

TEST(Rect, MakeRectFromSizeResultsAreIndependent)
{
    CRect first = MakeRectFromSize(CPoint{10, 20});
    CRect second = MakeRectFromSize(CPoint{30, 5});
    EXPECT_TRUE(Equal(first, CRect{0, 0, 10, 20}));
    EXPECT_TRUE(Equal(second, CRect{0, 0, 30, 5}));

    // Two results in one expression must not share storage.
    CRect overlap;
    EXPECT_TRUE(overlap.Intersect(MakeRectFromSize(CPoint{10, 20}), MakeRectFromSize(CPoint{30, 5})));
    EXPECT_TRUE(Equal(overlap, CRect{0, 0, 10, 5}));
}

TEST(FPoint, NormalizeAndDifference)
{
    struct Case {
        CFPoint in;
        CFPoint out;
    };
    const Case cases[] = {
        {{3.0f, 4.0f}, {0.6f, 0.8f}},
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.0f, -5.0f}, {0.0f, -1.0f}},
        {{-2.0f, 0.0f}, {-1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        CFPoint v = c.in;
        v.Normalize();
        EXPECT_FLOAT_EQ(v.x, c.out.x);
        EXPECT_FLOAT_EQ(v.y, c.out.y);
    }
    CFPoint tiny{1e-30f, 0.0f};  // its square underflows to a zero length
    // Normalizing must leave a vector of zero length as it is, since dividing by that length would
    // give infinity or not-a-number.
    tiny.Normalize();
    EXPECT_EQ(tiny.x, 1e-30f);

    CFPoint out;
    // Subtracts the second vector from the first, 5.5 - 2 = 3.5 and 1 - 3 = -2, and returns the
    // output argument itself.
    CFPoint& result = Vector2Difference(out, CFPoint{5.5f, 1.0f}, CFPoint{2.0f, 3.0f});
    EXPECT_EQ(&result, &out);
    EXPECT_EQ(out.x, 3.5f);
    EXPECT_EQ(out.y, -2.0f);
}

TEST(FPoint, RotateVectorTurnsTowardPositiveY)
{
    CFPoint v{1.0f, 0.0f};
    RotateVector(v, kHalfPi);
    EXPECT_NEAR(v.x, 0.0f, 0.002f);
    EXPECT_NEAR(v.y, 1.0f, 0.002f);

    // A zero angle reads the exact entries sin 0 and cos 1.
    CFPoint unchanged{2.0f, -3.0f};
    RotateVector(unchanged, 0.0f);
    EXPECT_EQ(unchanged.x, 2.0f);
    EXPECT_EQ(unchanged.y, -3.0f);

    // Within one table step of the exact rotation, for every direction.
    for (float angle = -7.0f; angle < 7.0f; angle += 0.0917f) {
        CFPoint p{3.0f, -4.0f};
        RotateVector(p, angle);
        // The exact rotation is x cos - y sin and x sin + y cos. With y = -4 the signs of the y
        // terms flip.
        double x = 3.0 * std::cos(angle) + 4.0 * std::sin(angle);
        double y = 3.0 * std::sin(angle) - 4.0 * std::cos(angle);
        // The vector has length 5, and 0.0016 is one table step of 2pi / 4000 rounded up.
        ASSERT_NEAR(p.x, x, 5.0 * 0.0016) << angle;
        ASSERT_NEAR(p.y, y, 5.0 * 0.0016) << angle;
    }
}

}  // namespace
