#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/AALine.h"

namespace {

// Pixel (x, y) of a frame without offset as a raw value.
uint32_t Raw(const CFrame& frame, int x, int y)
{
    return frame.GetPixel(x, y);
}

TEST(AALine, AHalfPixelLineSplitsItsWeight)
{
    const CColor white(255, 255, 255, 255);
    CFrame frame;
    frame.Create(32, 24, 16);
    DrawAALine(&frame, 2.0f, 10.5f, 20.0f, 10.5f, &white);
    for (int x = 2; x <= 20; ++x) {
        EXPECT_EQ(Raw(frame, x, 10), BlendPixel565(0, 0xFFFF, 127)) << x;
        EXPECT_EQ(Raw(frame, x, 11), BlendPixel565(0, 0xFFFF, 128)) << x;
        EXPECT_EQ(Raw(frame, x, 9), 0u);
        EXPECT_EQ(Raw(frame, x, 12), 0u);
    }
    EXPECT_EQ(Raw(frame, 1, 10), 0u);
    EXPECT_EQ(Raw(frame, 21, 10), 0u);
}

TEST(AALine, AnExactCoordinateGivesOnePixelInEveryDepth)
{
    const CColor color(200, 100, 50, 255);
    for (uint32_t depth : {16u, 24u, 32u}) {
        CFrame frame;
        frame.Create(16, 16, depth);
        frame.FillWithColor(CColor(0, 0, 0, 255));
        const uint32_t background = Raw(frame, 0, 0);
        DrawAALine(&frame, 3.0f, 7.0f, 12.0f, 7.0f, &color);
        CFrame expected;
        expected.Create(1, 1, depth);
        expected.FillWithColor(color);
        for (int x = 3; x <= 12; ++x) {
            // Weight 255 reaches the colour in 32 bits (k = 255, rounded up)
            // and stops just short of it in 16 and 24 bits.
            const uint32_t p = Raw(frame, x, 7);
            if (depth == 32)
                EXPECT_EQ(p, 0xFFC86432u) << x; // trunc((s x 255 + 255) / 256) = s
            else if (depth == 24)
                EXPECT_EQ(p, 0xC76331u) << x;   // 200 x 255 / 256 = 199
            else
                EXPECT_EQ(p, BlendPixel565(0, Raw(expected, 0, 0), 255)) << x;
            EXPECT_EQ(Raw(frame, x, 8), background) << depth << " " << x; // weight 0: untouched
            EXPECT_EQ(Raw(frame, x, 6), background) << depth << " " << x;
        }
    }
}

TEST(AALine, ThirtyTwoBitsBlendByTheColourAlphaAndBecomeOpaque)
{
    CFrame frame;
    frame.Create(8, 8, 32);
    frame.FillWithColor(CColor(0, 200, 100, 0));
    const CColor half(200, 0, 100, 128);
    DrawAALine(&frame, 1.0f, 2.0f, 6.0f, 2.0f, &half);
    // k = 128: each channel halfway; the division truncates toward zero
    // (green: 200 + trunc(-25345 / 256) = 101).
    EXPECT_EQ(Raw(frame, 3, 2), 0xFF646564u);
    EXPECT_EQ(Raw(frame, 3, 3), 0x0000C864u); // untouched, still transparent
    const CColor clear(255, 255, 255, 0);
    DrawAALine(&frame, 1.0f, 5.0f, 6.0f, 5.0f, &clear);
    EXPECT_EQ(Raw(frame, 3, 5), 0x0000C864u); // a transparent colour changes nothing
}

TEST(AALine, StepsAlongTheMajorAxis)
{
    const CColor white(255, 255, 255, 255);
    CFrame frame;
    frame.Create(16, 16, 24);
    // 45 degrees is x-major: one pixel per column, exactly on the diagonal.
    DrawAALine(&frame, 2.0f, 3.0f, 9.0f, 10.0f, &white);
    for (int x = 2; x <= 9; ++x)
        for (int y = 0; y < 16; ++y)
            EXPECT_EQ(Raw(frame, x, y) != 0, y == x + 1) << x << "," << y;

    // Steep: one pair of pixels per row; the pair's weights sum to 255.
    frame.Clear();
    DrawAALine(&frame, 4.25f, 1.0f, 6.25f, 13.0f, &white);
    for (int y = 1; y <= 13; ++y) {
        int touched = 0, sum = 0;
        for (int x = 0; x < 16; ++x) {
            const uint32_t p = Raw(frame, x, y) & 255;
            touched += p != 0;
            sum += int(p * 256 / 255);
        }
        EXPECT_GE(touched, 1) << y;
        EXPECT_LE(touched, 2) << y;
        EXPECT_NEAR(sum, 255, 3) << y;
    }
    EXPECT_EQ(Raw(frame, 4, 0) | Raw(frame, 6, 14), 0u);

    // A single point writes its step's pixels.
    frame.Clear();
    DrawAALine(&frame, 5.0f, 5.5f, 5.0f, 5.5f, &white);
    EXPECT_NE(Raw(frame, 5, 5), 0u);
    EXPECT_NE(Raw(frame, 5, 6), 0u);
}

TEST(AALine, ClipsToTheFrameAndRefusesWhatItCannotDraw)
{
    const CColor white(255, 255, 255, 255);
    CFrame frame;
    frame.Create(12, 10, 32);
    frame.SetOffset(-4, 3);
    // Frame coordinates: the frame covers x -4..7, y 3..12.
    DrawAALine(&frame, -50.0f, 5.0f, 50.0f, 5.0f, &white);
    for (int x = -4; x < 8; ++x)
        EXPECT_EQ(frame.GetPixel(x, 5), 0xFFFFFFFFu) << x;
    frame.Clear();
    DrawAALine(&frame, -1e30f, 7.0f, 1e30f, 7.0f, &white); // held to the fixed-point range
    for (int x = -4; x < 8; ++x)
        EXPECT_EQ(frame.GetPixel(x, 7), 0xFFFFFFFFu) << x;
    frame.Clear();
    DrawAALine(&frame, NAN, 7.0f, 3.0f, 7.0f, &white);
    DrawAALine(&frame, 0.0f, 7.0f, INFINITY, 7.0f, &white);
    DrawAALine(&frame, -20.0f, 0.0f, -10.0f, 30.0f, &white); // entirely outside
    EXPECT_FALSE(frame.HasVisiblePixels());

    // Lines running along every edge stay inside (AddressSanitizer watches).
    for (float y : {3.0f, 3.5f, 12.0f, 12.99f})
        DrawAALine(&frame, -4.0f, y, 7.99f, y, &white);
    for (float x : {-4.0f, -3.5f, 7.0f, 7.99f})
        DrawAALine(&frame, x, 3.0f, x + 0.5f, 12.99f, &white);
    EXPECT_EQ(frame.GetPixel(7, 12), 0xFFFFFFFFu);
}

TEST(AALine, TheFrameDrawsOtherDepthsThroughIt)
{
    CFrame frame;
    frame.Create(16, 16, 24);
    frame.DrawLineF(1.0f, 8.0f, 14.0f, 8.0f, CColor(0, 0, 255, 255), 5.0f); // width not used
    EXPECT_EQ(Raw(frame, 7, 8), 0x0000FEu);
    EXPECT_EQ(Raw(frame, 7, 9), 0u);
    EXPECT_EQ(Raw(frame, 7, 7), 0u);
}

// 8-bit lines blend through the palette's channels and the 15-bit index map;
// the test installs a grey palette and restores the empty tables after.
class AALine8 : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedPalette.CopyFrom(CurrentPalette);
        m_SavedMap.CopyFrom(Rgb555IndexMap);
        CurrentPalette.Allocate(CColorTable::Palette);
        uint8_t* palette = CurrentPalette.GetData();
        for (int i = 0; i < 256; ++i)
            palette[3 * i] = palette[3 * i + 1] = palette[3 * i + 2] = uint8_t(i);
        Rgb555IndexMap.Allocate(CColorTable::Inverse555);
        uint8_t* map = Rgb555IndexMap.GetData();
        for (uint32_t p = 0; p < 0x8000; ++p)
            map[p] = uint8_t(((p >> 5) & 31) * 255 / 31); // grey of the green channel
    }
    void TearDown() override
    {
        Restore(CurrentPalette, m_SavedPalette);
        Restore(Rgb555IndexMap, m_SavedMap);
    }
    static void Restore(CColorTable& table, const CColorTable& saved)
    {
        if (saved.HasBlock())
            table.CopyFrom(saved);
        else
            table.Allocate(CColorTable::NoTable);
    }
    CColorTable m_SavedPalette;
    CColorTable m_SavedMap;
};

