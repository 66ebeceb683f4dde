// Frames encoded by the real run-length filter, drawn by the transparent-mask
// mode: every drawn pixel must be what the same sprite converted plainly
// gives, blended as the run kernels document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "foundation/math/Rect.h"
#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/RunLengthRoutines.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/FilterTestSupport.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/filters/RunLengthFilter.h"

namespace {

using filtertest::Put32;

constexpr uint32_t kSpriteWidth = 300;
constexpr uint32_t kSpriteHeight = 40;
constexpr uint32_t kMargin = 4;
constexpr uint8_t kGrey = 128;

// Encoding on, the default threshold, the mode opaque; all restored after.
class RunLengthBlitTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetRLEColor0Enabled(true);
        SetRLERepeatThreshold(8);
        m_SavedBlendRow = CurrentBlendRow;
        CBlitTrans::GetInstance().SetOpacity(1.0f);
    }
    void TearDown() override
    {
        CBlitTrans::GetInstance().SetOpacity(1.0f);
        CurrentBlendRow = m_SavedBlendRow;
        SetRLEColor0Enabled(false);
        SetRLERepeatThreshold(8);
    }

private:
    const uint32_t* m_SavedBlendRow = nullptr;
};

// A disc with an opaque core and an edge fading to nothing, a colour
// gradient across it, and two long flat bars (one opaque, one at alpha 128)
// so that both layers get repeat records of 63 and less besides literals;
// the transparent spans beside the disc are longer than one skip record.
void MakeSprite(CFrame& sprite)
{
    sprite.Create(kSpriteWidth, kSpriteHeight, 32);
    for (uint32_t y = 0; y < kSpriteHeight; ++y)
        for (uint32_t x = 0; x < kSpriteWidth; ++x) {
            const float dx = float(x) - 150.5f, dy = float(y) - 21.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = d < 10.0f ? 255.0f : d > 18.0f ? 0.0f : 255.0f * (18.0f - d) / 8.0f;
            Put32(sprite, x, y, uint8_t((x - 120) * 4), uint8_t(250 - y * 6), uint8_t(40 + (x - 120) * 3),
                uint8_t(a + 0.5f));
        }
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 2; x < kSpriteWidth - 2; ++x)
            Put32(sprite, x, y, 200, 64, 24, x < 150 ? 255 : 128);
}

uint32_t BytesOf(const CFrame& frame)
{
    return frame.GetBytesPerPixel();
}

uint8_t* PixelAt(CFrame& frame, uint32_t x, uint32_t y)
{
    return frame.GetPixels() + (size_t(frame.GetRowOffsets()[y]) + x) * BytesOf(frame);
}

uint32_t ReadPixel(CFrame& frame, uint32_t x, uint32_t y)
{
    const uint8_t* p = PixelAt(frame, x, y);
    uint32_t value = 0;
    for (uint32_t i = 0; i < BytesOf(frame); ++i)
        value |= uint32_t(p[i]) << (8 * i);
    return value;
}

// A grey target with room around the sprite; at 32 bits its fourth byte is
// 77, so it shows which kernels write it.
void MakeTarget(CFrame& target, uint32_t depth)
{
    target.Create(kSpriteWidth + 2 * kMargin, kSpriteHeight + 2 * kMargin, depth);
    const uint32_t grey = depth == 16 ? RGBTo565(kGrey, kGrey, kGrey) : 0x4D000000u | kGrey * 0x010101u;
    for (uint32_t y = 0; y < target.GetHeight(); ++y)
        for (uint32_t x = 0; x < target.GetWidth(); ++x) {
            uint8_t* p = PixelAt(target, x, y);
            for (uint32_t i = 0; i < BytesOf(target); ++i)
                p[i] = uint8_t(grey >> (8 * i));
        }
}

void Encode(CFrame& frame, CFrame& sprite, uint32_t form, uint32_t depth)
{
    frame.CopyFrom(&sprite);
    CFrameFilter head(0);
    head.Insert(new CFilterRLEColor0(form));
    head.Insert(new CFilterChangeBitDepth(false, depth));
    EXPECT_TRUE(head.ApplyAll(frame));
}

// The sprite converted plainly, without run-length encoding.
void ConvertPlainly(CFrame& frame, CFrame& sprite, uint32_t depth)
{
    frame.CopyFrom(&sprite);
    CFrameFilter head(0);
    head.Insert(new CFilterChangeBitDepth(false, depth));
    EXPECT_TRUE(head.ApplyAll(frame));
    EXPECT_FALSE(frame.IsCompressed());
}

