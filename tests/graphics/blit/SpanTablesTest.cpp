/*
 * Runs the numbered span tables over random pixels and compares every result with a per-pixel
 * model. CheckRun asks for a table's form, calls one entry through the matching lookup, then has
 * Expected work out each pixel from a copy of the destination taken before the call. Kernels and
 * model read the same globals, the two palette blend maps and CurrentBlendRow, so these must be
 * set before a run and stay unchanged until it is checked. The other tests pin down lookups, group
 * and tail weights, fill values, missing maps and the whole-range conversion spans.
 */
#include "graphics/blit/SpanTables.h"

#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Bytes per destination pixel of a numbered table.
uint32_t PixelBytes(uint32_t table) { return table < 10 ? 1 : table < 24 ? 2 : 3; }

// The result the table's row of the kernel list gives for one pixel: d the
// destination, s the source pixel or fill value, m the pixel's alpha or the
// fill alpha, i the pixel's place in a run of n, R the blend row.
uint32_t Expected(uint32_t table, uint32_t d, uint32_t s, uint32_t m, uint32_t i, uint32_t n,
                  const uint8_t* mapA, const uint8_t* mapB, const uint32_t* R)
{
    // True for pixels in a complete group of four, which the packed tables blend differently from
    // the remainder. In a run of 7, pixels 0 to 3 are in the group and 4 to 6 in the tail; a run
    // of 3 has no group.
    bool inQuad = i < 4 * (n / 4);
    // Splits the pixel into bytes, low byte first, so the model can use the single-pixel blend and
    // return a value comparable with Load.
    auto blend24 = [](uint32_t d, uint32_t c, uint32_t w) {
        uint8_t p[3] = { uint8_t(d), uint8_t(d >> 8), uint8_t(d >> 16) };
        BlendPixel24WithColor(p, c, w);
        return p[0] | (p[1] << 8) | (p[2] << 16);
    };
    switch (table) {
    case 0: case 1: return s & 0xFF;
    // The maps are 256 x 256 and not symmetric, so the index order matters: with d = 2 and s = 5
    // this reads entry 517, while tables 6 to 9 swap the operands and read entry 1282.
    case 2: case 3: return mapA[d * 256 + (s & 0xFF)];
    case 4: case 5: return mapB[d * 256 + (s & 0xFF)];
    case 6: case 7: return mapB[(s & 0xFF) * 256 + d];
    case 8: case 9: return mapA[(s & 0xFF) * 256 + d];
    case 10: case 11: return s & 0xFFFF;
    case 12: case 13: return BlendPixel565(d, s, m);
    case 14: case 15: return BlendPixel565(d, s, R[255]);
    case 16: case 17: return BlendPixel565(d, s, R[m]);
    case 18: case 19: return inQuad ? BlendPixel565Packed(d, s, m) : BlendPixel565(d, s, m);
    case 20: case 21:
        return inQuad ? BlendPixel565Packed(d, s, R[255]) : BlendPixel565(d, s, R[255]);
    // In table 22 the group weight is a product but the tail weight is a lookup, and the two can
    // differ by one. Fill table 23 uses R[m] for both.
    case 22: return inQuad ? BlendPixel565Packed(d, s, (m * R[255]) >> 8) : BlendPixel565(d, s, R[m]);
    case 23: return inQuad ? BlendPixel565Packed(d, s, R[m]) : BlendPixel565(d, s, R[m]);
    case 24: case 25: return s & 0xFFFFFF;
    case 26: case 27: return blend24(d, s, m);
    case 28: case 29: return blend24(d, s, R[255]);
    default: return blend24(d, s, R[m]);
    }
}

// Starting from zero keeps the unused high bytes clear for pixels of 1 to 3 bytes, and memcpy lets
// p have any alignment.
uint32_t Load(const uint8_t* p, uint32_t bytes)
{
    uint32_t v = 0;
    std::memcpy(&v, p, bytes);
    return v;
}

