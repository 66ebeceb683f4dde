/*
 * Runs the row converters and blenders on rows of one to four pixels, and a single-pixel blend,
 * and compares the stored values with hand-worked results. Where a pixel may be skipped, the
 * destination starts with known bytes, so a skip shows as bytes that kept their value. Some rows
 * take their opacity from CurrentBlendRow or their tint from BlitColor, so those tests set the
 * global before the call and the fixture puts it back afterwards.
 */
#include "graphics/blit/RowRoutines.h"

#include "foundation/math/ColorConversion.h"
#include "graphics/blit/BlitTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Restores the per-blit globals the rows read.
class RowRoutines : public testing::Test {
protected:
    void TearDown() override
    {
        // Both globals outlive a test, so a value left behind would change the results of a later
        // test in the same process.
        CurrentBlendRow = BlendTable[255].data();
        BlitColor = 0xFFFFFFFF;
    }
};

TEST_F(RowRoutines, PaletteRowsSkipIndexZero)
{
    // Entries are three bytes long, so index 7 fills bytes 21 to 23. Both rows store them in
    // palette order, and the 32-bit row adds alpha 255.
    Bytes palette(768, 0);
    palette[3 * 7] = 1;
    palette[3 * 7 + 1] = 2;
    palette[3 * 7 + 2] = 3;
    const uint8_t src[2] = { 0, 7 };

    Bytes rgb(6, 9);
    Pal8To24Row(rgb.data(), src, 2, palette.data());
    EXPECT_EQ(rgb, (Bytes { 9, 9, 9, 1, 2, 3 }));

    Bytes rgba(8, 9);
    Pal8To32Row(rgba.data(), src, 2, palette.data());
    EXPECT_EQ(rgba, (Bytes { 9, 9, 9, 9, 1, 2, 3, 255 }));
}

TEST_F(RowRoutines, FiveSixFiveRows)
{
    const uint16_t src[3] = { 0x0000, 0xF800, 0x5AEB };
    Bytes rgb(9, 9);
    Rgb565To24KeyedRow(rgb.data(), src, 3);
    // 0x5AEB: red 11, green 23, blue 11 -> 91, 93, 91 (entry 11 is 91).
    EXPECT_EQ(rgb, (Bytes { 9, 9, 9, 0, 0, 255, 91, 93, 91 }));

    // The same source without a key: 0x0000 is now written as opaque black instead of being left
    // at 9.
    Bytes rgba(12, 9);
    Rgb565To32Row(rgba.data(), src, 3);
    EXPECT_EQ(rgba, (Bytes { 0, 0, 0, 255, 0, 0, 255, 255, 91, 93, 91, 255 }));
}

TEST_F(RowRoutines, AlphaOver24Bits)
{
    // Source pixels (blue, green, red, alpha) over a black row.
    const Bytes src { 200, 200, 200, 253, 200, 200, 200, 252, 200, 200, 200, 0, 200, 200, 200, 5 };
    Bytes dst(12, 0);
    Blend32Over24Row(dst.data(), src.data(), 4);
    EXPECT_EQ(dst[0], 200) << "253 copies";
    // 50400 + 255 = 50655, which divides to 197; without the added 255 it would be 196.
    EXPECT_EQ(dst[3], (200 * 252 + 255) / 256) << "252 blends, rounding up";
    EXPECT_EQ(dst[6], 0) << "0 is skipped";
    EXPECT_EQ(dst[9], (200 * 5 + 255) / 256);

    // Below opacity 1, alpha 5 is skipped whatever the opacity and the
    // weight is the alpha scaled through the blend row.
    CurrentBlendRow = GetBlendRow(255);
    Bytes byOpacity(12, 0);
    const Bytes src2 { 200, 200, 200, 5, 200, 200, 200, 251, 200, 200, 200, 128 };
    Blend32Over24RowByOpacity(byOpacity.data(), src2.data(), 3);
    EXPECT_EQ(byOpacity[0], 0);
    EXPECT_EQ(byOpacity[3], 200) << "weight above 250 copies";
    EXPECT_EQ(byOpacity[6], (200 * 128 + 255) / 256);
    CurrentBlendRow = GetBlendRow(128);
    Bytes half(3, 0);
    // The offset of 4 bytes selects the pixel with alpha 251. It was copied at opacity 255 but is
    // blended here, because its weight now comes from row 128.
    Blend32Over24RowByOpacity(half.data(), src2.data() + 4, 1);
    EXPECT_EQ(half[0], (200 * BlendTable[128][251] + 255) / 256);
}

