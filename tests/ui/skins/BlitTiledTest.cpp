/*
 * Holds BlitTiled to a plain reference that blits one tile at a time. Each case fills two screens
 * from the same seed, draws on one with the reference and on the other with BlitTiled, both
 * through proxies with the same offset and clip, and then compares the screens pixel by pixel. The
 * blend object is a shared singleton, so its opacity is saved before the drawing and put back
 * after it. A last test uses one frame as both source and destination, where the order of the
 * tiles shows in the result.
 */
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/StandAloneFrame.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "ui/skins/BlitTiled.h"

namespace blit_tiled_test {

// Tile by tile, one blit each, as the tiling has always drawn: the
// reference the banded drawing must match byte for byte.
void BlitEachTile(CFrameInterface* frame, CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
    CBlitType* type)
{
    // Positions are summed in 64 bits, so left + tileWidth cannot overflow near INT32_MAX; the far
    // edges are clamped before they go back to 32 bits.
    const int64_t tileWidth = sourceRect.GetWidth(), tileHeight = sourceRect.GetHeight();
    // With an empty tile the loop steps would be zero or negative and never reach the end of the
    // destination.
    if (tileWidth <= 0 || tileHeight <= 0)
        return;
    CRect sourceBounds;
    source->GetRect(sourceBounds);
    for (int64_t y = 0; y < destRect.GetHeight(); y += tileHeight)
        for (int64_t x = 0; x < destRect.GetWidth(); x += tileWidth) {
            const int64_t left = destRect.left + x, top = destRect.top + y;
            CRect dest { int32_t(left), int32_t(top), int32_t(std::min<int64_t>(left + tileWidth, INT32_MAX)),
                int32_t(std::min<int64_t>(top + tileHeight, INT32_MAX)) };
            // A fresh copy for each tile, because clipping cuts src and dest together. In a
            // destination of 1..37 with tiles 7 wide, the last tile starts at 36 and keeps one
            // column, so src shrinks from 3..10 to 3..4. The second call swaps the roles and cuts
            // away what lies outside the image.
            CRect src = sourceRect;
            if (!ClipBlitRectangles(destRect, src, dest) || !ClipBlitRectangles(sourceBounds, dest, src))
                continue;
            frame->Blit(source, &src, &dest, type);
        }
}

// Transparent, opaque and half-covered pixels, so every kind of blend shows.
void FillRandom(CStandAloneFrame& frame, uint32_t seed)
{
    std::mt19937 random(seed);
    for (int32_t y = 0; y < frame.GetHeight(); ++y)
        for (int32_t x = 0; x < frame.GetWidth(); ++x) {
            const uint32_t alphas[] = { 0, 255, 2, 252, static_cast<uint32_t>(random() % 256u) };
            frame.SetPixel(x, y, CColor(uint32_t(random() % 256u), uint32_t(random() % 256u), uint32_t(random() % 256u), alphas[random() % 5u]));
        }
}

struct TilingCase {
    const char* m_Name;
    CRect m_Source;    // in the image's coordinates (its hot spot moves them)
    CRect m_Dest;      // in the proxy's coordinates
    CRect m_Clip;      // the proxy's clip, in its coordinates
    int32_t m_OffsetX; // the proxy's offset
    int32_t m_OffsetY;
    float m_Opacity;
};

// Tiles are counted from the destination's corner, not from the clip: with a destination from -5
// and tiles 7 wide, a clip from 6 begins inside the tile covering 2..8. The screen is 40 wide, so
// a clip of 48 leaves columns that only the screen's own edge can cut.
const TilingCase kCases[] = {
    { "whole tiles inside", { 3, 2, 9, 7 }, { 4, 4, 34, 29 }, { 0, 0, 48, 36 }, 0, 0, 1.0f },
    { "last column and row cut", { 3, 2, 10, 7 }, { 1, 2, 37, 33 }, { 0, 0, 48, 36 }, 0, 0, 1.0f },
    { "clip starts inside a tile", { 3, 2, 10, 7 }, { -5, -4, 40, 35 }, { 6, 3, 29, 20 }, 0, 0, 1.0f },
    { "one visible band across a tile edge", { 3, 2, 10, 9 }, { 0, 0, 40, 36 }, { 2, 5, 33, 10 }, 0, 0, 1.0f },
    { "one visible row", { 3, 2, 10, 9 }, { 0, 0, 40, 36 }, { 0, 12, 40, 13 }, 0, 0, 1.0f },
    { "one pixel tiles", { 5, 5, 6, 6 }, { 2, 3, 30, 25 }, { 0, 0, 48, 36 }, 0, 0, 1.0f },
    { "one column of tall tiles", { 0, 0, 1, 9 }, { 7, -3, 19, 40 }, { 0, 0, 48, 36 }, 0, 0, 1.0f },
    { "moved proxy", { 3, 2, 10, 7 }, { 0, 0, 45, 40 }, { -3, -2, 30, 30 }, -7, 5, 1.0f },
    { "far beyond the frame", { 3, 2, 10, 7 }, { -301, -203, 297, 211 }, { 0, 0, 48, 36 }, 0, 0, 1.0f },
    { "below full opacity", { 3, 2, 10, 7 }, { 1, 2, 37, 33 }, { 0, 0, 48, 36 }, 0, 0, 0.45f },
    { "source beyond the image", { 7, 6, 16, 12 }, { 1, 2, 37, 33 }, { 0, 0, 48, 36 }, 0, 0, 1.0f },
    { "nothing visible", { 3, 2, 10, 7 }, { 50, 40, 80, 60 }, { 0, 0, 48, 36 }, 0, 0, 1.0f },
};

class BlitTiledTest : public testing::TestWithParam<TilingCase> {};

TEST_P(BlitTiledTest, DrawsWhatTileByTileDraws)
{
    const TilingCase& c = GetParam();
    CStandAloneFrame image;
    image.Create(11, 9, 32);
    FillRandom(image, 7);
    image.SetOffset(1, -1);
    CStandAloneFrame expected, actual;
    for (CStandAloneFrame* screen : { &expected, &actual }) {
        screen->Create(40, 36, 32);
        FillRandom(*screen, 11);
    }
    CBlitTrans& trans = CBlitTrans::GetInstance();
    const float opacity = trans.GetOpacity();
    trans.SetOpacity(c.m_Opacity);
    // Twice over the same screens: the second call reuses the first one's
    // band, and must not see what it held.
    for (int pass = 0; pass < 2; ++pass)
        for (CStandAloneFrame* screen : { &expected, &actual }) {
            // The offset is set first because the clip is given in the coordinates that the offset
            // establishes.
            COffsetClippedProxyFrame proxy(screen);
            proxy.SetOffset(c.m_OffsetX, c.m_OffsetY);
            proxy.SetClipRectangle(c.m_Clip);
            if (screen == &expected)
                BlitEachTile(&proxy, &image, c.m_Source, c.m_Dest, &trans);
            else
                BlitTiled(&proxy, &image, c.m_Source, c.m_Dest, &trans);
        }
    // Put back before the comparison, since a failing ASSERT_EQ leaves the test at once and later
    // tests would inherit the changed opacity.
    trans.SetOpacity(opacity);
    for (int32_t y = 0; y < 36; ++y)
        for (int32_t x = 0; x < 40; ++x)
            ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y)) << c.m_Name << " at " << x << ", " << y;
}