class SpanTables : public testing::Test {
protected:
    void SetUp() override
    {
        // Recognisable, order-sensitive blend maps.
        PaletteBlendMapA.Allocate(CColorTable::Block65536);
        PaletteBlendMapB.Allocate(CColorTable::Block65536);
        // The x >> 8 term brings the high index byte into the result; x * 7 alone would lose it in
        // the cast. Map A holds 16 at entry 256 and 20 at entry 1, so swapped operands show up.
        for (uint32_t x = 0; x < 65536; ++x) {
            PaletteBlendMapA.GetData()[x] = static_cast<uint8_t>(x * 7 + (x >> 8) * 3 + 13);
            PaletteBlendMapB.GetData()[x] = static_cast<uint8_t>(x * 11 + (x >> 8) * 5 + 1);
        }
    }
    void TearDown() override
    {
        // The maps are globals, so they are dropped here; SetUp allocates and fills them again for
        // the next test, even if a test has removed one.
        PaletteBlendMapA.Allocate(CColorTable::NoTable);
        PaletteBlendMapB.Allocate(CColorTable::NoTable);
        CurrentBlendRow = BlendTable[255].data();
    }

    // Runs entry `entry` of a table over n pixels with random data and checks
    // every pixel and the guard bytes on both sides.
    void CheckRun(uint32_t table, uint32_t entry, uint32_t n, std::mt19937& random)
    {
        const uint32_t bytes = PixelBytes(table);
        const uint32_t guard = 8;
        // The run sits between two guards of 8 pixels. The extra source and alpha bytes keep those
        // buffers from being empty when n is 0.
        std::vector<uint8_t> dst((n + 2 * guard) * bytes), src(n * bytes + 4), alpha(n + 1);
        for (uint8_t& b : dst) b = static_cast<uint8_t>(random());
        for (uint8_t& b : src) b = static_cast<uint8_t>(random());
        for (uint8_t& b : alpha) b = static_cast<uint8_t>(random());
        // All 32 bits are random, so a kernel that lets the bits above its pixel size or above the
        // alpha byte leak into the result fails.
        uint32_t value = static_cast<uint32_t>(random());
        uint32_t fillAlpha = static_cast<uint32_t>(random());
        const std::vector<uint8_t> before = dst;
        uint8_t* run = dst.data() + guard * bytes;

        // A table is reachable only through the lookup of its own form; another lookup returns
        // null, which must not be dereferenced.
        SpanForm form = GetSpanForm(table);
        switch (form) {
        case SpanForm::Literal: (*GetLiteralSpans(table))[entry](run, src.data(), n); break;
        case SpanForm::Fill: (*GetFillSpans(table))[entry](run, value, n); break;
        case SpanForm::LiteralAlpha:
            (*GetLiteralAlphaSpans(table))[entry](run, src.data(), alpha.data(), n);
            break;
        case SpanForm::FillAlpha: (*GetFillAlphaSpans(table))[entry](run, value, fillAlpha, n); break;
        }

        const bool fill = form == SpanForm::Fill || form == SpanForm::FillAlpha;
        for (uint32_t i = 0; i < n; ++i) {
            // Read from the copy, because the run has already overwritten dst and a blend depends
            // on the old pixel.
            uint32_t d = Load(before.data() + (guard + i) * bytes, bytes);
            uint32_t s = fill ? value : Load(src.data() + i * bytes, bytes);
            // Forms without alpha also get a value here, but Expected ignores m for their tables.
            uint32_t m = (form == SpanForm::FillAlpha ? fillAlpha : alpha[i]) & 0xFF;
            uint32_t want = Expected(table, d, s, m, i, n, PaletteBlendMapA.GetData(),
                                     PaletteBlendMapB.GetData(), CurrentBlendRow);
            ASSERT_EQ(Load(run + i * bytes, bytes), want)
                << "table " << table << " entry " << entry << " count " << n << " pixel " << i;
        }
        // With a count of 0 the two guards meet and cover the whole buffer, so any write at all is
        // caught.
        for (uint32_t b = 0; b < guard * bytes; ++b) {
            ASSERT_EQ(dst[b], before[b]) << "table " << table << " wrote before its run";
            ASSERT_EQ(dst[dst.size() - 1 - b], before[dst.size() - 1 - b])
                << "table " << table << " count " << n << " wrote past its run";
        }
    }
};

TEST_F(SpanTables, EveryEntryGivesTheTablesResult)
{
    // The fixed seed makes a failure repeatable with the same pixels.
    std::mt19937 random(1234);
    for (uint32_t opacity : { 255u, 200u, 77u }) {
        CurrentBlendRow = GetBlendRow(opacity);
        for (uint32_t table = 0; table < kSpanTableCount; ++table) {
            // Each specialised entry with its own length, and the generic
            // kernel both for the lengths it serves and for the short ones.
            for (uint32_t n = 1; n < kSpanTableLength; ++n)
                CheckRun(table, n, n, random);
            // The last entry holds the generic kernel, which is given the short lengths that
            // normally go to the specialised ones.
            for (uint32_t n = 1; n <= kFixedSpanKernels; ++n)
                CheckRun(table, kSpanTableLength - 1, n, random);
            CheckRun(table, 0, 0, random);
            CheckRun(table, kSpanTableLength - 1, 0, random);
            // A failed ASSERT inside CheckRun only returns from CheckRun, so the loops have to
            // stop themselves.
            if (HasFatalFailure())
                return;
        }
    }
}

