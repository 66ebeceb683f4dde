#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "FilterTestSupport.h"
#include "foundation/math/Color.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/derived/MipMapFrameProperty.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/filters/RunLengthFilter.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"

namespace {

using filtertest::Pixel32;
using filtertest::Put32;

// Every pixel opaque, its colour bytes telling where it came from.
void FillOpaque(CFrame& frame, uint32_t width, uint32_t height)
{
    frame.Create(width, height, 32);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            Put32(frame, x, y, uint8_t(x * 8), uint8_t(y * 8), 100, 255);
}

TEST(MipMapFrameProperty, RegisteredAsAProgramOnlyFrameValue)
{
    EXPECT_STREQ(CMipMapFrameProperty::SGetClassInfo()->GetName(), "CMipMapFrameProperty");
    EXPECT_EQ(CMipMapFrameProperty::SGetClassInfo()->GetParent(), CObject::SGetClassInfo());
    CPObjectProperty& property = GetMipMapDynamicProperty();
    EXPECT_STREQ(property.GetName(), "Mip Map Frame Texture");
    EXPECT_EQ(property.GetDeclaredLevel(), 0);
    EXPECT_FALSE(property.IsTextSaved());
    EXPECT_FALSE(property.IsBinarySaved());
    EXPECT_EQ(property.GetRequiredClass(), CMipMapFrameProperty::SGetClassInfo());
}

TEST(MipMapFrameProperty, EightByFourChainStopsAtTheOddLevel)
{
    CFrame frame;
    FillOpaque(frame, 8, 4);
    CMipMapFrameProperty* mips = GetMipMapFrameProperty(&frame);
    ASSERT_NE(mips, nullptr);
    EXPECT_EQ(mips->GetSource(), &frame);
    EXPECT_EQ(GetMipMapFrameProperty(&frame), mips); // built once
    CFrameInterface* first = mips->GetLevel(1);
    CFrameInterface* second = mips->GetLevel(2);
    ASSERT_NE(first, &frame);
    EXPECT_EQ(first->GetWidth(), 4);
    EXPECT_EQ(first->GetHeight(), 2);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetWidth(), 2);
    EXPECT_EQ(second->GetHeight(), 1);
    for (uint32_t level = 3; level <= CMipMapFrameProperty::kLevelCount; ++level)
        EXPECT_EQ(mips->GetLevel(level), second) << level;
    // Nothing to crop: the source keeps its size.
    EXPECT_EQ(frame.GetWidth(), 8);
    EXPECT_EQ(frame.GetHeight(), 4);
}

TEST(MipMapFrameProperty, HalvingAveragesEachByteWithRounding)
{
    for (uint32_t depth : { 24u, 32u }) {
        const uint32_t bytes = depth / 8;
        CFrame source, half;
        source.Create(2, 2, depth);
        source.SetOffset(-5, -3);
        // Byte 0 of the four pixels: 10, 11, 12, 13; byte 1: 0, 0, 0, 1;
        // byte 2: all 255; byte 3 (alpha): 1, 2, 3, 4.
        const uint8_t block[4][4] = { { 10, 0, 255, 1 }, { 11, 0, 255, 2 }, { 12, 0, 255, 3 }, { 13, 1, 255, 4 } };
        for (uint32_t i = 0; i < 4; ++i)
            std::memcpy(source.GetPixels() + (size_t(source.GetRowOffsets()[i / 2]) + i % 2) * bytes, block[i], bytes);
        ASSERT_TRUE(HalveFrame(half, source)) << depth;
        ASSERT_EQ(half.GetBitDepth(), depth);
        ASSERT_EQ(half.GetWidth(), 1);
        ASSERT_EQ(half.GetHeight(), 1);
        const uint8_t expected[4] = { 12, 0, 255, 3 }; // (sum + 2) >> 2
        EXPECT_EQ(std::memcmp(half.GetPixels(), expected, bytes), 0) << depth;
        EXPECT_EQ(half.GetOffsetX(), -2) << depth; // truncated toward zero
        EXPECT_EQ(half.GetOffsetY(), -1) << depth;
    }
    CFrame positive, half;
    FillOpaque(positive, 4, 4);
    positive.SetOffset(5, 3);
    ASSERT_TRUE(HalveFrame(half, positive));
    EXPECT_EQ(half.GetOffsetX(), 2);
    EXPECT_EQ(half.GetOffsetY(), 1);
}