// GoogleTest wants letters, digits and underscores here, so "one pixel tiles" becomes
// one_pixel_tiles. Case names must still differ after this replacement.
INSTANTIATE_TEST_SUITE_P(Cases, BlitTiledTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.m_Name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A screen tiled from its own pixels reads, tile by tile, what the earlier
// tiles drew.
TEST(BlitTiled, TilingAFrameIntoItselfReadsWhatEarlierTilesDrew)
{
    CStandAloneFrame expected, actual;
    for (CStandAloneFrame* screen : { &expected, &actual }) {
        screen->Create(30, 20, 32);
        FillRandom(*screen, 5);
    }
    CBlitTrans& trans = CBlitTrans::GetInstance();
    // The first tile lands on (2..5, 1..3) and overwrites part of its own source at (0..3, 0..2),
    // so the second tile already reads changed pixels.
    BlitEachTile(&expected, &expected, { 0, 0, 4, 3 }, { 2, 1, 28, 19 }, &trans);
    // Through the proxy the destination and source pointers differ although both reach the same
    // pixels.
    COffsetClippedProxyFrame proxy(&actual);
    BlitTiled(&proxy, &actual, { 0, 0, 4, 3 }, { 2, 1, 28, 19 }, &trans);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x)
            ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y)) << x << ", " << y;
}

} // namespace blit_tiled_test