TEST_F(SpanTables, FormsAndLookups)
{
    EXPECT_NE(GetLiteralSpans(kSpanCopy16), nullptr);
    EXPECT_EQ(GetFillSpans(kSpanCopy16), nullptr) << "a table is only reachable in its own form";
    EXPECT_EQ(GetLiteralAlphaSpans(kSpanFill16), nullptr);
    EXPECT_NE(GetFillAlphaSpans(kSpanAlphaOpacityFill24), nullptr);
    // The count is one past the last table number, so the lookup must reject it.
    EXPECT_EQ(GetLiteralSpans(kSpanTableCount), nullptr);
    EXPECT_EQ(GetSpanForm(kSpanAlpha16MMX), SpanForm::LiteralAlpha);
    EXPECT_EQ(GetSpanForm(kSpanOpacityFill16MMX), SpanForm::Fill);
    // Entries 17 to 63 are one generic kernel, entry 0 one shared empty one.
    const LiteralSpanTable& copy = *GetLiteralSpans(kSpanCopy8);
    EXPECT_EQ(copy[17], copy[63]);
    EXPECT_EQ(copy[17], GetGenericLiteralSpan(kSpanCopy8));
    EXPECT_NE(copy[16], copy[17]);
    // The empty kernel is shared even between tables of different pixel sizes.
    EXPECT_EQ(copy[0], (*GetLiteralSpans(kSpanOpacity24))[0]);
    EXPECT_EQ(GetGenericFillSpan(kSpanCopy8), nullptr);
}

TEST_F(SpanTables, PackedAndPlainOpacityRuns)
{
    // Seven white pixels over black at opacity index 255: the packed table
    // reaches white in its group of four, the plain table never does.
    CurrentBlendRow = GetBlendRow(255);
    std::vector<uint16_t> white(7, 0xFFFF), packed(7, 0), plain(7, 0);
    (*GetLiteralSpans(kSpanOpacity16MMX))[7](packed.data(), white.data(), 7);
    (*GetLiteralSpans(kSpanOpacity16))[7](plain.data(), white.data(), 7);
    // 0xF7DE holds channels 30, 62 and 30, each one step below the full 31, 63 and 31.
    EXPECT_EQ(packed, (std::vector<uint16_t> { 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xF7DE, 0xF7DE, 0xF7DE }));
    EXPECT_EQ(plain, std::vector<uint16_t>(7, 0xF7DE));

    // Table 22 weighs its groups by (m x R[255]) >> 8 and its tail by R[m]:
    // at index 128 and alpha 255 that is 127 against 128.
    CurrentBlendRow = GetBlendRow(128);
    // Five pixels make one group and a tail of one, so pixels 0 and 4 show both weights.
    std::vector<uint16_t> out(5, 0);
    std::vector<uint8_t> alpha(5, 255);
    BlendSpan565ByAlphaAndOpacityMMX(out.data(), white.data(), alpha.data(), 5);
    EXPECT_EQ(out[0], BlendPixel565Packed(0, 0xFFFF, 127));
    EXPECT_EQ(out[4], BlendPixel565(0, 0xFFFF, 128));

    // The direct generic kernels accept counts beyond a table's 63.
    std::vector<uint16_t> longRun(100, 0), longSource(100, 0xFFFF);
    std::vector<uint8_t> longAlpha(100, 255);
    BlendSpan565ByAlphaAndOpacity(longRun.data(), longSource.data(), longAlpha.data(), 100);
    EXPECT_EQ(longRun[99], BlendPixel565(0, 0xFFFF, 128));
}

