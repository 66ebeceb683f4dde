// The any-size wrapping mode draws a plain 32-bit source onto a 32-bit
// frame a row of copies at a time; it must draw exactly what one blit per
// copy draws.
#include <algorithm>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/StandAloneFrame.h"

namespace wrap_any_bands_test {

struct BlendRowGuard {
    ~BlendRowGuard() { CurrentBlendRow = BlendTable[255].data(); }
};

int32_t WrapInto(int32_t value, int32_t size)
{
    const int32_t r = value % size;
    return r < 0 ? r + size : r;
}

// One transparent-mask blit per copy, each cut to the destination
// rectangle: the mode's drawing as it has always been.
void BlitEachCopy(CFrame& source, const CRect& sourceRect, CFrame& destination, const CRect& destRect, float opacity)
{
    CBlitTrans& trans = CBlitTrans::GetInstance();
    BlitFunction routine = trans.ChooseBlitFunction(&source, &destination);
    ASSERT_NE(routine, nullptr);
    const int32_t width = source.GetWidth(), height = source.GetHeight();
    for (int32_t ty = -WrapInto(sourceRect.top, height); ty < destRect.GetHeight(); ty += height)
        for (int32_t tx = -WrapInto(sourceRect.left, width); tx < destRect.GetWidth(); tx += width) {
            CRect dest { destRect.left + tx, destRect.top + ty, destRect.left + tx + width, destRect.top + ty + height };
            CRect src { 0, 0, width, height };
            if (!ClipBlitRectangles(destRect, src, dest))
                continue;
            const float previous = trans.GetOpacity();
            trans.SetOpacity(opacity);
            routine(&source, &src, &destination, &dest, &trans);
            trans.SetOpacity(previous);
        }
}

void FillRandom(CFrame& frame, uint32_t seed)
{
    std::mt19937 random(seed);
    for (int32_t y = 0; y < frame.GetHeight(); ++y)
        for (int32_t x = 0; x < frame.GetWidth(); ++x) {
            const uint32_t alphas[] = { 0, 255, 3, 251, static_cast<uint32_t>(random() % 256u) };
            frame.SetPixel(x, y, CColor(uint32_t(random() % 256u), uint32_t(random() % 256u), uint32_t(random() % 256u), alphas[random() % 5u]));
        }
}

struct WrapCase {
    int32_t m_Width, m_Height; // the source's size
    CRect m_Source;            // its left and top place the pattern
    CRect m_Dest;              // in the destination's pixels
    float m_Opacity;
};

TEST(WrapAnyBands, DrawWhatOneBlitPerCopyDraws)
{
    BlendRowGuard guard;
    BuildBlitTables();
    const WrapCase cases[] = {
        { 5, 3, { 0, 0, 40, 30 }, { 0, 0, 40, 30 }, 1.0f },      // whole copies from the corner
        { 5, 3, { 2, 1, 38, 27 }, { 3, 2, 39, 28 }, 1.0f },      // starting inside a copy
        { 5, 3, { -7, -4, 30, 20 }, { 1, 5, 38, 29 }, 1.0f },    // a pattern placed before the source
        { 4, 4, { 1, 3, 38, 5 }, { 1, 3, 38, 5 }, 1.0f },        // one row of copies, cut at both ends
        { 4, 4, { 0, 2, 40, 3 }, { 0, 9, 40, 10 }, 1.0f },       // a single row
        { 1, 16, { 0, 5, 1, 30 }, { 6, 0, 7, 30 }, 1.0f },       // a one-pixel column of tall copies
        { 1, 16, { 0, 5, 30, 30 }, { 6, 0, 36, 30 }, 1.0f },     // one-pixel wide copies side by side
        { 5, 3, { 2, 1, 38, 27 }, { 3, 2, 39, 28 }, 0.45f },     // below full opacity
        { 40, 30, { 11, 7, 40, 30 }, { 0, 0, 40, 30 }, 1.0f },   // copies as large as the frame
    };
    for (const WrapCase& c : cases) {
        CStandAloneFrame source;
        source.Create(uint32_t(c.m_Width), uint32_t(c.m_Height), 32);
        FillRandom(source, 3);
        CStandAloneFrame expected, actual;
        for (CStandAloneFrame* frame : { &expected, &actual }) {
            frame->Create(40, 30, 32);
            FillRandom(*frame, 9);
        }
        CBlitNormalWrapAny& mode = CBlitNormalWrapAny::GetInstance();
        const float opacity = mode.GetOpacity();
        mode.SetOpacity(c.m_Opacity);
        // Twice: the second call reuses the band the first laid out.
        for (int pass = 0; pass < 2; ++pass) {
            BlitEachCopy(source, c.m_Source, expected, c.m_Dest, c.m_Opacity);
            CRect sourceRect = c.m_Source, destRect = c.m_Dest;
            mode.ChooseBlitFunction(&source, &actual)(&source, &sourceRect, &actual, &destRect, &mode);
        }
        mode.SetOpacity(opacity);
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x)
                ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y))
                    << c.m_Width << "x" << c.m_Height << " at " << x << ", " << y;
    }
}

// A frame wrapped into itself reads, copy by copy, what the earlier copies
// drew.
TEST(WrapAnyBands, AFrameWrappedIntoItselfReadsWhatEarlierCopiesDrew)
{
    BlendRowGuard guard;
    BuildBlitTables();
    CStandAloneFrame expected, actual;
    for (CStandAloneFrame* frame : { &expected, &actual }) {
        frame->Create(30, 20, 32);
        FillRandom(*frame, 4);
    }
    BlitEachCopy(expected, { 1, 2, 25, 17 }, expected, { 3, 2, 27, 17 }, 1.0f);
    CBlitNormalWrapAny& mode = CBlitNormalWrapAny::GetInstance();
    CRect sourceRect { 1, 2, 25, 17 }, destRect { 3, 2, 27, 17 };
    mode.ChooseBlitFunction(&actual, &actual)(&actual, &sourceRect, &actual, &destRect, &mode);
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 30; ++x)
            ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y)) << x << ", " << y;
}

} // namespace wrap_any_bands_test