TEST(MipMapFrameProperty, FramesThatCannotBeHalved)
{
    struct Case {
        uint32_t width, height, depth;
    } cases[] = { { 1, 1, 32 }, { 3, 2, 32 }, { 2, 3, 24 }, { 0, 0, 32 }, { 2, 1, 32 } };
    for (const Case& c : cases) {
        CFrame source, destination;
        source.Create(c.width, c.height, c.depth);
        FillOpaque(destination, 2, 2);
        EXPECT_FALSE(HalveFrame(destination, source)) << c.width << "x" << c.height;
        EXPECT_EQ(destination.GetWidth(), 2) << "destination untouched";
        EXPECT_EQ(Pixel32(destination, 1, 1)[3], 255);
    }

    // Run-length blocks are not pixel rows.
    SetRLEColor0Enabled(true);
    CFrame encoded, destination;
    FillOpaque(encoded, 4, 4);
    CRect context;
    CFilterRLEColor0(CFilterRLEColor0::kAlphaLayer).Apply(encoded, context);
    SetRLEColor0Enabled(false);
    ASSERT_TRUE(encoded.IsCompressed());
    EXPECT_FALSE(HalveFrame(destination, encoded));

    // Another depth halves to a frame without pixels; the chain then stops.
    CFrame sixteen;
    sixteen.Create(4, 4, 16);
    sixteen.SetOffset(-4, -4);
    ASSERT_TRUE(HalveFrame(destination, sixteen));
    EXPECT_EQ(destination.GetPixels(), nullptr);
    EXPECT_EQ(destination.GetOffsetX(), -2);
    CMipMapFrameProperty* mips = GetMipMapFrameProperty(&sixteen);
    ASSERT_NE(mips, nullptr);
    EXPECT_NE(mips->GetLevel(1), &sixteen);
    EXPECT_EQ(mips->GetLevel(2), mips->GetLevel(1));
}

TEST(MipMapFrameProperty, LevelSelectionDoublesTheScales)
{
    CFrame frame; // levels 8, 4, 2, 1 pixels wide, then repeats
    FillOpaque(frame, 16, 16);
    CMipMapFrameProperty* mips = GetMipMapFrameProperty(&frame);
    ASSERT_NE(mips, nullptr);
    struct Case {
        float scaleX, scaleY;
        uint32_t level; // 0: the source
        float outX, outY;
    } cases[] = {
        { 0.3f, 0.3f, 1, 0.6f, 0.6f },
        { 0.1f, 0.2f, 2, 0.4f, 0.8f },
        { 0.6f, 0.1f, 0, 0.6f, 0.1f },
        { 0.5f, 0.5f, 1, 1.0f, 1.0f },
        // Level 5 repeats level 4: selection stops there.
        { 0.01f, 0.01f, 4, 0.16f, 0.16f },
    };
    for (const Case& c : cases) {
        float x = c.scaleX, y = c.scaleY;
        CFrameInterface* chosen = mips->SelectLevel(x, y);
        EXPECT_EQ(chosen, c.level ? mips->GetLevel(c.level) : &frame) << c.scaleX << "," << c.scaleY;
        EXPECT_EQ(x, c.outX) << c.scaleX;
        EXPECT_EQ(y, c.outY) << c.scaleY;
    }

    // An odd side: no levels, and the source answers with the scales as given.
    CFrame odd;
    FillOpaque(odd, 15, 16);
    CMipMapFrameProperty* none = GetMipMapFrameProperty(&odd);
    ASSERT_NE(none, nullptr);
    for (uint32_t level = 1; level <= CMipMapFrameProperty::kLevelCount; ++level)
        EXPECT_EQ(none->GetLevel(level), &odd);
    float x = 0.1f, y = 0.1f;
    EXPECT_EQ(none->SelectLevel(x, y), &odd);
    EXPECT_EQ(x, 0.1f);
}

TEST(MipMapFrameProperty, EveryDistinctFrameIsCroppedAndMovingTheOffsetDropsTheLevels)
{
    // An opaque 4 x 4 block in the middle of an 8 x 8 frame.
    CFrame frame;
    frame.Create(8, 8, 32);
    frame.SetOffset(-4, -4);
    for (uint32_t y = 2; y < 6; ++y)
        for (uint32_t x = 2; x < 6; ++x)
            Put32(frame, x, y, 50, 60, 70, 255);
    CMipMapFrameProperty* mips = GetMipMapFrameProperty(&frame);
    ASSERT_NE(mips, nullptr);
    // The source itself: its 4 x 4 block, where it was.
    EXPECT_EQ(frame.GetWidth(), 4);
    EXPECT_EQ(frame.GetOffsetX(), -2);
    EXPECT_EQ(frame.GetOffsetY(), -2);
    // Level 1 was 4 x 4 at (-2, -2) with the block in its middle 2 x 2.
    CFrameInterface* first = mips->GetLevel(1);
    EXPECT_EQ(first->GetWidth(), 2);
    EXPECT_EQ(first->GetHeight(), 2);
    EXPECT_EQ(first->GetOffsetX(), -1);
    EXPECT_EQ(first->GetOffsetY(), -1);
    CColor color;
    ASSERT_TRUE(first->GetPixelColor(-1, -1, color));
    EXPECT_EQ(color.GetPixel32(), 0xFF463C32u);

    ASSERT_TRUE(frame.HasDynamicPropertyValue(GetMipMapDynamicProperty()));
    frame.MoveOffset(1, 0);
    EXPECT_FALSE(frame.HasDynamicPropertyValue(GetMipMapDynamicProperty()));
}