TEST_F(AALine8, BlendsThroughThePaletteAtWholePixels)
{
    EXPECT_EQ(PaletteBlend(0, 255, 255), 255);  // 254 -> 5 bits 31 -> 255
    EXPECT_EQ(PaletteBlend(255, 0, 255), 0);    // 1 -> 0
    EXPECT_EQ(PaletteBlend(0, 255, 64), 65);    // 63 -> 8 -> 65

    CFrame frame;
    frame.Create(16, 8, 8);
    CColor white;
    white.SetPaletteIndex(255);
    // The fractions are dropped: the line starts at column 0 on row 3.
    DrawAALine(&frame, 0.9f, 3.7f, 10.9f, 3.7f, &white);
    for (int x = 0; x <= 10; ++x) {
        EXPECT_EQ(Raw(frame, x, 3), 255u) << x;
        EXPECT_EQ(Raw(frame, x, 4), 0u) << x;
    }
    EXPECT_EQ(Raw(frame, 11, 3), 0u);
}

TEST(AALinePalette, WithoutAnIndexMapNothingChanges)
{
    if (Rgb555IndexMap.HasBlock())
        GTEST_SKIP() << "another test installed a palette";
    EXPECT_EQ(PaletteBlend(17, 200, 255), 17);
}

} // namespace