TEST_F(RowRoutines, TintingRows)
{
    // Tint bytes (blue, green, red, alpha) 255, 128, 0, 255: blue nearly
    // kept, green halved, red zeroed.
    BlitColor = 0xFF0080FF;
    // The tint's alpha scales these alphas by a x 255 >> 8: 255, 7 and 128 become 254, 6 and 127,
    // which store, skip and blend in turn.
    const Bytes src { 200, 200, 200, 255, 200, 200, 200, 7, 200, 200, 200, 128 };
    Bytes dst { 10, 20, 30, 40, 10, 20, 30, 40, 10, 20, 30, 40 };
    Bytes multiplied = dst;
    MultiplyColor32Row(multiplied.data(), src.data(), 3);
    // a' = 254: t stored with alpha 0.
    EXPECT_EQ((Bytes(multiplied.begin(), multiplied.begin() + 4)), (Bytes { 199, 100, 0, 0 }));
    EXPECT_EQ((Bytes(multiplied.begin() + 4, multiplied.begin() + 8)), (Bytes { 10, 20, 30, 40 })) << "a' below 8";
    // a' = 127: d + ((t - d) x 127 >> 8), arithmetic shift, alpha kept.
    EXPECT_EQ(multiplied[8], 10 + ((199 - 10) * 127 >> 8));
    // -3810 >> 8 is -15, so 30 falls to 15; a division truncating toward zero would give 16.
    EXPECT_EQ(multiplied[10], 30 + ((0 - 30) * 127 >> 8));
    EXPECT_EQ(multiplied[11], 40);

    // Blue would grow by 199 x 254 >> 8 = 197 and pass 255, so it clamps; red gains 0 and the
    // alpha byte stays.
    Bytes added { 250, 20, 30, 40 };
    AddColor32Row(added.data(), src.data(), 1);
    EXPECT_EQ(added, (Bytes { 255, 20 + (100 * 254 >> 8), 30, 40 })) << "saturates at 255";
}

TEST_F(RowRoutines, BlendByOpacityWritesAlphaZero)
{
    CurrentBlendRow = GetBlendRow(255);
    // s = 0x80FF0080 (alpha 128), d = 0x11002000.
    const uint32_t s = 0x80FF0080, d = 0x11002000;
    Bytes src(4), dst(4);
    std::memcpy(src.data(), &s, 4);
    std::memcpy(dst.data(), &d, 4);
    Blend32RowByOpacity(dst.data(), src.data(), 1);
    uint32_t w = 128;
    uint32_t rb = ((((s & 0x00FF00FF) - (d & 0x00FF00FF)) * w >> 8) + (d & 0x00FF00FF)) & 0x00FF00FF;
    // Green falls from 0x20 to 0, so the unsigned difference wraps; adding d back and masking
    // still gives 0x1000. With rb at 0x007F0040 the pixel becomes 0x007F1040.
    uint32_t g = ((((s & 0x0000FF00) - (d & 0x0000FF00)) * w >> 8) + (d & 0x0000FF00)) & 0x0000FF00;
    uint32_t out;
    std::memcpy(&out, dst.data(), 4);
    EXPECT_EQ(out, rb | g);
    EXPECT_EQ(out >> 24, 0u);

    const uint32_t opaque = 0xF8123456;
    std::memcpy(src.data(), &opaque, 4);
    Blend32RowByOpacity(dst.data(), src.data(), 1);
    std::memcpy(&out, dst.data(), 4);
    EXPECT_EQ(out, opaque) << "weight from 248 copies the whole pixel";
}

TEST_F(RowRoutines, ThirtyTwoOverFiveSixFive)
{
    BuildBlitTables();
    EXPECT_EQ(Blend32Over565Pixel(0x0000, 0xFFFFFFFF, 255), 0xFFFF);
    EXPECT_EQ(Blend32Over565Pixel(0xF800, 0x00FFFFFF, 255), 0xF800) << "alpha 0 passes the pixel through";
    // Half alpha of white over black: a' = 128, each channel 128 -> 0x8410.
    EXPECT_EQ(Blend32Over565Pixel(0x0000, 0x80FFFFFF, 255), RGBTo565(128, 128, 128));
}

} // namespace
