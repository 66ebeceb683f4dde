#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/RectQuad.h"

namespace {

using gfx::Address;
using gfx::QuadCorner;
using gfx::RectCopy;

// Corners in perimeter order, clockwise from the top left.
void MakeQuad(QuadCorner (&out)[4], float left, float top, float right, float bottom, float u0 = 0.0f, float v0 = 0.0f,
    float u1 = 1.0f, float v1 = 1.0f)
{
    out[0] = QuadCorner{left, top, u0, v0};
    out[1] = QuadCorner{right, top, u1, v0};
    out[2] = QuadCorner{right, bottom, u1, v1};
    out[3] = QuadCorner{left, bottom, u0, v1};
}

void ExpectCopy(const RectCopy& copy, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh)
{
    EXPECT_EQ(copy.srcX, sx);
    EXPECT_EQ(copy.srcY, sy);
    EXPECT_EQ(copy.srcW, sw);
    EXPECT_EQ(copy.srcH, sh);
    EXPECT_EQ(copy.dstX, dx);
    EXPECT_EQ(copy.dstY, dy);
    EXPECT_EQ(copy.dstW, dw);
    EXPECT_EQ(copy.dstH, dh);
}

TEST(RectQuad, FillCoversThePixelsWhoseCentresLieInside)
{
    QuadCorner quad[4];
    MakeQuad(quad, 10.0f, 10.0f, 20.0f, 20.0f);
    RectCopy fill;
    ASSERT_TRUE(gfx::FindFillRect(quad, fill));
    ExpectCopy(fill, 0, 0, 0, 0, 10, 10, 10, 10);

    // Centres at +0.5: 10.5 is inside, 20.5 is not; 10.6 leaves pixel 10 out.
    MakeQuad(quad, 10.6f, 9.4f, 20.4f, 19.6f);
    ASSERT_TRUE(gfx::FindFillRect(quad, fill));
    ExpectCopy(fill, 0, 0, 0, 0, 11, 9, 9, 11);

    // Any winding and any first corner.
    const QuadCorner reversed[4] = {{20, 20, 0, 0}, {10, 20, 0, 0}, {10, 10, 0, 0}, {20, 10, 0, 0}};
    ASSERT_TRUE(gfx::FindFillRect(reversed, fill));
    ExpectCopy(fill, 0, 0, 0, 0, 10, 10, 10, 10);
}

TEST(RectQuad, AnythingButARectangleIsRefused)
{
    RectCopy fill;
    const QuadCorner rotated[4] = {{10, 0, 0, 0}, {20, 10, 0, 0}, {10, 20, 0, 0}, {0, 10, 0, 0}};
    EXPECT_FALSE(gfx::FindFillRect(rotated, fill));
    // The four corners, but not in perimeter order: two triangles that cross.
    const QuadCorner bowTie[4] = {{10, 10, 0, 0}, {20, 20, 0, 0}, {20, 10, 0, 0}, {10, 20, 0, 0}};
    EXPECT_FALSE(gfx::FindFillRect(bowTie, fill));
    const QuadCorner repeated[4] = {{10, 10, 0, 0}, {20, 10, 0, 0}, {10, 10, 0, 0}, {20, 10, 0, 0}};
    EXPECT_FALSE(gfx::FindFillRect(repeated, fill));
    const QuadCorner flat[4] = {{10, 10, 0, 0}, {20, 10, 0, 0}, {20, 10, 0, 0}, {10, 10, 0, 0}};
    EXPECT_FALSE(gfx::FindFillRect(flat, fill));

    std::vector<RectCopy> copies;
    QuadCorner quad[4];
    // u that changes down the quad is a rotated texture.
    MakeQuad(quad, 0, 0, 16, 8);
    quad[3].u = 0.5f;
    EXPECT_FALSE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Clamp, Address::Clamp, copies));
    // Mirrored.
    MakeQuad(quad, 0, 0, 16, 8, 1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FALSE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Clamp, Address::Clamp, copies));
    // Half a texel in.
    MakeQuad(quad, 0, 0, 16, 8, 0.5f / 16.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Clamp, Address::Clamp, copies));
    // Off the pixel grid.
    MakeQuad(quad, 0.25f, 0, 16.25f, 8);
    EXPECT_FALSE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Clamp, Address::Clamp, copies));
}

