/*
 * Draws shapes through CShape2DFillRenderer into small frames and compares the pixels and the
 * recorded drawn rectangle, then runs the blend classes on single pixels with values worked out by
 * hand. A renderer test builds a CShape2D, points the renderer at it, hands the renderer to
 * CFrame::Render and reads the frame back. The renderer holds a pointer to the shape, so the shape
 * has to stay alive during the render, and later edits to the path show in the next one. The blend
 * tests need no frame and go through RunBlendCases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/ShapePixfmt.h"
#include "graphics/shapes/ShapeTarget.h"

namespace {

using Marolvent::CShape2D;

// Clears the path first, so one shape can be rebuilt between renders while a renderer still points
// at it.
void Square(CShape2D& shape, float left, float top, float size)
{
    shape.Clear();
    shape.MoveTo(left, top);
    shape.LineTo(left + size, top);
    shape.LineTo(left + size, top + size);
    shape.LineTo(left, top + size);
    shape.Close();
}

CRect Rect(int32_t l, int32_t t, int32_t r, int32_t b)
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

// GetPixel takes positions that include the frame's offset; adding it here lets tests count from
// the top-left pixel. With offset (100, 50), Pixel(frame, 0, 0) reads GetPixel(100, 50).
uint32_t Pixel(const CFrame& frame, int32_t x, int32_t y)
{
    return frame.GetPixel(x + frame.GetOffsetX(), y + frame.GetOffsetY());
}

TEST(ShapeFillRenderer, AnIntegerSquareCoversExactlyItsPixels)
{
    CFrame frame;
    frame.Create(20, 20, 32);
    frame.FillWithColor(CColor(0, 0, 0, 255));
    CShape2D shape;
    Square(shape, 3.0f, 4.0f, 10.0f);
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_Color.SetRGBA(200, 100, 50, 255);
    ASSERT_TRUE(frame.Render(&fill));
    int full = 0, other = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const uint32_t p = Pixel(frame, x, y);
            const bool inside = x >= 3 && x < 13 && y >= 4 && y < 14;
            // 200, 100, 50 with alpha 255 packs to 0xFFC86432. The match is exact, so an inside
            // pixel with slightly less than full coverage would lower the count below 10 x 10 =
            // 100.
            full += p == 0xFFC86432u;
            other += !inside && p != 0xFF000000u;
        }
    EXPECT_EQ(full, 100);
    EXPECT_EQ(other, 0);
    // Right and bottom are exclusive: 3 + 10 = 13 and 4 + 10 = 14.
    ExpectRect(GetShapeDrawnRect(fill), 3, 4, 13, 14);
}

TEST(ShapeFillRenderer, AHalfPixelOffsetSquareHasHalfCoveredEdges)
{
    CFrame frame;
    frame.Create(16, 16, 32);
    frame.FillWithColor(CColor(0, 0, 0, 255));
    CShape2D shape;
    Square(shape, 2.5f, 2.5f, 10.0f);
    CShape2DFillRenderer fill;
    // No colour is set, so the expected values rest on the renderer's default being opaque white.
    fill.m_pShape = &shape;
    ASSERT_TRUE(frame.Render(&fill));
    // White over opaque black makes the red byte a direct reading of coverage: 255 x 1/2 is about
    // 128, 255 x 1/4 about 64.
    auto red = [&](int x, int y) { return int((Pixel(frame, x, y) >> 16) & 255); };
    EXPECT_EQ(red(7, 7), 255);          // interior
    EXPECT_NEAR(red(2, 7), 128, 2);     // left edge: half a pixel
    EXPECT_NEAR(red(12, 7), 128, 2);    // right edge
    EXPECT_NEAR(red(7, 12), 128, 2);    // bottom edge
    EXPECT_NEAR(red(2, 2), 64, 2);      // corner: a quarter
    // The square spans 2.5 to 12.5, so pixel 1 (1 to 2) and pixel 13 (13 to 14) have no share in
    // it.
    EXPECT_EQ(red(1, 7), 0);
    EXPECT_EQ(red(13, 7), 0);
}

TEST(ShapeFillRenderer, PlacementScaleOffsetAndDrawnRectangle)
{
    CShape2D shape;
    Square(shape, 0.0f, 0.0f, 10.0f);
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_X = 5.0f;
    fill.m_Y = 5.0f;
    // The scale applies to the path before the position is added: 0..10 becomes 0..20, then 5..25.
    // Scaling the position too would give 10..30.
    fill.m_Scale = 2.0f;
    CFrame frame;
    frame.Create(40, 40, 32);
    ASSERT_TRUE(frame.Render(&fill));
    ExpectRect(GetShapeDrawnRect(fill), 5, 5, 25, 25);
    EXPECT_EQ(Pixel(frame, 5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(frame, 24, 24), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(frame, 25, 24), 0u);

    // The frame's top-left pixel sits at its offset.
    CFrame placed;
    placed.Create(8, 8, 32);
    placed.SetOffset(100, 50);
    Square(shape, 0.0f, 0.0f, 1.0f);
    fill.m_Scale = 1.0f;
    fill.m_X = 100.0f;
    fill.m_Y = 50.0f;
    ASSERT_TRUE(placed.Render(&fill));
    EXPECT_EQ(Pixel(placed, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(placed, 1, 0), 0u);
    // HitTest works in the same coordinates as m_X and m_Y, so it is asked for (100, 50) and not
    // for pixel (0, 0). The unit square ends at 101, which already misses.
    EXPECT_TRUE(fill.HitTest(100, 50, nullptr));
    EXPECT_FALSE(fill.HitTest(101, 50, nullptr));
}

TEST(ShapeFillRenderer, DrawFlagAndClipRectangle)
{
    CShape2D shape;
    Square(shape, 0.0f, 0.0f, 20.0f);
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    CFrame frame;
    frame.Create(24, 24, 32);
    // The 24 pixels now run from -2 to 21 on both axes, leaving a two-pixel border around the
    // 0..20 square.
    frame.SetOffset(-2, -2);

    fill.m_bDraw = false; // measure only
    fill.m_bClip = true;
    fill.m_ClipRect = Rect(4, 5, 9, 30);
    EXPECT_TRUE(frame.Render(&fill));
    // The square 0..20 cut by the clip leaves 4..9 by 5..20: the bottom comes from the shape, the
    // other three sides from the clip.
    ExpectRect(GetShapeDrawnRect(fill), 4, 5, 9, 20);
    EXPECT_FALSE(frame.HasVisiblePixels());

    fill.m_bDraw = true;
    EXPECT_TRUE(frame.Render(&fill));
    for (int y = -2; y < 22; ++y)
        for (int x = -2; x < 22; ++x) {
            const bool inside = x >= 4 && x < 9 && y >= 5 && y < 20;
            EXPECT_EQ(frame.GetPixel(x, y), inside ? 0xFFFFFFFFu : 0u) << x << "," << y;
        }
}

TEST(ShapeFillRenderer, RefusesWhatItCannotDraw)
{
    CShape2DFillRenderer fill;
    // A marker value: if it survives, the refusal came before the drawn rectangle was written.
    SetShapeDrawnRect(fill, Rect(1, 2, 3, 4));
    CFrame frame;
    frame.Create(8, 8, 32);
    EXPECT_FALSE(frame.Render(&fill)); // no shape
    CShape2D shape;
    fill.m_pShape = &shape;
    EXPECT_FALSE(frame.Render(&fill)); // no verbs
    ExpectRect(GetShapeDrawnRect(fill), 1, 2, 3, 4);

    // Other depths than 32 bits are refused untouched: the pixel formats
    // write four bytes per pixel.
    Square(shape, 0.0f, 0.0f, 8.0f);
    for (uint32_t depth : {8u, 16u, 24u}) {
        CFrame other;
        other.Create(8, 8, depth);
        EXPECT_FALSE(other.Render(&fill)) << depth;
        EXPECT_FALSE(other.HasVisiblePixels()) << depth;
        // Unlike the two refusals above, this one replaces the marker with an empty rectangle.
        EXPECT_TRUE(GetShapeDrawnRect(fill).IsEmpty());
    }

    // Coordinates that are not finite are refused; huge ones are drawn.
    shape.Clear();
    shape.MoveTo(-1e30f, -1e30f);
    shape.LineTo(1e30f, -1e30f);
    shape.LineTo(0.0f, 1e30f);
    EXPECT_TRUE(frame.Render(&fill));
    EXPECT_EQ(Pixel(frame, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(frame, 7, 7), 0xFFFFFFFFu);
    // One bad point refuses the whole path, including the triangle that was just drawn. The frame
    // is cleared before the render so that the triangle's old pixels are not taken for a partial
    // draw.
    shape.LineTo(NAN, 3.0f);
    frame.Clear();
    EXPECT_FALSE(frame.Render(&fill));
    EXPECT_FALSE(frame.HasVisiblePixels());
}

// --- per-pixel blends --------------------------------------------------------------------------

struct BlendCase {
    const char* what;
    uint32_t pixel;   // 0xAARRGGBB before
    uint32_t color;   // 0xAARRGGBB
    int cover;        // -1: without coverage
    uint32_t expected;
};

template <class Blender> void RunBlendCases(const BlendCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const BlendCase& c = cases[i];
        // Bytes lie in memory as blue, green, red, alpha. Shifts build them and put them back
        // together, so the test does not depend on the machine's byte order.
        uint8_t p[4] = {uint8_t(c.pixel), uint8_t(c.pixel >> 8), uint8_t(c.pixel >> 16), uint8_t(c.pixel >> 24)};
        const agg::rgba8 color(uint8_t(c.color >> 16), uint8_t(c.color >> 8), uint8_t(c.color), uint8_t(c.color >> 24));
        // Zero is a valid coverage, so a negative number marks the cases for the separate function
        // without coverage.
        if (c.cover < 0)
            Blender::BlendNoCover(p, color);
        else
            Blender::Blend(p, color, uint32_t(c.cover));
        const uint32_t after = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        EXPECT_EQ(after, c.expected) << c.what << std::hex << " got " << after;
    }
}

// k is alpha x coverage, at most 255 x 255 = 65025. Blending gives dst + ((src - dst) x k >> 16),
// rounded down for negative differences too. In "half", red is 32 + (223 x 32640 >> 16) = 32 + 111
// = 143 = 0x8F, and green is 64 - 32 = 32, since -31.9 becomes -32. Blending leaves the
// destination alpha; copying replaces it.
TEST(ShapePixelBlends, PlainFollowsItsThresholdsAndFormula)
{
    const BlendCase cases[] = {
        {"full coverage copies, alpha too", 0x10203040, 0xFFC86432, 255, 0xFFC86432},
        {"k = 1020 leaves it", 0x10203040, 0xFFC86432, 4, 0x10203040},
        {"k = 1275 blends", 0x10000000, 0xFFFFFFFF, 5, 0x10040404},          // (255 x 1275) >> 16 = 4.96
        {"k = 64005 copies", 0x10000000, 0xFF0000FF, 251, 0xFF0000FF},
        {"half", 0x7F204060, 0x80FF0000, 255, 0x7F8F2030},                    // k = 32640
        {"no coverage, a 4", 0x00102030, 0x04FFFFFF, -1, 0x00102030},
        {"no coverage, a 251 copies", 0x00102030, 0xFB010203, -1, 0xFB010203},
        {"no coverage, a 128", 0x00000000, 0x80FF00C8, -1, 0x007F0064},
    };
    RunBlendCases<CShapeBlendPlain>(cases, std::size(cases));
}

// The scaled colour is added and capped at 255: in the first case 200 + 99 = 299 becomes 0xFF.
// Without coverage the scale is a >> 8, so 200 x 128 >> 8 = 100 = 0x64.
TEST(ShapePixelBlends, AdditiveSaturatesAndKeepsAlpha)
{
    const BlendCase cases[] = {
        {"200 + 100 saturates", 0x40C8C8C8, 0xFF646464, 255, 0x40FFFFFF},    // (100 x 65025) >> 16 = 99
        {"k = 1020 leaves it", 0x40000000, 0xFFFFFFFF, 4, 0x40000000},
        {"half light", 0x11101010, 0x80FFFFFF, 255, 0x118F8F8F},             // (255 x 32640) >> 16 = 127
        {"no coverage", 0x22000000, 0x80C80000, -1, 0x22640000},
        {"no coverage, a 4", 0x22000000, 0x04C80000, -1, 0x22000000},
    };
    RunBlendCases<CShapeBlendAdditive>(cases, std::size(cases));
}

// Over alpha 0 the source colour is taken undiluted, as the old colour was invisible; only alpha
// is scaled: (128 x 200 + 255) >> 8 = 100 = 0x64. In between, the new alpha is N >> 8: 49088 gives
// 191 = 0xBF, 49152 gives 192 = 0xC0.
TEST(ShapePixelBlends, AlphaOverComposesWithTheDestinationAlpha)
{
    const BlendCase cases[] = {
        {"onto alpha 0: colour, alpha (k + 255) >> 8", 0x00123456, 0x80FF8040, 200, 0x64FF8040},
        {"k = 255 leaves it", 0x80123456, 0xFF000000, 1, 0x80123456},
        {"k = 64770 copies", 0x80123456, 0xFF0A0B0C, 254, 0xFF0A0B0C},
        {"onto opaque: plain formula, alpha stays", 0xFF000000, 0x80FF0000, 255, 0xFF7F0000},
        // d = 128, k = 32640: N = 32768 - 16320 + 32640 = 49088, w = 128.
        {"between", 0x80000000, 0x80FF0000, 255, 0xBFA90000},
        {"no coverage onto alpha 0 copies", 0x00123456, 0x40102030, -1, 0x40102030},
        {"no coverage a 1", 0x80123456, 0x01102030, -1, 0x80123456},
        // d = 128, a = 128: N = 128 x 128 + 32768 = 49152, w = 127.
        {"no coverage between", 0x80000000, 0x80FF0000, -1, 0xC0A90000},
    };
    RunBlendCases<CShapeBlendAlphaOver>(cases, std::size(cases));
}

// Each colour is weighted by its own alpha and the sum divided by M, the larger of the two, which
// becomes the new alpha. In "between" that gives 50 = 0x32 for green and blue, and alpha 0x80.
TEST(ShapePixelBlends, AlphaAdditiveTakesTheLargerAlpha)
{
    const BlendCase cases[] = {
        {"onto alpha 0", 0x00123456, 0x80FF8040, 255, 0x80FF8040},             // A = (32640 + 255) >> 8 = 128
        {"A 1 leaves it", 0x40123456, 0x01FFFFFF, 255, 0x40123456},
        {"onto opaque adds", 0xFFC80000, 0xFF640000, 255, 0xFFFF0000},
        // d = 64, A = 128: M = 128, (255 x 128 + 100 x 64) / 128 = 305 -> 255; (0 + 100 x 64) / 128 = 50.
        {"between", 0x40646464, 0x80FF0000, 255, 0x80FF3232},
        {"no coverage uses alpha", 0x00000000, 0x30102030, -1, 0x30102030},
    };
    RunBlendCases<CShapeBlendAlphaAdditive>(cases, std::size(cases));
}

TEST(ShapeFillRenderer, BlendFlagsChooseTheFamily)
{
    EXPECT_EQ(ChooseShapeBlend(0), EShapeBlend::Plain);
    EXPECT_EQ(ChooseShapeBlend(1), EShapeBlend::Additive);
    EXPECT_EQ(ChooseShapeBlend(2), EShapeBlend::AlphaOver);
    EXPECT_EQ(ChooseShapeBlend(3), EShapeBlend::AlphaAdditive);
    // 0x1C is binary 11100: bits 0 and 1, which select the family, are both clear.
    EXPECT_EQ(ChooseShapeBlend(0x1C), EShapeBlend::Plain); // higher bits are not read

    // Additive through the whole renderer: the frame's alpha stays.
    CFrame frame;
    frame.Create(4, 4, 32);
    frame.FillWithColor(CColor(200, 10, 0, 77));
    CShape2D shape;
    Square(shape, 0.0f, 0.0f, 4.0f);
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_Flags = 1;
    fill.m_Color.SetRGBA(100, 20, 0, 255);
    ASSERT_TRUE(frame.Render(&fill));
    // Alpha 77 is 0x4D and green 10 + 19 = 29 is 0x1D; the 19 is 20 x 65025 >> 16, rounded down
    // from 19.8.
    EXPECT_EQ(Pixel(frame, 2, 2), 0x4DFF1D00u); // 200 + 99 saturated, 10 + 19
}

} // namespace
