/*
 * Checks the largest alpha value that is worked out for a frame and kept with it, and the blit
 * that uses this value to skip invisible draws. The first request scans the pixels; later requests
 * return the same object until the frame's offset moves, even if the pixels have been repainted.
 * Frames whose alpha cannot be read as 32-bit pixel rows count as fully opaque. The blit tests
 * then compare the drawn rectangle and a target pixel with the expected decision.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "FilterTestSupport.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/derived/MaxAlphaFrameProperty.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/filters/RunLengthFilter.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"

namespace {

using filtertest::Pixel32;
using filtertest::Put32;

// Writes 32-bit pixels, so the frame must already have been created at that depth.
void FillAlpha(CFrame& frame, uint8_t alpha)
{
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            Put32(frame, x, y, 200, 200, 200, alpha);
}

TEST(MaxAlphaFrameProperty, RegisteredAsAProgramOnlyFrameValue)
{
    EXPECT_STREQ(CMaxAlphaFrameProperty::SGetClassInfo()->GetName(), "CMaxAlphaFrameProperty");
    EXPECT_EQ(CMaxAlphaFrameProperty::SGetClassInfo()->GetParent(), CObject::SGetClassInfo());
    EXPECT_EQ(CMaxAlphaFrameProperty().m_MaxAlpha, 255u);
    CPObjectProperty& property = GetMaxAlphaDynamicProperty();
    EXPECT_STREQ(property.GetName(), "Max Alpha Frame Property");
    EXPECT_EQ(property.GetDeclaredLevel(), 0);
    EXPECT_FALSE(property.IsTextSaved());
    EXPECT_FALSE(property.IsBinarySaved());
}

TEST(MaxAlphaFrameProperty, LargestAlphaByDepth)
{
    CFrame alphas;
    alphas.Create(3, 1, 32);
    Put32(alphas, 0, 0, 255, 255, 255, 0);
    Put32(alphas, 1, 0, 255, 255, 255, 7);
    Put32(alphas, 2, 0, 255, 255, 255, 200);
    EXPECT_EQ(GetMaxAlphaFrameProperty(&alphas)->m_MaxAlpha, 200u);

    CFrame sixteen, empty32, noFormat;
    sixteen.Create(4, 4, 16);
    empty32.Create(0, 0, 32);
    // Without 32-bit pixels there is no alpha to scan and the answer is 255, while an empty 32-bit
    // frame gives 0 because no pixel raises the maximum.
    EXPECT_EQ(GetMaxAlphaFrameProperty(&sixteen)->m_MaxAlpha, 255u);
    EXPECT_EQ(GetMaxAlphaFrameProperty(&empty32)->m_MaxAlpha, 0u);
    EXPECT_EQ(GetMaxAlphaFrameProperty(&noFormat)->m_MaxAlpha, 255u);

    // Run-length frames count as opaque: their blocks are not pixel rows.
    SetRLEColor0Enabled(true);
    CFrame encoded;
    encoded.Create(4, 4, 32);
    FillAlpha(encoded, 100);
    CRect context;
    CFilterRLEColor0(CFilterRLEColor0::kAlphaLayer).Apply(encoded, context);
    // The switch is shared by the whole program, so it is turned off before the assertion below
    // can leave the test early.
    SetRLEColor0Enabled(false);
    ASSERT_TRUE(encoded.IsCompressed());
    EXPECT_EQ(GetMaxAlphaFrameProperty(&encoded)->m_MaxAlpha, 255u);
}

TEST(MaxAlphaFrameProperty, FoundOnceUntilTheOffsetMoves)
{
    CFrame frame;
    frame.Create(2, 2, 32);
    FillAlpha(frame, 40);
    CMaxAlphaFrameProperty* first = GetMaxAlphaFrameProperty(&frame);
    EXPECT_EQ(first->m_MaxAlpha, 40u);
    FillAlpha(frame, 90);
    // Repainting does not refresh the stored value: the same object comes back and still says 40.
    EXPECT_EQ(GetMaxAlphaFrameProperty(&frame), first);
    EXPECT_EQ(first->m_MaxAlpha, 40u);
    // Moving the offset discards the stored value, so the next request scans again and finds 90.
    frame.MoveOffset(0, 1);
    EXPECT_EQ(GetMaxAlphaFrameProperty(&frame)->m_MaxAlpha, 90u);
}

// The transformed blit skips a tint whose alpha times the source's largest
// alpha, low byte cleared, is 2048 or less.
TEST(MaxAlphaFrameProperty, TransformedBlitSkipsSourcesTooFaintToShow)
{
    struct Case {
        uint8_t sourceAlpha;
        uint8_t tintAlpha;
        // For example, 9 x 255 = 2295 becomes 2048 once its low byte is cleared, and is skipped;
        // 10 x 255 = 2550 becomes 2304 and is drawn. 255 x 8 = 2040 becomes 1792, skipped as well.
        bool drawn;
    } cases[] = { { 9, 255, false }, { 10, 255, true }, { 255, 8, false }, { 255, 10, true }, { 0, 255, false } };
    for (const Case& c : cases) {
        CFrame source, target;
        source.Create(8, 8, 32);
        FillAlpha(source, c.sourceAlpha);
        target.Create(32, 32, 32);
        CBlitXParams params(&source, 10, 10, 30, 1, 1, CColor(255, 255, 255, c.tintAlpha), 0, 0, 0, true);
        // A skipped draw still reports success; only the empty drawn rectangle tells it apart.
        EXPECT_TRUE(params.Render(&target));
        EXPECT_EQ(!params.GetDrawnRect().IsEmpty(), c.drawn) << int(c.sourceAlpha) << " " << int(c.tintAlpha);
        // This pixel lies well inside the source when it is turned by 30 degrees about (10, 10),
        // so it is coloured whenever the blit draws.
        const uint8_t* inside = Pixel32(target, 12, 12);
        EXPECT_EQ(inside[0] + inside[1] + inside[2] != 0, c.drawn) << int(c.sourceAlpha) << " " << int(c.tintAlpha);
    }
    // A 16-bit source counts as opaque, so a faint tint still draws.
    CFrame sixteen, target;
    sixteen.Create(8, 8, 16);
    sixteen.FillWithColor(CColor(255, 0, 0, 255));
    target.Create(32, 32, 32);
    // With 255 taken as the source's alpha, 255 x 10 gives 2304 after clearing the low byte, just
    // above the limit.
    CBlitXParams params(&sixteen, 10, 10, 30, 1, 1, CColor(255, 255, 255, 10), 0, 0, 0, true);
    EXPECT_TRUE(params.Render(&target));
    EXPECT_FALSE(params.GetDrawnRect().IsEmpty());
}

} // namespace