// Draws of half size and less read a level: the picture lands where the
// source would have put it, also when cropping moved the level's offset.
TEST(MipMapFrameProperty, ScaledDownBlitDrawsTheLevelInPlace)
{
    // 16 x 16 grey; column 0 barely visible (alpha 8) and column 1 empty,
    // so the source keeps its size but level 1's first column (alpha 4) is
    // cropped away.
    CFrame source, target;
    source.Create(16, 16, 32);
    source.SetOffset(-8, -8);
    for (uint32_t y = 0; y < 16; ++y) {
        Put32(source, 0, y, 8, 8, 8, 8);
        for (uint32_t x = 2; x < 16; ++x)
            Put32(source, x, y, 128, 128, 128, 255);
    }
    target.Create(40, 40, 32);
    CBlitXParams params(&source, 20, 20, 0, 0.5f, 0.5f, CColor(255, 255, 255, 255), 0, 0, 0, true);
    ASSERT_TRUE(params.Render(&target));
    CMipMapFrameProperty* mips = GetMipMapFrameProperty(&source);
    ASSERT_NE(mips, nullptr);
    EXPECT_EQ(source.GetWidth(), 16);
    EXPECT_EQ(mips->GetLevel(1)->GetWidth(), 7);
    EXPECT_EQ(mips->GetLevel(1)->GetOffsetX(), -3);
    // Grey exactly from x = 20 - 3 to 20 + 4, rows 16 to 24.
    EXPECT_EQ(Pixel32(target, 16, 20)[3], 0);
    EXPECT_EQ(Pixel32(target, 17, 20)[3], 255);
    EXPECT_EQ(Pixel32(target, 17, 20)[0], 128);
    EXPECT_EQ(Pixel32(target, 23, 20)[3], 255);
    EXPECT_EQ(Pixel32(target, 24, 20)[3], 0);
    EXPECT_EQ(Pixel32(target, 20, 15)[3], 0);
    EXPECT_EQ(Pixel32(target, 20, 16)[3], 255);
    EXPECT_EQ(Pixel32(target, 20, 23)[3], 255);
    EXPECT_EQ(Pixel32(target, 20, 24)[3], 0);
}

TEST(MipMapFrameProperty, OddOffsetsKeepTheHalfPixelThatHalvingTruncates)
{
    // Offsets (-5, -3) at a quarter: the level's offsets are (-1, 0) in its
    // pixels, the picture's true corner (-1.25, -0.75).
    CFrame source, target;
    FillOpaque(source, 16, 16);
    source.SetOffset(-5, -3);
    target.Create(30, 30, 32);
    CBlitXParams params(&source, 10, 10, 0, 0.25f, 0.25f, CColor(255, 255, 255, 255), 0, 0, 0, true);
    ASSERT_TRUE(params.Render(&target));
    CMipMapFrameProperty* mips = GetMipMapFrameProperty(&source);
    ASSERT_NE(mips, nullptr);
    EXPECT_EQ(mips->GetLevel(2)->GetOffsetX(), -1);
    EXPECT_EQ(mips->GetLevel(2)->GetOffsetY(), 0);
    const CRect drawn = params.GetDrawnRect();
    EXPECT_EQ(drawn.left, 8);
    EXPECT_EQ(drawn.top, 9);
    EXPECT_EQ(drawn.right, 13);
    EXPECT_EQ(drawn.bottom, 14);
    // Red is 100 all over the source: column 8 and row 9 are partly
    // covered, column 7 and row 8 not at all.
    const uint32_t red = 2;
    EXPECT_EQ(Pixel32(target, 7, 11)[red], 0);
    EXPECT_GT(Pixel32(target, 8, 11)[red], 0);
    EXPECT_LT(Pixel32(target, 8, 11)[red], 100);
    EXPECT_EQ(Pixel32(target, 10, 11)[red], 100);
    EXPECT_EQ(Pixel32(target, 10, 8)[red], 0);
    EXPECT_GT(Pixel32(target, 10, 9)[red], 0);
    EXPECT_LT(Pixel32(target, 10, 9)[red], 100);
}

// Cloning a frame copies its dynamic values, and a copied property has no
// levels: the clone still draws, from its own pixels.
TEST(MipMapFrameProperty, PropertyCopiedWithAFrameDoesNotBreakItsDraws)
{
    CFrame frame;
    FillOpaque(frame, 16, 16);
    ASSERT_NE(GetMipMapFrameProperty(&frame), nullptr);
    std::unique_ptr<CObject> clone(frame.Clone());
    auto* copy = dynamic_cast<CFrame*>(clone.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->HasDynamicPropertyValue(GetMipMapDynamicProperty()));
    CMipMapFrameProperty* copied = GetMipMapFrameProperty(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSource(), nullptr);
    copy->CopyFrom(&frame);
    CFrame target;
    target.Create(20, 20, 32);
    CBlitXParams params(copy, 10, 10, 0, 0.25f, 0.25f, CColor(255, 255, 255, 255), 0, 0, 0, true);
    EXPECT_TRUE(params.Render(&target));
    EXPECT_EQ(Pixel32(target, 11, 11)[3], 255);
}

} // namespace
