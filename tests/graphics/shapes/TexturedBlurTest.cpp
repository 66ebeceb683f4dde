// The textured-shape renderer, compared with cairo's repeat and reflect
// patterns on the same path, and the two blurs. DROVA_SHAPE_PICTURES=1
// writes the picture pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "CairoReference.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/BlurRenderer.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"

namespace {

using Marolvent::CShape2D;

// Reads the pixel memory directly and so ignores the frame's offset, unlike GetPixel. The row
// pitch is counted in pixels, which is why the sum is multiplied by 4. Valid for 32-bit frames
// within bounds.
uint32_t PixelAt(const CFrame& frame, int x, int y)
{
    const uint8_t* p = frame.GetPixels() + (size_t(y) * frame.GetRowPitch() + size_t(x)) * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutPixel(CFrame& frame, int x, int y, uint32_t argb)
{
    uint8_t* p = frame.GetPixels() + (size_t(y) * frame.GetRowPitch() + size_t(x)) * 4;
    p[0] = uint8_t(argb);
    p[1] = uint8_t(argb >> 8);
    p[2] = uint8_t(argb >> 16);
    p[3] = uint8_t(argb >> 24);
}

// An opaque tile whose every pixel differs from its mirror images.
void MakeTile(CFrame& tile, int size)
{
    // Red grows with x and green with y, so a shifted or mirrored lookup shows up as a wrong
    // colour. The size must be at least 2, because size - 1 is a divisor.
    tile.Create(uint32_t(size), uint32_t(size), 32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            PutPixel(tile, x, y,
                0xFF000000 | uint32_t(x * 255 / (size - 1)) << 16 | uint32_t(y * 255 / (size - 1)) << 8
                    | uint32_t(((x + 2 * y) % 7) * 36));
}

const float kStar[10][2] = { { 100, 5 }, { 124, 70 }, { 195, 72 }, { 138, 112 }, { 160, 185 }, { 100, 140 },
    { 40, 185 }, { 62, 112 }, { 5, 72 }, { 76, 70 } };

// Appends to the path without clearing it, so it expects an empty shape. dx moves the star
// sideways only.
void MakeStar(CShape2D& shape, float dx)
{
    shape.MoveTo(kStar[0][0] + dx, kStar[0][1]);
    for (int i = 1; i < 10; ++i)
        shape.LineTo(kStar[i][0] + dx, kStar[i][1]);
    shape.Close();
}

TEST(TexturedShapeRenderer, StarMatchesCairoRepeatAndReflect)
{
    CFrame tile;
    MakeTile(tile, 64);
    CShape2D star;
    MakeStar(star, 0);
    for (bool reflect : { false, true }) {
        CFrame target;
        target.Create(200, 190, 32);
        target.FillWithColor(CColor(0, 0, 0, 255));
        CShape2DTexturedShapeRenderer renderer;
        renderer.m_pTexture = &tile;
        renderer.m_pShape = &star;
        renderer.m_TextureOffsetX = 7;
        renderer.m_TextureOffsetY = -3;
        // Flag 4 mirrors every other copy of the tile; without it the tile repeats unchanged.
        renderer.m_Flags = reflect ? 4 : 0;
        ASSERT_TRUE(renderer.Render(&target));

        // The cairo surface below uses these pixels in place, without a copy. They are declared
        // outside the callback so that they outlive the surface and the context that refers to it.
        CTestPicture tilePicture = PictureOfFrame(tile);
        CTestPicture reference = DrawWithCairo(200, 190, 0xFF000000, [&](cairo_t* cr) {
            cairo_surface_t* image = cairo_image_surface_create_for_data(
                reinterpret_cast<unsigned char*>(tilePicture.pixels.data()), CAIRO_FORMAT_ARGB32, 64, 64,
                64 * 4);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
            cairo_pattern_set_extend(pattern, reflect ? CAIRO_EXTEND_REFLECT : CAIRO_EXTEND_REPEAT);
            // The offsets are whole pixels, so nearest sampling picks exactly one texel and cairo
            // does not mix neighbours.
            cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
            cairo_matrix_t m;
            cairo_matrix_init_translate(&m, 7, -3); // pattern space = frame + offset
            // A cairo pattern matrix maps drawing positions to pattern positions, so the offset
            // goes in with its sign unchanged: frame (100, 50) looks up (107, 47).
            cairo_pattern_set_matrix(pattern, &m);
            cairo_set_source(cr, pattern);
            cairo_move_to(cr, kStar[0][0], kStar[0][1]);
            for (int i = 1; i < 10; ++i)
                cairo_line_to(cr, kStar[i][0], kStar[i][1]);
            cairo_close_path(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill(cr);
            cairo_pattern_destroy(pattern);
            cairo_surface_destroy(image);
        });
        const CComparison result = ComparePictures(PictureOfFrame(target), reference, 4, 0.99,
            reflect ? "textured-star-reflect" : "textured-star-repeat", 0xFF000000);
        // The last percent leaves room for edge pixels, where the two rasterisers may round
        // coverage differently.
        EXPECT_GE(result.fractionWithin, 0.99) << reflect << " " << result.pictures;
    }
}

TEST(TexturedShapeRenderer, PatternIsFixedToTheFrame)
{
    CFrame tile;
    MakeTile(tile, 50);
    CShape2D square;
    square.MoveTo(0, 0);
    square.LineTo(120, 0);
    square.LineTo(120, 40);
    square.LineTo(0, 40);
    square.Close();
    CFrame target;
    target.Create(160, 40, 32);
    // Column 0 of the pixel memory now stands at frame x = -5. The area, moved to 10..130,
    // therefore fills columns 15 to 134.
    target.SetOffset(-5, 0);
    CShape2DTexturedShapeRenderer renderer;
    renderer.m_pTexture = &tile;
    renderer.m_pShape = &square;
    renderer.m_X = 10; // moves the area, not the pattern
    renderer.m_TextureOffsetX = 1;
    ASSERT_TRUE(renderer.Render(&target));
    EXPECT_EQ(renderer.GetClassInfo(), CShape2DTexturedShapeRenderer::SGetClassInfo());
    // Pixel x shows texture pixel (x + offset -5 + 1) mod 50; period 50.
    for (int x = 20; x < 120; ++x)
        ASSERT_EQ(PixelAt(target, x, 10), PixelAt(tile, (x - 4) % 50, 10)) << x;
    // Column 10 is frame x = 5. It lies inside the unmoved square, so a renderer that ignored m_X
    // would colour it.
    EXPECT_EQ(PixelAt(target, 10, 10), 0u); // left of the moved area

    // Mirrored: period 100.
    renderer.m_Flags = 4;
    // The target is not cleared in between: the tile is opaque, so the mirrored pattern has to
    // replace the first one completely.
    ASSERT_TRUE(renderer.Render(&target));
    for (int x = 20; x < 120; ++x) {
        const int u = (x - 4) % 100;
        // The edge texel is shown twice: u = 49 gives 49 and u = 50 gives 99 - 50 = 49, while u =
        // 99 comes back to 0.
        ASSERT_EQ(PixelAt(target, x, 10), PixelAt(tile, u < 50 ? u : 99 - u, 10)) << x;
    }
}

TEST(TexturedShapeRenderer, RefusalsAndConversion)
{
    CShape2D star;
    MakeStar(star, -80); // its top point crosses the 40 x 40 targets
    CFrame target, target16, empty;
    target.Create(40, 40, 32);
    target16.Create(40, 40, 16);
    CShape2DTexturedShapeRenderer renderer;
    renderer.m_pShape = &star;
    EXPECT_FALSE(renderer.Render(&target)); // no texture
    renderer.m_pTexture = &empty;
    EXPECT_FALSE(renderer.Render(&target)); // empty texture would divide by zero
    CFrame texture;
    texture.Create(8, 8, 16);
    texture.FillWithColor(CColor(0, 255, 0, 255));
    // A distinctive offset, to show that the conversion below carries it over.
    texture.SetOffset(2, 3);
    renderer.m_pTexture = &texture;
    EXPECT_FALSE(renderer.Render(&target16));
    EXPECT_TRUE(renderer.Render(&target));
    // Rendering converts the caller's own texture to 32 bits in place, so the frame passed in is
    // changed by the call.
    EXPECT_EQ(texture.GetBitDepth(), 32u);
    EXPECT_EQ(texture.GetOffsetX(), 2);
    // At y = 30 the shifted star spans roughly x = 11 to 29, so (20, 30) is well inside; (2, 2)
    // lies above its tip at y = 5.
    EXPECT_EQ(PixelAt(target, 20, 30) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(PixelAt(target, 2, 2), 0u);
}

// ---- blur ----------------------------------------------------------------------------------------

TEST(BlurRenderer, StackBlurRowRule)
{
    uint8_t line[5 * 4] = {};
    line[2 * 4 + 2] = 255; // opaque red in the middle
    line[2 * 4 + 3] = 255;
    // Radius 1 weighs the pixels 1, 2, 1 over 4: alpha becomes 255 x 2 / 4 = 127 in the middle and
    // 255 / 4 = 63 beside it, both rounded down. Colour is weighted by alpha and divided by it
    // again, so red stays 255 where alpha is not zero. Where alpha is zero the colour becomes 0,
    // which avoids that division.
    StackBlurLine(line, 5, 4, 1);
    EXPECT_EQ(line[2 * 4 + 3], 127);
    EXPECT_EQ(line[2 * 4 + 2], 255);
    EXPECT_EQ(line[1 * 4 + 3], 63);
    EXPECT_EQ(line[1 * 4 + 2], 255);
    EXPECT_EQ(line[3 * 4 + 3], 63);
    EXPECT_EQ(line[0 * 4 + 3], 0);
    EXPECT_EQ(line[0 * 4 + 2], 0);
    // One pixel keeps itself.
    uint8_t one[4] = { 10, 20, 30, 40 };
    // The window of radius 3 reaches past both ends of a one-pixel line; the edges must not darken
    // the value.
    StackBlurLine(one, 1, 4, 3);
    EXPECT_EQ(one[0], 10);
    EXPECT_EQ(one[3], 40);
}

TEST(BlurRenderer, UniformAndEmptyFramesStayAndSmallRadiusDoesNothing)
{
    for (uint32_t flags : { 0u, 4u }) {
        CFrame frame;
        frame.Create(20, 12, 32);
        frame.FillWithColor(CColor(30, 60, 90, 255));
        CBlurRenderer blur(3.3f, flags);
        // A uniform frame keeps its value up to the border only if the window beyond the edge is
        // not counted as transparent.
        EXPECT_TRUE(blur.Render(&frame));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(PixelAt(frame, x, y), 0xFF1E3C5Au) << flags << " " << x << "," << y;
        CFrame clear;
        clear.Create(20, 12, 32);
        // With alpha 0 everywhere there is no weight to divide the colour by; the result must
        // still be plain 0.
        EXPECT_TRUE(blur.Render(&clear));
        EXPECT_EQ(PixelAt(clear, 5, 5), 0u);
    }
    CFrame frame;
    frame.Create(8, 8, 32);
    PutPixel(frame, 4, 4, 0xFFFFFFFF);
    CBlurRenderer small(0.4f, 0);
    // A radius this small counts as success with nothing changed, not as a refusal.
    EXPECT_TRUE(small.Render(&frame));
    EXPECT_EQ(PixelAt(frame, 4, 4), 0xFFFFFFFFu);
    EXPECT_EQ(PixelAt(frame, 3, 4), 0u);
}

TEST(BlurRenderer, SingleWhitePixelSpreadsSymmetrically)
{
    for (uint32_t flags : { 0u, 2u, 4u }) {
        CFrame frame;
        // An odd size puts pixel 20 exactly in the middle, so 40 - x is its mirror. Radius 4
        // reaches 16 to 24, far from the borders.
        frame.Create(41, 41, 32);
        PutPixel(frame, 20, 20, 0xFFFFFFFF);
        CBlurRenderer blur(4.0f, flags);
        ASSERT_TRUE(blur.Render(&frame));
        uint64_t total = 0;
        int brightest = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                const uint32_t p = PixelAt(frame, x, y);
                const int a = int(p >> 24);
                total += uint32_t(a);
                brightest = std::max(brightest, a);
                // The recursive filter runs forwards then backwards: its
                // rounding may differ by a level between mirrored pixels.
                const int slack = (flags & 4) ? 1 : 0;
                // Left-right, top-bottom and transposed partners. The transposed one fails if the
                // horizontal and vertical passes treat the pixel differently.
                for (uint32_t q :
                    { PixelAt(frame, 40 - x, y), PixelAt(frame, x, 40 - y), PixelAt(frame, y, x) }) {
                    ASSERT_LE(std::abs(int(q >> 24) - a), slack) << flags << " " << x << "," << y;
                }
                if (a) {
                    ASSERT_EQ(p & 0xFFFFFF, 0xFFFFFFu); // colour over alpha stays white
                }
            }
        EXPECT_EQ(int(PixelAt(frame, 20, 20) >> 24), brightest);
        std::printf(
            "blur flags %u: alpha sum %llu, before 255\n", flags, static_cast<unsigned long long>(total));
        // Each of the two passes floors every output: at most one level per
        // touched pixel and pass. Stack blur R = 4 touches 9 pixels a line.
        const uint64_t lost = 255 - std::min<uint64_t>(total, 255);
        // The first pass turns the pixel into a line of 9 and the second turns that into a 9 x 9
        // block, so at most 9 + 81 = 90 levels are lost.
        if (flags & 4)
            EXPECT_NEAR(double(total), 255.0, 255.0 * 0.05); // rounding to nearest, plus the filter's tails
        else
            EXPECT_LE(lost, 9u + 81u);
        EXPECT_GT(total, 0u);
    }
}

TEST(BlurRenderer, HugeRadiusIsCappedAndNon32BitTargetsAreLeft)
{
    CFrame a, b;
    for (CFrame* f : { &a, &b }) {
        f->Create(30, 3, 32);
        PutPixel(*f, 3, 1, 0xFF00FF00);
        PutPixel(*f, 20, 0, 0x80FF0000);
    }
    // Radii 300 and 254 must give the same row, so the cap is at or below 254. Both are far wider
    // than the 30-pixel frame, so the window runs over both ends.
    CBlurRenderer(300.0f, 0).Render(&a);
    CBlurRenderer(254.0f, 0).Render(&b);
    for (int x = 0; x < 30; ++x)
        ASSERT_EQ(PixelAt(a, x, 1), PixelAt(b, x, 1)) << x;
    CFrame deep16;
    deep16.Create(4, 4, 16);
    EXPECT_FALSE(CBlurRenderer(2.0f, 0).Render(&deep16));
    // Radius 0 succeeds even on a depth that is otherwise refused, so the check for nothing to do
    // comes before the depth check.
    EXPECT_TRUE(CBlurRenderer(0.0f, 0).Render(&deep16)); // nothing to do
}

} // namespace