TEST(RectQuad, OneToOneAndScaledCopies)
{
    std::vector<RectCopy> copies;
    QuadCorner quad[4];
    MakeQuad(quad, 20, 10, 36, 18);
    ASSERT_TRUE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Clamp, Address::Clamp, copies));
    ASSERT_EQ(copies.size(), 1u);
    ExpectCopy(copies[0], 0, 0, 16, 8, 20, 10, 16, 8);

    // A 100 x 50 picture in the top left of a 128 x 64 texture, doubled.
    MakeQuad(quad, 0, 0, 200, 100, 0, 0, 100.0f / 128.0f, 50.0f / 64.0f);
    ASSERT_TRUE(gfx::SplitTexturedQuad(quad, 128, 64, Address::Clamp, Address::Clamp, copies));
    ASSERT_EQ(copies.size(), 1u);
    ExpectCopy(copies[0], 0, 0, 100, 50, 0, 0, 200, 100);

    // Single-precision noise from the projection is tolerated.
    MakeQuad(quad, 19.99999f, 10.00002f, 36.00001f, 17.99998f);
    ASSERT_TRUE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Clamp, Address::Clamp, copies));
    ASSERT_EQ(copies.size(), 1u);
    ExpectCopy(copies[0], 0, 0, 16, 8, 20, 10, 16, 8);
}

TEST(RectQuad, WrapCopiesOnePieceForEachRepeat)
{
    std::vector<RectCopy> copies;
    QuadCorner quad[4];
    // u from 0.5 to 2 over 24 pixels of a 16-texel texture: half, then whole.
    MakeQuad(quad, 0, 0, 24, 8, 0.5f, 0.0f, 2.0f, 1.0f);
    ASSERT_TRUE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Wrap, Address::Wrap, copies));
    ASSERT_EQ(copies.size(), 2u);
    ExpectCopy(copies[0], 8, 0, 8, 8, 0, 0, 8, 8);
    ExpectCopy(copies[1], 0, 0, 16, 8, 8, 0, 16, 8);

    // Both axes: 2 x 2 repeats, row after row.
    MakeQuad(quad, 8, 8, 16, 16, 0, 0, 2, 2);
    ASSERT_TRUE(gfx::SplitTexturedQuad(quad, 2, 2, Address::Wrap, Address::Wrap, copies));
    ASSERT_EQ(copies.size(), 4u);
    ExpectCopy(copies[0], 0, 0, 2, 2, 8, 8, 4, 4);
    ExpectCopy(copies[1], 0, 0, 2, 2, 12, 8, 4, 4);
    ExpectCopy(copies[2], 0, 0, 2, 2, 8, 12, 4, 4);
    ExpectCopy(copies[3], 0, 0, 2, 2, 12, 12, 4, 4);

    // Negative coordinates wrap the same way.
    MakeQuad(quad, 0, 0, 16, 8, -0.5f, 0.0f, 0.5f, 1.0f);
    ASSERT_TRUE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Wrap, Address::Clamp, copies));
    ASSERT_EQ(copies.size(), 2u);
    ExpectCopy(copies[0], 8, 0, 8, 8, 0, 0, 8, 8);
    ExpectCopy(copies[1], 0, 0, 8, 8, 8, 0, 8, 8);
}

TEST(RectQuad, ClampStretchesTheEdgeTexels)
{
    std::vector<RectCopy> copies;
    QuadCorner quad[4];
    // u and v -1..2 over 12 x 12 pixels of a 2 x 2 texture: the edge column
    // and row run on for 4 pixels either side.
    MakeQuad(quad, 0, 0, 12, 12, -1, -1, 2, 2);
    ASSERT_TRUE(gfx::SplitTexturedQuad(quad, 2, 2, Address::Clamp, Address::Clamp, copies));
    ASSERT_EQ(copies.size(), 9u);
    ExpectCopy(copies[0], 0, 0, 1, 1, 0, 0, 4, 4);
    ExpectCopy(copies[1], 0, 0, 2, 1, 4, 0, 4, 4);
    ExpectCopy(copies[2], 1, 0, 1, 1, 8, 0, 4, 4);
    ExpectCopy(copies[4], 0, 0, 2, 2, 4, 4, 4, 4);
    ExpectCopy(copies[8], 1, 1, 1, 1, 8, 8, 4, 4);

    // An edge that falls inside a pixel cannot be copied exactly.
    MakeQuad(quad, 0, 0, 10, 10, -1, 0, 2, 1);
    EXPECT_FALSE(gfx::SplitTexturedQuad(quad, 2, 2, Address::Clamp, Address::Clamp, copies));
}

TEST(RectQuad, EndlessRepeatsAreLeftToTheTriangles)
{
    std::vector<RectCopy> copies;
    QuadCorner quad[4];
    MakeQuad(quad, 0, 0, 100000, 8, 0, 0, 100000, 1);
    EXPECT_FALSE(gfx::SplitTexturedQuad(quad, 1, 1, Address::Wrap, Address::Wrap, copies));
    MakeQuad(quad, 0, 0, 16, 8, 0, 0, 1e30f, 1);
    EXPECT_FALSE(gfx::SplitTexturedQuad(quad, 16, 8, Address::Wrap, Address::Wrap, copies));
}

} // namespace