TEST_F(SpanTables, FillValuesUseTheirLowBytes)
{
    // One byte longer than the run, so a write past the end changes the final zero.
    uint8_t bytes[5] = {};
    (*GetFillSpans(kSpanFill8))[4](bytes, 0x12345678, 4);
    EXPECT_EQ(bytes[0], 0x78);
    EXPECT_EQ(bytes[3], 0x78);
    EXPECT_EQ(bytes[4], 0);

    uint8_t rgb[7] = {};
    (*GetFillSpans(kSpanFill24))[2](rgb, 0x12345678, 2);
    // The value is stored from its low byte up as 78, 56, 34; the top byte 0x12 is dropped.
    EXPECT_EQ(rgb[0], 0x78);
    EXPECT_EQ(rgb[1], 0x56);
    EXPECT_EQ(rgb[2], 0x34);
    EXPECT_EQ(rgb[5], 0x34);
    EXPECT_EQ(rgb[6], 0);
}

TEST_F(SpanTables, PaletteMixesWithoutAMapDrawNothing)
{
    // Undoes the fixture's allocation, leaving map A without data.
    PaletteBlendMapA.Allocate(CColorTable::NoTable);
    // Entry 3 is a specialised kernel and entry 40 the generic one, so both kinds are called
    // without a map.
    uint8_t dst[3] = { 1, 2, 3 };
    const uint8_t src[3] = { 9, 9, 9 };
    (*GetLiteralSpans(kSpanMixA8))[3](dst, src, 3);
    (*GetFillSpans(kSpanMixAUnderFill8))[40](dst, 9, 3);
    EXPECT_EQ(dst[0], 1);
    EXPECT_EQ(dst[2], 3);
}

TEST(WholeRangeSpans, ConvertEveryPixel)
{
    // One kernel in all 64 entries; each converts as its row of the list says.
    EXPECT_EQ(Rgb16To24CopySpans[0], Rgb16To24CopySpans[63]);
    EXPECT_EQ(Pal16FillSpans[5], Pal16FillSpans[40]);

    const uint16_t red[2] = { 0xF800, 0x0000 };
    // The 9s mark bytes not yet written; red lands in the third byte because blue is stored first.
    uint8_t rgb[6] = { 9, 9, 9, 9, 9, 9 };
    Rgb16To24CopySpans[1](rgb, red, 1);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(rgb[2], 255);
    EXPECT_EQ(rgb[3], 9) << "one pixel only";

    uint8_t rgba[8] = {};
    Rgb16To32CopySpans[2](rgba, red, 2);
    EXPECT_EQ((std::vector<uint8_t>(rgba, rgba + 8)), (std::vector<uint8_t> { 0, 0, 255, 255, 0, 0, 0, 255 }));

    const uint8_t alpha[2] = { 17, 34 };
    Rgb16To32AlphaCopySpans[2](rgba, red, alpha, 2);
    EXPECT_EQ(rgba[3], 17);
    EXPECT_EQ(rgba[7], 34);
    Rgb16To32AlphaFillSpans[2](rgba, 0x001F, 99, 2);
    EXPECT_EQ((std::vector<uint8_t>(rgba, rgba + 8)), (std::vector<uint8_t> { 255, 0, 0, 99, 255, 0, 0, 99 }));
    Rgb16To24AlphaFillSpans[1](rgb, 0x07E0, 0, 1);
    EXPECT_EQ(rgb[1], 255) << "the alpha is ignored onto 24 bits";
    Rgb16To24AlphaCopySpans[1](rgb, red, nullptr, 1);
    EXPECT_EQ(rgb[2], 255) << "the alpha bytes are not read";
    // Byte 3 still holds 99 from the alpha fill, so 255 proves that the plain fill writes the
    // alpha itself.
    Rgb16To32FillSpans[1](rgba, 0x0000, 1);
    EXPECT_EQ(rgba[3], 255);
    Rgb16To24FillSpans[1](rgb, 0xFFFF, 1);
    EXPECT_EQ(rgb[0], 255);

    // Index 0 is converted like any other.
    Palette16Table[0] = 0x1234;
    Palette16Table[5] = 0xABCD;
    const uint8_t indices[2] = { 0, 5 };
    // Neither table colour is 0xFFFF, so a skipped index 0 would be noticed.
    uint16_t pixels[2] = { 0xFFFF, 0xFFFF };
    Pal16CopySpans[2](pixels, indices, 2);
    EXPECT_EQ(pixels[0], 0x1234);
    EXPECT_EQ(pixels[1], 0xABCD);
    // Only the low byte of the value is the index: 0x105 selects entry 5.
    Pal16FillSpans[2](pixels, 0x105, 2);
    EXPECT_EQ(pixels[0], 0xABCD);
    // This test has no fixture, so it clears the global palette entries it set.
    Palette16Table[0] = Palette16Table[5] = 0;
}

} // namespace
