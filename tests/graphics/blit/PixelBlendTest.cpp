#include "graphics/blit/PixelBlend.h"

#include "foundation/system/CpuFeatures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PixelBlend, PlainAndPackedFiveSixFive)
{
    struct Case {
        uint32_t weight;
        uint16_t plain, packed;
    } cases[] = {
        { 255, 0xF7DE, 0xFFFF }, // the plain blend stops short of white
        { 128, 0x7BEF, 0x8410 },
        { 7, 0x0000, 0x0020 },
        { 3, 0x0000, 0x0000 },
        { 0, 0x0000, 0x0000 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendPixel565(0x0000, 0xFFFF, c.weight), c.plain) << "weight " << c.weight;
        EXPECT_EQ(BlendPixel565Packed(0x0000, 0xFFFF, c.weight), c.packed) << "weight " << c.weight;
    }
    // Downward moves round toward minus infinity: white toward black.
    EXPECT_EQ(BlendPixel565(0xFFFF, 0x0000, 128), 0x7BEF);
    // Weights below 4 leave any pixel unchanged.
    EXPECT_EQ(BlendPixel565(0x1234, 0xFEDC, 3), 0x1234);
    EXPECT_EQ(BlendPixel565Packed(0x1234, 0xFEDC, 255), 0xFEDC);
}

TEST(PixelBlend, QuadFormsMatchThePackedPixel)
{
    std::vector<uint16_t> d(8), s(8);
    std::vector<uint8_t> alpha { 0, 7, 128, 255, 200, 100, 50, 25 };
    for (uint32_t i = 0; i < 8; ++i) {
        d[i] = static_cast<uint16_t>(0x1111 * i);
        s[i] = static_cast<uint16_t>(0xFFFF - 0x0F0F * i);
    }
    std::vector<uint16_t> out = d;
    BlendQuads565MMX(out.data(), s.data(), alpha.data(), 128u, 2);
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], BlendPixel565Packed(d[i], s[i], (alpha[i] * 128u) >> 8)) << i;

    out = d;
    BlendQuads565MMX(out.data(), 0xF800u, 0x1FF, 1); // only the low byte of the weight counts
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], BlendPixel565Packed(d[i], 0xF800, 255)) << i;
    EXPECT_EQ(out[4], d[4]) << "one quad only";
}

TEST(PixelBlend, TwentyFourBitBlendsTruncateTowardZero)
{
    uint8_t pixel[3] = { 0, 0, 0 };
    BlendPixel24WithColor(pixel, 0xFFFFFF, 128);
    EXPECT_EQ(pixel[0], 127);
    pixel[0] = 0;
    BlendPixel24RoundUp(pixel, 0xFFFFFF, 128);
    EXPECT_EQ(pixel[0], 128);

    uint8_t white[3] = { 255, 255, 255 };
    BlendPixel24WithColor(white, 0x000000, 128);
    EXPECT_EQ(white[0], 128);
    uint8_t white2[3] = { 255, 255, 255 };
    BlendPixel24RoundUp(white2, 0x000000, 128);
    EXPECT_EQ(white2[0], 129);

    // Channels are blue, green, red from the colour's low byte up.
    uint8_t mixed[3] = { 10, 20, 30 };
    BlendPixel24WithColor(mixed, 0xFF000000 | (30u << 16) | (20u << 8) | 10u, 200);
    EXPECT_EQ(mixed[0], 10);
    EXPECT_EQ(mixed[1], 20);
    EXPECT_EQ(mixed[2], 30);
}

TEST(PixelBlend, SpanWithColorPlainAndPacked)
{
    // Seven black pixels toward white at 255: the packed form reaches white
    // in its group of four, the last three are blended plainly.
    std::vector<uint16_t> plain(9, 0), packed(9, 0);
    plain[8] = packed[8] = 0x1234; // past the span
    BlendSpan565WithColor(plain.data(), 0xFFFF, 255, 7);
    BlendSpan565WithColorMMX(packed.data(), 0xFFFF, 255, 7);
    for (uint32_t i = 0; i < 7; ++i) {
        EXPECT_EQ(plain[i], 0xF7DE) << i;
        EXPECT_EQ(packed[i], i < 4 ? 0xFFFF : 0xF7DE) << i;
    }
    EXPECT_EQ(plain[7], 0);
    EXPECT_EQ(packed[8], 0x1234);

    // A grey colour at half weight over a mixed row, and a count of 0.
    std::vector<uint16_t> row { 0x0000, 0xFFFF, 0xF800, 0x07E0, 0x001F };
    std::vector<uint16_t> expected { 0x3186, 0xAD75, 0xA986, 0x3566, 0x3195 };
    BlendSpan565WithColor(row.data(), 0x630C, 128, 5);
    EXPECT_EQ(row, expected);
    BlendSpan565WithColor(row.data(), 0xFFFF, 255, 0);
    BlendSpan565WithColorMMX(row.data(), 0xFFFF, 255, 0);
    EXPECT_EQ(row, expected);
}

TEST(PixelBlend, ProcessorTestChoosesTheSpanForm)
{
    {
        CCpuFeaturesOverride noMMX(false);
        EXPECT_FALSE(GetCpuFeatures().HasMMX());
        EXPECT_EQ(ChooseBlendSpan565WithColor(), &BlendSpan565WithColor);
        {
            CCpuFeaturesOverride mmx(true);
            EXPECT_EQ(ChooseBlendSpan565WithColor(), &BlendSpan565WithColorMMX);
        }
        EXPECT_FALSE(GetCpuFeatures().HasMMX()) << "overrides nest";
    }
#if defined(__x86_64__)
    EXPECT_EQ(ChooseBlendSpan565WithColor(), &BlendSpan565WithColorMMX);
#endif
}

} // namespace
