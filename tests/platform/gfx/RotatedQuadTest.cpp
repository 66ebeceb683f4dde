/*
 * Checks that a textured quad which is really an upright picture turned about its middle is
 * recognised as a single rotated copy, and that other quads are refused. Quads are built from a
 * known rectangle, turn and texture span, handed to FindRotatedCopy, and the answer is compared
 * with the numbers they were built from. PlaceRotated then maps the answer back to corners, which
 * ties its position, size and angle together. The remaining tests list the same corners in other
 * orders and spoil quads in one way at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/gfx/RotatedQuad.h"

namespace {

using gfx::QuadCorner;
using gfx::RotatedCopy;

constexpr double kPi = 3.14159265358979323846;

// Filled by position in the case tables, so the order of the fields matters. Sizes and centre are
// in pixels, u and v are fractions of the texture; u0 greater than u1 gives a mirrored picture.
struct Turned {
    float centreX, centreY;
    float width, height;
    double degrees;
    float u0, v0, u1, v1;
};

// A width x height rectangle turned clockwise about its middle, corners in
// perimeter order from the one showing (u0, v0), in single precision as the
// device's projection gives them.
void MakeTurnedQuad(QuadCorner (&out)[4], const Turned& t)
{
    // Worked out in double and then cut to float, so the corners carry small errors and the tests
    // compare with tolerances.
    const float c = float(std::cos(t.degrees * kPi / 180.0)), s = float(std::sin(t.degrees * kPi / 180.0));
    const float x[4] = {-t.width / 2, t.width / 2, t.width / 2, -t.width / 2};
    const float y[4] = {-t.height / 2, -t.height / 2, t.height / 2, t.height / 2};
    const float u[4] = {t.u0, t.u1, t.u1, t.u0};
    const float v[4] = {t.v0, t.v0, t.v1, t.v1};
    // With y running down, a positive angle turns clockwise. For a 16 x 8 rectangle at (40, 40)
    // turned by 90 degrees, c is 0 and s is 1, so the corner (-8, -4) lands on (40 + 4, 40 - 8) =
    // (44, 32).
    for (int i = 0; i < 4; ++i)
        out[i] = QuadCorner{t.centreX + c * x[i] - s * y[i], t.centreY + s * x[i] + c * y[i], u[i], v[i]};
}

// The remainder lies between -180 and 180, so angles a whole turn apart count as equal: 225 and
// -135 differ by 360, which gives 0.
double AngleBetween(double a, double b)
{
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST(RotatedQuad, TurnedRectanglesBecomeOneCopyThatLandsOnTheCorners)
{
    struct Case {
        const char* name;
        Turned quad;
        uint32_t textureWidth, textureHeight;
        // Expected: the texels read, the target's size, the turn, and how
        // far the copy's corners may lie from the quad's.
        int32_t srcX, srcY, srcW, srcH, dstW, dstH;
        double degrees;
        // In pixels, for x and y separately. A 47.6 x 31.2 quad cut to 48 x 31 moves its corners
        // 0.2 and 0.1 along the sides, at most 0.224 together, hence 0.25. The unturned case has
        // its corner at (22.3, 26.6), and the nearest whole place (22, 27) is 0.3 and 0.4 away,
        // hence 0.5.
        double cornerTolerance;
    };
    const Case cases[] = {
        {"a 48 x 48 picture in a 64 x 64 texture, a third of a pixel off the grid", {100.3f, 200.7f, 48, 48, 30.0, 0, 0,
            0.75f, 0.75f}, 64, 64, 0, 0, 48, 48, 48, 48, 30.0, 1e-3},
        {"turned back more than a right angle", {50.5f, 60.25f, 32, 16, -135.0, 0, 0, 1, 1}, 32, 16, 0, 0, 32, 16, 32,
            16, -135.0, 1e-3},
        {"doubled", {300, 300, 40, 20, 45.0, 0, 0, 20.0f / 32.0f, 10.0f / 16.0f}, 32, 16, 0, 0, 20, 10, 40, 20, 45.0,
            1e-3},
        {"a piece from inside the texture", {20.1f, 20.9f, 16, 8, 10.0, 8.0f / 32.0f, 4.0f / 16.0f, 24.0f / 32.0f,
            12.0f / 16.0f}, 32, 16, 8, 4, 16, 8, 16, 8, 10.0, 1e-3},
        {"a right angle on whole pixels", {40, 40, 16, 8, 90.0, 0, 0, 1, 1}, 16, 8, 0, 0, 16, 8, 16, 8, 90.0, 1e-3},
        {"upside down", {40.5f, 40.5f, 17, 9, 180.0, 0, 0, 17.0f / 32.0f, 9.0f / 16.0f}, 32, 16, 0, 0, 17, 9, 17, 9,
            180.0, 1e-3},
        // Sides rounded to whole pixels: the corners move by up to half the
        // rounding, about the middle.
        {"a side of 47.6 pixels", {64, 64, 47.6f, 31.2f, 20.0, 0, 0, 1, 1}, 24, 16, 0, 0, 24, 16, 48, 31, 20.0, 0.25},
        // Too little turn to carry a fraction of a pixel: whole pixels, as
        // an unturned copy lands.
        {"hardly turned, between pixels", {30.3f, 30.6f, 16, 8, 0.0001, 0, 0, 1, 1}, 16, 8, 0, 0, 16, 8, 16, 8, 0.0001,
            0.5},
        {"not turned, between pixels", {30.3f, 30.6f, 16, 8, 0.0, 0, 0, 1, 1}, 16, 8, 0, 0, 16, 8, 16, 8, 0.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuadCorner quad[4];
        MakeTurnedQuad(quad, c.quad);
        RotatedCopy copy;
        ASSERT_TRUE(gfx::FindRotatedCopy(quad, c.textureWidth, c.textureHeight, copy));
        EXPECT_EQ(copy.srcX, c.srcX);
        EXPECT_EQ(copy.srcY, c.srcY);
        EXPECT_EQ(copy.srcW, c.srcW);
        EXPECT_EQ(copy.srcH, c.srcH);
        EXPECT_EQ(copy.dstW, c.dstW);
        EXPECT_EQ(copy.dstH, c.dstH);
        // The bound is strict: for the case turned by 0.0001 an angle of exactly 0 would just
        // fail, so even that small turn has to be reported.
        EXPECT_LT(AngleBetween(copy.angle, c.degrees), 1e-4);
        // The target's corners, turned, are the quad's corners in order.
        const double localX[4] = {0, double(copy.dstW), double(copy.dstW), 0};
        const double localY[4] = {0, 0, double(copy.dstH), double(copy.dstH)};
        for (int i = 0; i < 4; ++i) {
            double x = 0, y = 0;
            // Takes a point measured from the unturned target's top left corner and gives its
            // place on the buffer, so a wrong position, centre or angle shows here without
            // expected values for each.
            gfx::PlaceRotated(copy, localX[i], localY[i], x, y);
            EXPECT_NEAR(x, quad[i].x, c.cornerTolerance) << "corner " << i;
            EXPECT_NEAR(y, quad[i].y, c.cornerTolerance) << "corner " << i;
        }
    }
}

TEST(RotatedQuad, AnyFirstCornerAndEitherWinding)
{
    QuadCorner quad[4];
    MakeTurnedQuad(quad, Turned{70.4f, 50.2f, 24, 12, 33.0, 0, 0, 0.75f, 0.75f});
    RotatedCopy expected;
    ASSERT_TRUE(gfx::FindRotatedCopy(quad, 32, 16, expected));
    for (int first = 0; first < 4; ++first) {
        // Step 1 follows the perimeter and step 3 goes round it backwards: from corner 1 it lists
        // 1, 0, 3, 2.
        for (int step : {1, 3}) {
            const QuadCorner listed[4] = {quad[first], quad[(first + step) % 4], quad[(first + 2 * step) % 4],
                quad[(first + 3 * step) % 4]};
            RotatedCopy copy;
            ASSERT_TRUE(gfx::FindRotatedCopy(listed, 32, 16, copy)) << first << " " << step;
            EXPECT_EQ(copy.dstX, expected.dstX);
            EXPECT_EQ(copy.dstY, expected.dstY);
            // Single-precision corners make an angle taken from whichever edge is listed first
            // vary by far more than 1e-9, so this asks for a result that does not depend on the
            // listing.
            EXPECT_NEAR(copy.angle, expected.angle, 1e-9);
            EXPECT_NEAR(copy.centreX, expected.centreX, 1e-3);
            EXPECT_NEAR(copy.centreY, expected.centreY, 1e-3);
        }
    }
}

TEST(RotatedQuad, QuadsThatAreNotATurnedCopyAreLeftToTheTriangles)
{
    struct Case {
        const char* name;
        Turned quad;
        // Applied after the quad is made.
        void (*change)(QuadCorner (&)[4]);
        // The height is 8 for all the cases, passed as a constant in the call below.
        uint32_t textureWidth;
    };
    // The turn stays at 30 degrees throughout, so a refusal comes from the named defect. On a
    // texture 16 wide, u from 0.5 / 16 starts in the middle of a texel, and u from 0 to 2 asks for
    // 32 texels.
    const Case cases[] = {
        {"mirrored left to right", {40, 40, 16, 8, 30.0, 1, 0, 0, 1}, nullptr, 16},
        {"mirrored top to bottom", {40, 40, 16, 8, 30.0, 0, 1, 1, 0}, nullptr, 16},
        {"half a texel in", {40, 40, 16, 8, 30.0, 0.5f / 16.0f, 0, 1, 1}, nullptr, 16},
        {"repeating the texture", {40, 40, 32, 8, 30.0, 0, 0, 2, 1}, nullptr, 16},
        {"reading before the texture", {40, 40, 32, 8, 30.0, -1, 0, 1, 1}, nullptr, 16},
        {"no texels at all", {40, 40, 16, 8, 30.0, 0.5f, 0, 0.5f, 1}, nullptr, 16},
        {"sheared", {40, 40, 16, 8, 30.0, 0, 0, 1, 1},
            [](QuadCorner(&q)[4]) {
                // Both lower corners move together, so opposite sides stay parallel and only the
                // right angles are lost; the trapezium below moves one corner and loses the
                // parallel sides too.
                q[2].x += 2;
                q[3].x += 2;
            },
            16},
        {"a trapezium", {40, 40, 16, 8, 30.0, 0, 0, 1, 1}, [](QuadCorner(&q)[4]) { q[2].x += 2; }, 16},
        {"a corner showing the middle of an edge", {40, 40, 16, 8, 30.0, 0, 0, 1, 1},
            [](QuadCorner(&q)[4]) { q[1].u = 0.5f; }, 16},
        {"corners crossing over", {40, 40, 16, 8, 30.0, 0, 0, 1, 1}, [](QuadCorner(&q)[4]) { std::swap(q[1], q[2]); },
            16},
        {"flat", {40, 40, 16, 0, 30.0, 0, 0, 1, 1}, nullptr, 16},
        {"a position that is not a number", {40, 40, 16, 8, 30.0, 0, 0, 1, 1},
            [](QuadCorner(&q)[4]) { q[1].x = std::numeric_limits<float>::quiet_NaN(); }, 16},
        {"larger than a copy should allocate", {40, 40, 5000, 8, 30.0, 0, 0, 1, 1}, nullptr, 16},
        {"no texture", {40, 40, 16, 8, 30.0, 0, 0, 1, 1}, nullptr, 0},
    };
    for (const Case& c : cases) {
        QuadCorner quad[4];
        MakeTurnedQuad(quad, c.quad);
        if (c.change)
            c.change(quad);
        RotatedCopy copy;
        EXPECT_FALSE(gfx::FindRotatedCopy(quad, c.textureWidth, 8, copy)) << c.name;
    }
}

} // namespace