// Blits source rectangle (left, top) to (right, bottom) of source to the
// same place in target shifted by the margin.
bool BlitRegion(CFrame& target, CFrame& source, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    CRect sourceRect, destRect;
    sourceRect.Set(left, top, right, bottom);
    destRect.Set(
        left + int32_t(kMargin), top + int32_t(kMargin), right + int32_t(kMargin), bottom + int32_t(kMargin));
    return target.BlitUnclipped(&source, &sourceRect, &destRect, &CBlitTrans::GetInstance());
}

// The full-width walk and the clipping walk (a rectangle that cuts runs on
// both sides and skips rows).
struct Region {
    const char* name;
    int32_t left, top, right, bottom;
};
constexpr Region kRegions[] = {
    { "whole", 0, 0, int32_t(kSpriteWidth), int32_t(kSpriteHeight) },
    { "clipped", 9, 1, int32_t(kSpriteWidth) - 13, int32_t(kSpriteHeight) - 3 },
    { "middle", 140, 1, 170, int32_t(kSpriteHeight) - 2 },
};

bool Inside(const Region& region, uint32_t x, uint32_t y)
{
    return int32_t(x) >= region.left && int32_t(x) < region.right && int32_t(y) >= region.top
        && int32_t(y) < region.bottom;
}

// Writes the target as a binary PPM into the folder named by
// DROVA_TEST_PICTURES, when it is set, to look at.
void SavePicture(CFrame& target, const std::string& name)
{
    const char* folder = std::getenv("DROVA_TEST_PICTURES");
    if (!folder)
        return;
    std::FILE* file = std::fopen((std::string(folder) + "/" + name + ".ppm").c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%u %u\n255\n", target.GetWidth(), target.GetHeight());
    for (uint32_t y = 0; y < target.GetHeight(); ++y)
        for (uint32_t x = 0; x < target.GetWidth(); ++x) {
            const uint32_t v = ReadPixel(target, x, y);
            uint8_t rgb[3];
            if (BytesOf(target) == 2) {
                rgb[0] = Expand5Table[v >> 11];
                rgb[1] = Expand6Table[(v >> 5) & 63];
                rgb[2] = Expand5Table[v & 31];
            } else {
                rgb[0] = uint8_t(v >> 16);
                rgb[1] = uint8_t(v >> 8);
                rgb[2] = uint8_t(v);
            }
            std::fwrite(rgb, 1, 3, file);
        }
    std::fclose(file);
}

uint32_t SpriteAlpha(CFrame& sprite, uint32_t x, uint32_t y)
{
    return PixelAt(sprite, x, y)[3];
}

uint32_t SpriteColor(CFrame& sprite, uint32_t x, uint32_t y)
{
    return ReadPixel(sprite, x, y) & 0xFFFFFF;
}

uint32_t Widen565(uint32_t v)
{
    return uint32_t(Expand5Table[v & 31]) | uint32_t(Expand6Table[(v >> 5) & 63]) << 8
        | uint32_t(Expand5Table[v >> 11]) << 16;
}

// Channel-wise largest difference of two packed pixels of bytes channels.
uint32_t LargestChannelDifference(uint32_t a, uint32_t b, uint32_t bytes)
{
    uint32_t largest = 0;
    for (uint32_t i = 0; i < bytes; ++i) {
        const int32_t d = int32_t((a >> (8 * i)) & 0xFF) - int32_t((b >> (8 * i)) & 0xFF);
        largest = std::max(largest, uint32_t(std::abs(d)));
    }
    return largest;
}

// Checks every pixel of a target against expected(x, y of the sprite, the
// drawn value): pixels outside the drawn region must still be the background.
template <class Expected>
void CheckTarget(CFrame& target, const Region& region, uint32_t background, Expected expected)
{
    uint32_t wrong = 0;
    for (uint32_t y = 0; y < target.GetHeight(); ++y)
        for (uint32_t x = 0; x < target.GetWidth(); ++x) {
            const uint32_t value = ReadPixel(target, x, y);
            const bool inSprite = x >= kMargin && y >= kMargin && x - kMargin < kSpriteWidth
                && y - kMargin < kSpriteHeight && Inside(region, x - kMargin, y - kMargin);
            const bool ok = inSprite ? expected(x - kMargin, y - kMargin, value) : value == background;
            if (!ok && ++wrong <= 8)
                ADD_FAILURE() << region.name << ": target pixel (" << x << ", " << y << ") is 0x" << std::hex
                              << value;
        }
    EXPECT_EQ(wrong, 0u) << region.name;
}

// Pixels of the sprite that go to the translucent layers.
uint32_t CountTranslucent(CFrame& sprite)
{
    uint32_t count = 0;
    for (uint32_t y = 0; y < kSpriteHeight; ++y)
        for (uint32_t x = 0; x < kSpriteWidth; ++x) {
            const uint32_t a = SpriteAlpha(sprite, x, y);
            count += a > 5 && a <= 250;
        }
    return count;
}

TEST_F(RunLengthBlitTest, SixteenBitAlphaLayerFormOntoSixteenBits)
{
    CFrame sprite, encoded, plain;
    MakeSprite(sprite);
    ASSERT_GT(CountTranslucent(sprite), 200u);
    Encode(encoded, sprite, CFilterRLEColor0::kAlphaLayer, 16);
    ASSERT_EQ(encoded.GetFormatFlags(), CFrame::kFormat16 | CFrame::kCompressionRuns4);
    ASSERT_NE(encoded.GetLayer4Data(), nullptr);
    ConvertPlainly(plain, sprite, 16);
    const uint32_t grey = RGBTo565(kGrey, kGrey, kGrey);
    CBlitTrans& mode = CBlitTrans::GetInstance();
    for (float opacity : { 1.0f, 0.5f }) {
        mode.SetOpacity(opacity);
        const uint32_t* row = GetBlendRow(mode.GetOpacityIndex());
        for (const Region& region : kRegions) {
            SCOPED_TRACE(opacity);
            CFrame target, direct;
            MakeTarget(target, 16);
            MakeTarget(direct, 16);
            ASSERT_TRUE(BlitRegion(target, encoded, region.left, region.top, region.right, region.bottom));
            // The 32-bit sprite drawn directly by its alpha (at any opacity):
            // the fade to expect.
            ASSERT_TRUE(BlitRegion(direct, sprite, region.left, region.top, region.right, region.bottom));
            if (opacity == 1.0f) {
                SavePicture(target, std::string("rle16to16_") + region.name);
                SavePicture(direct, std::string("direct32to16_") + region.name);
            }
            CheckTarget(target, region, grey, [&](uint32_t x, uint32_t y, uint32_t value) {
                const uint32_t a = SpriteAlpha(sprite, x, y);
                const uint32_t s = ReadPixel(plain, x, y);
                if (a <= 5)
                    return value == grey;
                // The plain or the packed kernels, whichever the processor
                // has; below opacity 1 every weight goes through the blend row.
                if (opacity == 1.0f) {
                    if (a > 250)
                        return value == s;
                    if (value != BlendPixel565(grey, s, a) && value != BlendPixel565Packed(grey, s, a))
                        return false;
                    return LargestChannelDifference(
                               Widen565(value), Widen565(ReadPixel(direct, x + kMargin, y + kMargin)), 3)
                        <= 16;
                }
                if (a > 250)
                    return value == BlendPixel565(grey, s, row[255])
                        || value == BlendPixel565Packed(grey, s, row[255]);
                return value == BlendPixel565(grey, s, row[a])
                    || value == BlendPixel565Packed(grey, s, row[a])
                    || value == BlendPixel565Packed(grey, s, (a * row[255]) >> 8);
            });
        }
    }
    mode.SetOpacity(1.0f);
}

// Both forms of the 16-bit translucent-pass routine, whichever the processor
// test picks for the mode: the plain one blends exactly by BlendPixel565,
// the packed one by the packed formula in groups of four.
TEST_F(RunLengthBlitTest, SixteenBitAlphaLayerFormThroughBothRoutines)
{
    CFrame sprite, encoded, plain;
    MakeSprite(sprite);
    Encode(encoded, sprite, CFilterRLEColor0::kAlphaLayer, 16);
    ConvertPlainly(plain, sprite, 16);
    const uint32_t grey = RGBTo565(kGrey, kGrey, kGrey);
    CBlitTrans& mode = CBlitTrans::GetInstance();
    for (bool packed : { false, true }) {
        if (packed && !GetCpuFeatures().HasMMX())
            continue;
        const Region& region = kRegions[1];
        SCOPED_TRACE(packed ? "packed" : "plain");
        CFrame target;
        MakeTarget(target, 16);
        CRect sourceRect, destRect;
        sourceRect.Set(region.left, region.top, region.right, region.bottom);
        destRect.Set(region.left + int32_t(kMargin), region.top + int32_t(kMargin),
            region.right + int32_t(kMargin), region.bottom + int32_t(kMargin));
        (packed ? BlitRuns16To16MMX : BlitRuns16To16)(&encoded, &sourceRect, &target, &destRect, &mode);
        uint32_t blended = 0;
        CheckTarget(target, region, grey, [&](uint32_t x, uint32_t y, uint32_t value) {
            const uint32_t a = SpriteAlpha(sprite, x, y);
            const uint32_t s = ReadPixel(plain, x, y);
            if (a <= 5)
                return value == grey;
            if (a > 250)
                return value == s;
            blended += value != grey;
            return value == BlendPixel565(grey, s, a) || (packed && value == BlendPixel565Packed(grey, s, a));
        });
        // The fade is drawn: nearly every translucent pixel moved off the grey.
        EXPECT_GT(blended, 100u);
    }
}

// A plain 16-bit frame encodes into the opaque layer alone (value 0
// transparent) and draws as the keyed plain blit does; onto 32 bits the
// plain blit has no key, so only its non-zero pixels are compared.
TEST_F(RunLengthBlitTest, SixteenBitFrameWithoutTranslucentPass)
{
    CFrame sprite, plain, encoded;
    MakeSprite(sprite);
    ConvertPlainly(plain, sprite, 16);
    for (uint32_t y = 0; y < kSpriteHeight; ++y)
        for (uint32_t x = 0; x < kSpriteWidth; ++x)
            if (SpriteAlpha(sprite, x, y) < 128)
                std::memset(PixelAt(plain, x, y), 0, 2);
    encoded.CopyFrom(&plain);
    CFilterRLEColor0 filter(CFilterRLEColor0::kAlphaLayer);
    CRect context;
    ASSERT_TRUE(filter.Apply(encoded, context));
    ASSERT_EQ(encoded.GetFormatFlags(), CFrame::kFormat16 | CFrame::kCompressionRuns4);
    EXPECT_EQ(encoded.GetLayer4Data(), nullptr);
    for (uint32_t depth : { 16u, 32u }) {
        for (const Region& region : kRegions) {
            SCOPED_TRACE(depth);
            CFrame target, plainTarget;
            MakeTarget(target, depth);
            MakeTarget(plainTarget, depth);
            ASSERT_TRUE(BlitRegion(target, encoded, region.left, region.top, region.right, region.bottom));
            ASSERT_TRUE(BlitRegion(plainTarget, plain, region.left, region.top, region.right, region.bottom));
            const uint32_t grey = ReadPixel(plainTarget, 0, 0);
            CheckTarget(target, region, grey, [&](uint32_t x, uint32_t y, uint32_t value) {
                if (ReadPixel(plain, x, y) == 0)
                    return value == grey;
                return value == ReadPixel(plainTarget, x + kMargin, y + kMargin);
            });
        }
    }
}

TEST_F(RunLengthBlitTest, SixteenBitAlphaLayerFormOntoThirtyTwoBits)
{
    CFrame sprite, encoded, plain;
    MakeSprite(sprite);
    Encode(encoded, sprite, CFilterRLEColor0::kAlphaLayer, 16);
    ASSERT_EQ(encoded.GetFormatFlags(), CFrame::kFormat16 | CFrame::kCompressionRuns4);
    ConvertPlainly(plain, sprite, 16);
    const uint32_t grey = 0x4D000000u | kGrey * 0x010101u;
    for (const Region& region : kRegions) {
        CFrame target, plainTarget;
        MakeTarget(target, 32);
        MakeTarget(plainTarget, 32);
        ASSERT_TRUE(BlitRegion(target, encoded, region.left, region.top, region.right, region.bottom));
        ASSERT_TRUE(BlitRegion(plainTarget, plain, region.left, region.top, region.right, region.bottom));
        SavePicture(target, std::string("rle16to32_") + region.name);
        CheckTarget(target, region, grey, [&](uint32_t x, uint32_t y, uint32_t value) {
            const uint32_t a = SpriteAlpha(sprite, x, y);
            const uint32_t plainDrawn = ReadPixel(plainTarget, x + kMargin, y + kMargin);
            if (a <= 5)
                return value == grey;
            // Opaque runs draw as the plain 16-bit sprite does (alpha 255);
            // translucent runs are widened the same way and carry their
            // alpha in the fourth byte, for the target to be drawn on.
            const uint32_t expectedAlpha = a > 250 ? 255 : a;
            return value == ((plainDrawn & 0xFFFFFF) | expectedAlpha << 24) && (plainDrawn >> 24) == 255;
        });
    }
}

// 24-bit target: the encoder forms runs by equal 24-bit colours and the
// depth filter keeps three bytes per payload pixel.
TEST_F(RunLengthBlitTest, TwentyFourBitAlphaLayerFormOntoTwentyFourAndThirtyTwoBits)
{
    CFrame sprite, encoded;
    MakeSprite(sprite);
    Encode(encoded, sprite, CFilterRLEColor0::kAlphaLayer, 24);
    ASSERT_EQ(encoded.GetFormatFlags(), CFrame::kFormat24 | CFrame::kCompressionRuns4);
    ASSERT_NE(encoded.GetLayer4Data(), nullptr);
    CBlitTrans& mode = CBlitTrans::GetInstance();
    for (float opacity : { 1.0f, 0.5f }) {
        mode.SetOpacity(opacity);
        const uint32_t* row = GetBlendRow(mode.GetOpacityIndex());
        for (uint32_t depth : { 24u, 32u }) {
            const uint32_t grey = (depth == 32 ? 0x4D000000u : 0) | kGrey * 0x010101u;
            for (const Region& region : kRegions) {
                SCOPED_TRACE(std::to_string(depth) + " bits, opacity " + std::to_string(opacity));
                CFrame target, direct;
                MakeTarget(target, depth);
                MakeTarget(direct, depth);
                ASSERT_TRUE(
                    BlitRegion(target, encoded, region.left, region.top, region.right, region.bottom));
                ASSERT_TRUE(BlitRegion(direct, sprite, region.left, region.top, region.right, region.bottom));
                if (opacity == 1.0f) {
                    SavePicture(target, "rle24to" + std::to_string(depth) + "_" + region.name);
                    SavePicture(direct, "direct32to" + std::to_string(depth) + "_" + region.name);
                }
                CheckTarget(target, region, grey, [&](uint32_t x, uint32_t y, uint32_t value) {
                    const uint32_t a = SpriteAlpha(sprite, x, y);
                    const uint32_t s = SpriteColor(sprite, x, y);
                    // Opaque pixels are copied at opacity 1 and blended by
                    // the row's weight below; translucent ones by their alpha
                    // (through the row below opacity 1). The fourth byte of a
                    // 32-bit target is never written.
                    uint32_t expected = grey;
                    if (a > 250 && opacity == 1.0f) {
                        expected = (grey & 0xFF000000u) | s;
                    } else if (a > 5) {
                        uint8_t bytes[3] = { kGrey, kGrey, kGrey };
                        const uint32_t weight = opacity == 1.0f ? a : a > 250 ? row[255] : row[a];
                        BlendPixel24WithColor(bytes, s, weight);
                        expected = (grey & 0xFF000000u) | bytes[0] | uint32_t(bytes[1]) << 8
                            | uint32_t(bytes[2]) << 16;
                    }
                    if (value != expected)
                        return false;
                    if (opacity != 1.0f)
                        return true;
                    // Close to the direct alpha blend of the 32-bit sprite,
                    // which blends alphas 251 and 252 that the layers draw as
                    // opaque.
                    const uint32_t directDrawn = ReadPixel(direct, x + kMargin, y + kMargin);
                    return LargestChannelDifference(value, directDrawn, 3) <= 4;
                });
            }
        }
    }
    mode.SetOpacity(1.0f);
}

// The 8-bit opacity-band form: every band is drawn with Palette16Table at
// opacity 1; the opacity level leaves out the faintest bands.
TEST_F(RunLengthBlitTest, EightBitLayeredFormOntoSixteenBits)
{
    filtertest::CScopedTestPalette palette;
    uint32_t savedPalette16[256];
    std::memcpy(savedPalette16, Palette16Table, sizeof savedPalette16);
    const uint8_t* entries = DefaultColorLookup.GetData();
    for (uint32_t i = 0; i < 256; ++i)
        Palette16Table[i] = RGBTo565(entries[3 * i + 2], entries[3 * i + 1], entries[3 * i]);

    CFrame sprite, encoded, plain;
    MakeSprite(sprite);
    Encode(encoded, sprite, CFilterRLEColor0::kOpacityBands, 8);
    EXPECT_EQ(encoded.GetFormatFlags(), CFrame::kFormat8 | CFrame::kCompressionRuns2);
    ConvertPlainly(plain, sprite, 8);
    const uint32_t grey = RGBTo565(kGrey, kGrey, kGrey);
    // Steps fainter than the opaque band, by alpha.
    auto stepOf = [](uint32_t a) {
        return a >= 230 ? 0u : a >= 179 ? 1u : a >= 128 ? 2u : a >= 77 ? 3u : 4u;
    };
    CBlitTrans& mode = CBlitTrans::GetInstance();
    for (float opacity : { 1.0f, 0.6f, 0.25f }) {
        mode.SetOpacity(opacity);
        const uint32_t level = mode.GetOpacityLevel();
        for (const Region& region : kRegions) {
            SCOPED_TRACE(opacity);
            CFrame target;
            MakeTarget(target, 16);
            ASSERT_TRUE(BlitRegion(target, encoded, region.left, region.top, region.right, region.bottom));
            if (opacity == 1.0f)
                SavePicture(target, std::string("rle8to16_") + region.name);
            CheckTarget(target, region, grey, [&](uint32_t x, uint32_t y, uint32_t value) {
                const uint32_t a = SpriteAlpha(sprite, x, y);
                if (a <= 25 || level >= 5 || stepOf(a) > 4 - level)
                    return value == grey;
                return value == (Palette16Table[ReadPixel(plain, x, y)] & 0xFFFF);
            });
        }
    }
    mode.SetOpacity(1.0f);
    std::memcpy(Palette16Table, savedPalette16, sizeof savedPalette16);
}

// Onto 8 bits pass k draws through span tables 2k and 2k + 1: copies at
// pass 0, the translucency maps after it (nothing while they are empty).
TEST_F(RunLengthBlitTest, EightBitLayeredFormOntoEightBits)
{
    filtertest::CScopedTestPalette palette;
    CFrame sprite, encoded, plain;
    MakeSprite(sprite);
    Encode(encoded, sprite, CFilterRLEColor0::kOpacityBands, 8);
    ASSERT_EQ(encoded.GetFormatFlags(), CFrame::kFormat8 | CFrame::kCompressionRuns2);
    ConvertPlainly(plain, sprite, 8);
    const uint32_t grey = 230; // a grey of the test palette
    auto stepOf = [](uint32_t a) {
        return a >= 230 ? 0u : a >= 179 ? 1u : a >= 128 ? 2u : a >= 77 ? 3u : 4u;
    };
    // The index pass k writes over d for source index s.
    auto passResult = [](uint32_t pass, uint32_t d, uint32_t s) -> uint32_t {
        const CColorTable* maps[5]
            = { nullptr, &PaletteBlendMapA, &PaletteBlendMapB, &PaletteBlendMapB, &PaletteBlendMapA };
        if (pass == 0)
            return s;
        if (!maps[pass]->HasBlock())
            return d;
        return pass <= 2 ? maps[pass]->GetData()[d * 256 + s] : maps[pass]->GetData()[s * 256 + d];
    };
    CBlitTrans& mode = CBlitTrans::GetInstance();
    for (float opacity : { 1.0f, 0.6f }) {
        mode.SetOpacity(opacity);
        const uint32_t level = mode.GetOpacityLevel();
        for (const Region& region : kRegions) {
            SCOPED_TRACE(opacity);
            CFrame target;
            target.Create(kSpriteWidth + 2 * kMargin, kSpriteHeight + 2 * kMargin, 8);
            for (uint32_t y = 0; y < target.GetHeight(); ++y)
                std::memset(PixelAt(target, 0, y), int(grey), target.GetWidth());
            ASSERT_TRUE(BlitRegion(target, encoded, region.left, region.top, region.right, region.bottom));
            CheckTarget(target, region, grey, [&](uint32_t x, uint32_t y, uint32_t value) {
                const uint32_t a = SpriteAlpha(sprite, x, y);
                if (a <= 25 || stepOf(a) + level > 4)
                    return value == grey;
                return value == passResult(stepOf(a) + level, grey, ReadPixel(plain, x, y));
            });
        }
    }
    mode.SetOpacity(1.0f);
}

} // namespace
