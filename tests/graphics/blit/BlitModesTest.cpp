// The listed edge cases of the blit modes, checked by pixel from the numbers
// the modes are described with.
#include "graphics/blit/BlitAmplifyLight.h"
#include "graphics/blit/BlitAsShadow.h"
#include "graphics/blit/BlitBlackBias.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/BlitNormalWrap.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitTypeList.h"
#include "graphics/blit/PixelBlend.h"

#include "foundation/system/CpuFeatures.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/RunLengthLayer.h"

#include "RunFrameBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace blittest;

namespace {

// Routines leave the blend row of their last blit set; other tests expect it
// at rest on the identity row.
struct BlendRowGuard {
    // Runs on scope exit, so the row is put back even when a failed ASSERT returns from the test
    // early.
    ~BlendRowGuard() { CurrentBlendRow = BlendTable[255].data(); }
};

// Row offsets count pixels, not bytes, so x is added before the product with the pixel size. The
// sum is widened to size_t first, and neither coordinate is checked against the frame.
uint8_t* PixelAt(CFrame& frame, uint32_t x, uint32_t y)
{
    return frame.GetPixels() + (size_t { frame.GetRowOffsets()[y] } + x) * frame.GetBytesPerPixel();
}

void Put(CFrame& frame, uint32_t x, uint32_t y, uint32_t value)
{
    // Copies only the low bytes of the value, as many as the pixel has, which relies on
    // little-endian order. A 24-bit pixel takes three bytes and leaves its neighbour alone.
    std::memcpy(PixelAt(frame, x, y), &value, frame.GetBytesPerPixel());
}

uint32_t Get(CFrame& frame, uint32_t x, uint32_t y)
{
    // Must start at zero: a 16-bit pixel fills only the low two bytes, and the rest would
    // otherwise spoil the comparison with a plain number.
    uint32_t value = 0;
    std::memcpy(&value, PixelAt(frame, x, y), frame.GetBytesPerPixel());
    return value;
}

void FillFrame(CFrame& frame, uint32_t value)
{
    // Goes through Put for each column, so it suits frames that store every pixel, not frames
    // built from runs.
    for (uint32_t y = 0; y < frame.GetHeight(); ++y)
        for (uint32_t x = 0; x < frame.GetWidth(); ++x)
            Put(frame, x, y, value);
}

// Draws the whole source at (x, y) of the destination through the routine.
bool DrawAt(CBlitType& mode, CFrameInterface& source, CFrame& dest, int32_t x = 0, int32_t y = 0)
{
    // A null routine means the mode has no entry for this pair of formats. Tests that expect false
    // from here check just that, not a failed draw.
    BlitFunction routine = mode.ChooseBlitFunction(&source, &dest);
    if (!routine)
        return false;
    // Right and bottom are exclusive. Nothing is clipped here, so the caller picks a destination
    // with room for the whole source at (x, y).
    CRect sourceRect { 0, 0, source.GetWidth(), source.GetHeight() };
    CRect destRect { x, y, x + source.GetWidth(), y + source.GetHeight() };
    routine(&source, &sourceRect, &dest, &destRect, &mode);
    return true;
}

// A one-row 16-bit run frame from a row of pixels: kind 'o' opaque, 't'
// translucent, '.' transparent.
struct RowFrame {
    CFrame frame;
    // Equal neighbours become fill runs, the rest literal runs.
    RowFrame(const char* kinds, const uint32_t* values, const uint8_t* alphas, uint32_t bits = 16)
    {
        // The string length sets the width; values, and alphas when given, need an entry for every
        // column that is not '.'.
        const uint32_t width = uint32_t(std::strlen(kinds));
        RunLayerPixels opaque(width), translucent(width);
        for (uint32_t x = 0; x < width; ++x) {
            // A '.' also selects the translucent layer here, but the test below keeps it from
            // being written, so the column stays absent from both layers.
            RunLayerPixels& layer = kinds[x] == 'o' ? opaque : translucent;
            if (kinds[x] != '.')
                layer[x] = RunPixel { true, values[x], alphas ? alphas[x] : uint8_t(255) };
        }
        // The fixed seed makes the builder lay out the same runs on every execution.
        std::mt19937 random(1);
        BuildTranslucentRunFrame(frame, opaque, translucent, width, 1, bits, random, true, true);
    }
};

TEST(BlitTrans, AlphaRowThresholds)
{
    BlendRowGuard guard;
    BuildBlitTables();
    CBlitTrans mode;
    CFrame source, dest;
    source.Create(4, 1, 32);
    dest.Create(4, 1, 32);
    Put(source, 0, 0, 0x03FFFFFF); // alpha 3: unchanged
    Put(source, 1, 0, 0xFB102030); // alpha 251: replaced whole
    Put(source, 2, 0, 0x80C86432); // alpha 128 over black: (s x 64) >> 7
    Put(source, 3, 0, 0xFFC86432);
    FillFrame(dest, 0x00000000);
    // Gives the first pixel a colour of its own, so that leaving it unchanged can be told from
    // writing black.
    Put(dest, 0, 0, 0x11223344);
    ASSERT_TRUE(DrawAt(mode, source, dest));
    EXPECT_EQ(Get(dest, 0, 0), 0x11223344u);
    EXPECT_EQ(Get(dest, 1, 0), 0xFB102030u);
    // With 64 as the factor the bytes come to 64, 100, 50 and 25, that is 0x40643219.
    EXPECT_EQ(Get(dest, 2, 0), uint32_t((128 * 64 >> 7) << 24 | (200 * 64 >> 7) << 16 | (100 * 64 >> 7) << 8 | (50 * 64 >> 7)));

    // At opacity 0.5 alpha 255 becomes 127 and is blended, not copied.
    mode.SetOpacity(0.5f);
    FillFrame(dest, 0);
    // Column 3 was copied whole before. Now 255 x 63 >> 7 is 125, and the colours become 98, 49
    // and 24, so the pixel ends as 0x7D623118; the shift truncates.
    ASSERT_TRUE(DrawAt(mode, source, dest));
    // Alpha 255 -> 127, so every byte (alpha too) moves by (s x 63) >> 7.
    EXPECT_EQ(Get(dest, 3, 0), uint32_t((255 * 63 >> 7) << 24 | (200 * 63 >> 7) << 16 | (100 * 63 >> 7) << 8 | (50 * 63 >> 7)));
    CurrentBlendRow = BlendTable[255].data();
}

TEST(BlitTrans, KeysBy16BitDestination)
{
    BuildBlitTables();
    CBlitTrans mode;
    CFrame source, dest16, dest32;
    source.Create(2, 1, 16);
    // Only column 1 is written. Column 0 stays as Create left it, and the expectations below take
    // it for black.
    Put(source, 1, 0, 0xFFFF);
    dest16.Create(2, 1, 16);
    dest32.Create(2, 1, 32);
    FillFrame(dest16, 0x1234);
    FillFrame(dest32, 0x11223344);
    ASSERT_TRUE(DrawAt(mode, source, dest16));
    // The same black pixel goes to both destinations, so the different outcomes depend on the
    // destination format alone.
    ASSERT_TRUE(DrawAt(mode, source, dest32));
    EXPECT_EQ(Get(dest16, 0, 0), 0x1234u) << "16 -> 16 skips black";
    EXPECT_EQ(Get(dest32, 0, 0), 0xFF000000u) << "16 -> 32 draws black";
    // Full 5- and 6-bit channels widen to 255, and the alpha, which the source lacks, is filled in
    // as 255.
    EXPECT_EQ(Get(dest32, 1, 0), 0xFFFFFFFFu);
}

TEST(BlitTrans, LayeredSourceByOpacityLevel)
{
    BlendRowGuard guard;
    BuildBlitTables();
    // Two pixels: the first in the plain data, the second one step fainter.
    RunLayerPixels steps[5];
    // Each of the five layers needs an entry for both pixels, even where it holds nothing. The
    // index is the number of steps by which a layer is fainter than the plain data.
    for (RunLayerPixels& s : steps)
        s.assign(2, RunPixel {});
    steps[0][0] = RunPixel { true, 9, 255 };
    steps[1][1] = RunPixel { true, 7, 255 };
    std::mt19937 random(1);
    CFrame source;
    BuildLayeredFrame(source, steps, 2, 1, random);
    CBlitTrans mode;
    CFrame dest;
    dest.Create(2, 1, 8);
    // Without blend maps the mixing kernels draw nothing, so a copy (pass 0)
    // is the only visible pass.
    struct Case {
        // Opacities written as n / 255 give the opacity index n, which puts the cases on both
        // sides of a level boundary: 42 falls in level 5, 43 in level 4.
        float opacity;
        uint32_t first, second;
    } cases[] = {
        { 1.0f, 9, 1 },           // level 0: plain layer copied, layer 4 mixed (no map: unchanged)
        { 42 / 255.0f, 1, 1 },    // level 5: nothing
        { 43 / 255.0f, 1, 1 },    // level 4: the plain layer with the faintest kernels only
    };
    for (const Case& c : cases) {
        mode.SetOpacity(c.opacity);
        // The background 1 differs from both stored values, 9 and 7, so a copied pixel shows up at
        // once. The 7 never appears in the expectations, because its layer is never the copied
        // one.
        FillFrame(dest, 1);
        ASSERT_TRUE(DrawAt(mode, source, dest));
        EXPECT_EQ(Get(dest, 0, 0), c.first) << c.opacity;
        EXPECT_EQ(Get(dest, 1, 0), c.second) << c.opacity;
    }
    // Reads the state left by the last case of the loop, 43 / 255. Reordering the cases would
    // change what is expected here.
    EXPECT_EQ(mode.GetOpacityIndex(), 43u);
    EXPECT_EQ(mode.GetOpacityLevel(), 4u);
}

TEST(BlitTrans, RunClippingAtTheLeftEdge)
{
    BlendRowGuard guard;
    BuildBlitTables();
    // The first four values all differ and give a literal run; the last four are equal and give a
    // fill run. Both frames are then cut in the same way.
    const uint32_t values[] = { 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x5555, 0x5555, 0x5555 };
    RowFrame literal("oooo", values, nullptr);
    RowFrame fill("oooo", values + 4, nullptr);
    CBlitTrans mode;
    for (CFrame* source : { &literal.frame, &fill.frame }) {
        CFrame dest;
        dest.Create(6, 1, 16);
        // Source columns 2..3 of 4: the clipping walk, the run cut on the left.
        CRect sourceRect { 2, 0, 4, 1 };
        // Source columns 2 and 3 land on destination columns 1 and 2. Columns 0 and 3 must stay
        // zero, which shows that the cut part of the run is not drawn beside the rectangle.
        CRect destRect { 1, 0, 3, 1 };
        mode.ChooseBlitFunction(source, &dest)(source, &sourceRect, &dest, &destRect, &mode);
        EXPECT_EQ(Get(dest, 0, 0), 0u);
        EXPECT_EQ(Get(dest, 1, 0), source == &fill.frame ? 0x5555u : 0x3333u);
        EXPECT_EQ(Get(dest, 2, 0), source == &fill.frame ? 0x5555u : 0x4444u);
        EXPECT_EQ(Get(dest, 3, 0), 0u);
        // Ending one pixel short of the width also takes the clipping walk.
        dest.Clear();
        // The source has a fourth pixel that the rectangle leaves out, so column 3 turns non-zero
        // if the run is drawn in full.
        sourceRect = { 0, 0, 3, 1 };
        destRect = { 0, 0, 3, 1 };
        mode.ChooseBlitFunction(source, &dest)(source, &sourceRect, &dest, &destRect, &mode);
        EXPECT_NE(Get(dest, 2, 0), 0u);
        EXPECT_EQ(Get(dest, 3, 0), 0u) << "the run is cut at the right edge";
    }
}

// Runs as long as packets get (fill and literal runs of 63, a transparent
// run of 127) cut at every right edge from a few left edges around them:
// the walk draws whole packets without cutting only where they end inside
// the rectangle, and nothing outside the rectangle changes.
TEST(BlitTrans, LongRunsCutAtEveryColumn)
{
    BlendRowGuard guard;
    BuildBlitTables();
    std::string kinds;
    std::vector<uint32_t> values;
    // With distinct set, the column index is added to the base value, so neighbours differ and
    // cannot form a fill run. The first pixel of the second group is column 63, value 0x1000 + 63
    // = 0x103F.
    auto add = [&](uint32_t count, char kind, uint32_t value, bool distinct) {
        for (uint32_t i = 0; i < count; ++i) {
            kinds += kind;
            values.push_back(distinct ? value + uint32_t(values.size()) : value);
        }
    };
    // The groups cover columns 0..62, 63..125, 126..252, 253..315, 316..320 and 321..322, 323 in
    // all. The left edges tried below sit on and beside the starts of these groups.
    add(63, 'o', 0xAAAA, false);
    add(63, 'o', 0x1000, true);
    add(127, '.', 0, false);
    add(63, 'o', 0xBBBB, false);
    add(5, 'o', 0x2000, true);
    add(2, 'o', 0xCCCC, false);
    const int32_t width = int32_t(kinds.size());
    // Differs from every value in the row, so both a missing pixel and a stray write are seen.
    constexpr uint32_t kBackground = 0x0F0F;
    // Leaves three spare columns on either side of the longest rectangle, where writes past an
    // edge show up.
    constexpr int32_t kOffset = 3;
    CBlitTrans mode;
    // Source and destination share the depth, so the stored values can be compared without
    // conversion.
    for (uint32_t bits : { 16u, 24u }) {
        RowFrame source(kinds.c_str(), values.data(), nullptr, bits);
        CFrame dest;
        dest.Create(uint16_t(width + 2 * kOffset), 1, bits);
        for (int32_t left : { 0, 1, 2, 61, 62, 63, 64, 65, 126, 127, 128, 252, 253, 254, 316 }) {
            for (int32_t right = left + 1; right <= width; ++right) {
                FillFrame(dest, kBackground);
                CRect sourceRect { left, 0, right, 1 };
                CRect destRect { kOffset, 0, kOffset + right - left, 1 };
                mode.ChooseBlitFunction(&source.frame, &dest)(
                    &source.frame, &sourceRect, &dest, &destRect, &mode);
                for (int32_t x = 0; x < width + 2 * kOffset; ++x) {
                    // Maps a destination column back to its source column. Left of the rectangle
                    // this can be negative, for example -3 for x 0 and left 0, so the rectangle
                    // test must come before kinds is indexed, as it does in the next line.
                    const int32_t s = x - kOffset + left;
                    const bool drawn = x >= destRect.left && x < destRect.right && kinds[size_t(s)] == 'o';
                    // ASSERT stops at the first wrong pixel; with this many edge pairs, EXPECT
                    // could flood the output.
                    ASSERT_EQ(Get(dest, uint32_t(x), 0), drawn ? values[size_t(s)] : kBackground)
                        << bits << "-bit source columns " << left << ".." << right << ", destination column "
                        << x;
                }
            }
        }
    }
}

TEST(BlitNormal, ConversionEdgeCases)
{
    BlendRowGuard guard;
    BuildBlitTables();
    CBlitNormal mode;
    CFrame source32, source24, dest16, dest8;
    source32.Create(2, 1, 32);
    Put(source32, 0, 0, 0x00FFFFFF);
    // Red 7, green 3 and blue 7 lie just under one step of the 5-6-5 format. Cutting off the low
    // 3, 2 and 3 bits leaves zero in each channel.
    Put(source32, 1, 0, 0x00070307);
    dest16.Create(2, 1, 16);
    ASSERT_TRUE(DrawAt(mode, source32, dest16));
    // The source alpha is 0, yet white arrives: this mode does not treat alpha as coverage.
    EXPECT_EQ(Get(dest16, 0, 0), 0xFFFFu);
    EXPECT_EQ(Get(dest16, 1, 0), 0x0000u) << "32 -> 16 truncates";
    source24.Create(1, 1, 24);
    Put(source24, 0, 0, 0x070307);
    ASSERT_TRUE(DrawAt(mode, source24, dest16));
    // The same colour now rounds up to one step in each channel: 1 << 11 | 1 << 5 | 1 = 0x0821.
    EXPECT_EQ(Get(dest16, 0, 0), 0x0821u) << "24 -> 16 rounds";
    dest8.Create(2, 1, 8);
    EXPECT_FALSE(DrawAt(mode, source32, dest8)) << "no 32 -> 8 row";
    // 11 x 255 / 31 is 90.48, and repeating the high bits also gives 90. The table holds 91, so
    // replacing it with either formula would change converted colours.
    EXPECT_EQ(Expand5Table[11], 91);
}

TEST(BlitAsShadow, DarkensByTheSourceAlpha)
{
    BlendRowGuard guard;
    CBlitAsShadow mode;
    CFrame source, dest;
    source.Create(3, 1, 32);
    Put(source, 0, 0, 0xFF000000);
    Put(source, 1, 0, 0x07FFFFFF); // alpha 7: no shadow
    Put(source, 2, 0, 0xFFFFFFFF); // the colour is never read
    dest.Create(3, 1, 32);
    FillFrame(dest, 0x80C86432); // (200, 100, 50)
    ASSERT_TRUE(DrawAt(mode, source, dest));
    // The factor 156 is 256 less a weight of 100, the weight that full alpha has in a literal run.
    // 200 x 156 >> 8 is 121, so full alpha darkens the pixel but never blackens it.
    EXPECT_EQ(Get(dest, 0, 0), uint32_t(121 << 16 | 60 << 8 | 30)) << "(200, 100, 50) x 156 >> 8, alpha 0";
    // The skipped pixel keeps its alpha 0x80 as well, whereas a shadowed pixel ends with alpha 0.
    EXPECT_EQ(Get(dest, 1, 0), 0x80C86432u);
    EXPECT_EQ(Get(dest, 2, 0), Get(dest, 0, 0));
}

TEST(BlitAsShadow, TranslucentLiteralAndFillWeights)
{
    BlendRowGuard guard;
    // Alpha 255 weighs 100 in a literal run and 99 in a fill run; 51 gives
    // 20 and 19; 128 gives 50 in both.
    for (bool packed : { false, true }) {
        // Created before the mode and scoped to the loop body, so the forced setting covers the
        // draws of this pass and no later ones.
        CCpuFeaturesOverride cpu(packed);
        CBlitAsShadow mode;
        for (uint8_t alpha : { uint8_t(255), uint8_t(51), uint8_t(128) }) {
            // Two different values make a literal run of two, two equal ones a fill run of two.
            // The colours have no other role, since the shadow blends towards 0.
            const uint32_t values[] = { 0x1234, 0x4321, 7, 7 };
            const uint8_t alphas[] = { alpha, alpha, alpha, alpha };
            // These weights agree with alpha x 100 / 255 cut to a whole number, and the fill
            // weights with alpha x 100 / 256: 51 gives 20 against 19.9, cut to 19. Sharing one
            // formula between both kinds of run would change the result.
            const uint32_t lit = alpha == 255 ? 100 : alpha == 51 ? 20 : 50;
            const uint32_t filled = alpha == 255 ? 99 : alpha == 51 ? 19 : 50;
            RowFrame source("tttt", values, alphas);
            CFrame dest;
            dest.Create(4, 1, 16);
            FillFrame(dest, 0xFFFF);
            ASSERT_TRUE(DrawAt(mode, source.frame, dest));
            // Runs of one or two pixels use the plain blend in both forms.
            EXPECT_EQ(Get(dest, 0, 0), BlendPixel565(0xFFFF, 0, lit)) << int(alpha);
            EXPECT_EQ(Get(dest, 2, 0), BlendPixel565(0xFFFF, 0, filled)) << int(alpha);
            // The weight differs from run to run, but the opacity of the mode must come out of the
            // draw as it went in.
            EXPECT_EQ(mode.GetOpacity(), 1.0f);
        }
    }
}

TEST(BlitAsShadow, SourceWithoutTranslucentLayer)
{
    BlendRowGuard guard;
    RunLayerPixels opaque(2), none(2);
    // A white pixel that darkens the destination shows that only its presence counts, not its
    // colour.
    opaque[0] = RunPixel { true, 0xFFFF, 255 };
    std::mt19937 random(1);
    CFrame source;
    BuildTranslucentRunFrame(source, opaque, none, 2, 1, 16, random, false);
    CBlitAsShadow mode;
    CFrame dest;
    dest.Create(2, 1, 16);
    FillFrame(dest, 0xFFFF);
    ASSERT_TRUE(DrawAt(mode, source, dest));
    // Without a translucent layer, the opaque pixels cast the shadow at the full weight of 100.
    EXPECT_EQ(Get(dest, 0, 0), BlendPixel565(0xFFFF, 0, 100));
    EXPECT_EQ(Get(dest, 1, 0), 0xFFFFu);
}

TEST(BlitBlackBias, RegisteredTwiceAndDrawIdentically)
{
    BlendRowGuard guard;
    CBlitTypeList& list = CBlitTypeList::GetInstance();
    CBlitBlackBias& first = CBlitBlackBias::GetInstance();
    CBlitBlackBias& second = CBlitBlackBias::GetTestLightInstance();
    // The list is searched by address, so each instance has its own position. The numbers depend
    // on the order of registration, and inserting a mode earlier in the list would shift them.
    EXPECT_EQ(list.FindValue(&first), 3);
    EXPECT_EQ(list.FindValue(&second), 4);
    EXPECT_NE(&first, &second);
    ASSERT_EQ(first.GetBlitFunctionCount(), second.GetBlitFunctionCount());
    CFrame s16, d32;
    s16.Create(1, 1, 16);
    d32.Create(1, 1, 32);
    EXPECT_FALSE(DrawAt(first, s16, d32)) << "16 -> 32 draws nothing in this mode";
}

TEST(BlitBlackBias, FourPixelBlend)
{
    BlendRowGuard guard;
    // Turns on the packed form, which the four-pixel expectations below depend on.
    CCpuFeaturesOverride cpu(true);
    CBlitBlackBias mode;
    CFrame source, dest;
    source.Create(7, 1, 16);
    dest.Create(7, 1, 16);
    FillFrame(source, 0x001F);
    Put(source, 1, 0, 0x0001);
    FillFrame(dest, 0);
    mode.SetOpacity(1.0f);
    ASSERT_TRUE(DrawAt(mode, source, dest));
    EXPECT_EQ(Get(dest, 1, 0), 0x0001u) << "opacity 1 copies";
    // w = 255: groups reach the source exactly; blue 31 and 1 over 0 stay.
    CurrentBlendRow = BlendTable[255].data();
    // The row blend takes no weight argument but reads CurrentBlendRow, which therefore has to be
    // set first. Seven pixels split into one group of four and a tail of three, so index 4 is the
    // first pixel blended singly.
    uint16_t d[7] = {}, s[7] = { 31, 1, 31, 31, 31, 31, 31 };
    BlackBiasBlendRow565(d, s, 7);
    EXPECT_EQ(d[0], 31);
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(d[4], BlendPixel565(0, 31, 255)) << "the tail blends plainly";
    CurrentBlendRow = BlendTable[0].data();
    uint16_t d0[4] = { 0x1234, 0x1234, 0x1234, 0x1234 };
    // Four pixels make exactly one group, so this checks the packed formula at weight 0 without
    // any tail.
    BlackBiasBlendRow565(d0, s, 4);
    EXPECT_EQ(d0[0], 0x1234) << "weight 0 keeps the destination";
    // Opacity index 128 on 7 pixels: 4 by the four-pixel formula, 3 plainly.
    mode.SetOpacity(128 / 255.0f);
    // A red destination under a blue source makes both channels move, one down and one up. Columns
    // 0 and 6 hold the same colours, so they differ only by the formula used.
    FillFrame(dest, 0xF800);
    ASSERT_TRUE(DrawAt(mode, source, dest));
    EXPECT_EQ(Get(dest, 0, 0), BlendPixel565Packed(0xF800, 0x001F, 128));
    EXPECT_EQ(Get(dest, 6, 0), BlendPixel565(0xF800, 0x001F, 128));
    CurrentBlendRow = BlendTable[255].data();
}

TEST(BlitBlackBias, EightBitWithoutMixTableDrawsNothing)
{
    BlendRowGuard guard;
    CBlitBlackBias mode;
    CFrame source, dest;
    source.Create(2, 1, 8);
    FillFrame(source, 5);
    dest.Create(2, 1, 8);
    FillFrame(dest, 9);
    // The draw still reports success: a routine exists for 8 -> 8, and the lack of a mix table
    // shows only in the unchanged pixels.
    ASSERT_TRUE(DrawAt(mode, source, dest));
    EXPECT_EQ(Get(dest, 0, 0), 9u);
    // The outcome above rests on this shared pointer being null. A test that left a mix table set
    // would make this one fail.
    EXPECT_EQ(CurrentMixTable, nullptr);
}

TEST(BlitAmplifyLight, TableValues)
{
    BlendRowGuard guard;
    struct Case {
        uint32_t dest, source, result;
    } cases[] = {
        { 0x8410, 0xFFFF, 0xFFDF }, { 0xFFFF, 0x0000, 0xFFDF }, { 0x0020, 0x0000, 0x0000 },
        { 0x4208, 0x4208, 0x528A }, { 0x1082, 0xFFFF, 0x2104 }, { 0x0000, 0xFFFF, 0x0000 },
    };
    // Green is worked in five bits: 0xFFFF by 0 returns 0xFFDF, and 0x0020, which is only the
    // lowest green bit, becomes 0. 0x4208 holds 8 in each channel at five bits, and 8 x (31 + 8) /
    // 31 gives 10, hence 0x528A. Black stays black under any light.
    for (const Case& c : cases) {
        uint16_t d = uint16_t(c.dest), s = uint16_t(c.source);
        AmplifySpan565(&d, &s, 1);
        EXPECT_EQ(d, c.result) << std::hex << c.dest << " by " << c.source;
        // The span call wrote its result into d, so the destination is loaded again before the
        // fill form is tried.
        d = uint16_t(c.dest);
        AmplifyFill565(&d, 0xABCD0000u | c.source, 1);
        EXPECT_EQ(d, c.result) << "only the low 16 bits of a fill value count";
    }
    // The first index is the destination, the second the light. The entries follow d x (31 + s) /
    // 31: 10 by 15 is 14.84 and rounds to 15, 16 by 31 is 32 and is held at 31, and 15 by 31 is
    // exactly 30.
    EXPECT_EQ(AmplifyBlueTable[10][15], 15);
    EXPECT_EQ(AmplifyBlueTable[16][31], 31);
    EXPECT_EQ(AmplifyBlueTable[15][31], 30);
    EXPECT_EQ(AmplifyBlueTable[1][31], 2);
}

TEST(BlitAmplifyLight, RunsAndPlainFrames)
{
    BlendRowGuard guard;
    for (bool packed : { false, true }) {
        CCpuFeaturesOverride cpu(packed);
        CBlitAmplifyLight mode;
        // The two translucent pixels are black with alpha 0, so the white expected of them can
        // come from neither their colour nor their alpha.
        const uint32_t values[] = { 0xFFFF, 0xFFFF, 0x0000, 0x0000 };
        const uint8_t alphas[] = { 0, 0, 0, 0 };
        RowFrame source("oott", values, alphas);
        CFrame dest;
        dest.Create(4, 1, 16);
        for (float opacity : { 1.0f, 0.5f }) {
            mode.SetOpacity(opacity);
            FillFrame(dest, 0x8410);
            ASSERT_TRUE(DrawAt(mode, source.frame, dest));
            // At full opacity the pixel is amplified as in the table test. At half opacity it is
            // blended towards the source colour with weight 128, without amplification.
            EXPECT_EQ(Get(dest, 0, 0), opacity == 1.0f ? 0xFFDFu : BlendPixel565(0x8410, 0xFFFF, 128));
            EXPECT_EQ(Get(dest, 2, 0), 0xFFFFu) << "translucent runs are white at any alpha and opacity";
        }
        // A plain 16-bit source is copied, not amplified.
        mode.SetOpacity(1.0f);
        CFrame plain;
        plain.Create(1, 1, 16);
        Put(plain, 0, 0, 0x0841);
        FillFrame(dest, 0x8410);
        ASSERT_TRUE(DrawAt(mode, plain, dest));
        EXPECT_EQ(Get(dest, 0, 0), 0x0841u);
    }
}

TEST(WrappedModes, ColumnsOfAPowerOfTwoSource)
{
    BlendRowGuard guard;
    CFrame source, dest;
    source.Create(6, 4, 8); // wraps every 4 columns
    // Row 0 holds 0 to 5, so a 4 or 5 in the output would mean the wrap used the real width of 6.
    for (uint32_t x = 0; x < 6; ++x)
        for (uint32_t y = 0; y < 4; ++y)
            Put(source, x, y, x + 10 * y);
    dest.Create(10, 1, 8);
    CBlitNormalWrapPow2& mode = CBlitNormalWrapPow2::GetInstance();
    for (int32_t left : { 0, 2 }) {
        // The rectangle reaches past the source on purpose; its left edge sets the phase of the
        // tile. With left 2, column 3 shows source column 5 % 4 = 1.
        CRect sourceRect { left, 0, left + 10, 1 };
        CRect destRect { 0, 0, 10, 1 };
        mode.ChooseBlitFunction(&source, &dest)(&source, &sourceRect, &dest, &destRect, &mode);
        for (uint32_t i = 0; i < 10; ++i)
            EXPECT_EQ(Get(dest, i, 0), (left + i) % 4) << "left " << left << " column " << i;
    }
    EXPECT_TRUE(mode.WrapsSource());
    EXPECT_FALSE(CBlitTrans::GetInstance().WrapsSource());
}

// Both ways wrapped onto a 32-bit frame, across its whole width (rows end to
// end, copied after themselves in runs) and across part of it (row by row):
// every pixel shows its tile pixel, from any tile phase and for heights below,
// at and past a tile's, and nothing outside the rectangle changes.
TEST(WrappedModes, BothWaysTileEveryPixelOfTheRectangle)
{
    BlendRowGuard guard;
    CFrame source, dest;
    source.Create(4, 4, 32);
    // The top byte carries the column and the next one the row, both counted from 1. All 16 pixels
    // are distinct, and none can equal the background 0xEE.
    for (uint32_t x = 0; x < 4; ++x)
        for (uint32_t y = 0; y < 4; ++y)
            Put(source, x, y, 0x01000000u * (1 + x) + 0x10000u * (1 + y));
    constexpr uint32_t kWidth = 12, kHeight = 29;
    dest.Create(kWidth, kHeight, 32);
    CBlitNormalWrapPow2& mode = CBlitNormalWrapPow2::GetInstance();
    struct Case {
        int32_t left, right, top, bottom, phaseX, phaseY;
    };
    // The first six cases span the full width with heights from 3 to 29; the last two are 9
    // columns and 1 column wide. Phases 5 and 6 lie beyond the tile and have to be reduced to 1
    // and 2.
    for (const Case& c : { Case { 0, 12, 0, 29, 0, 0 }, Case { 0, 12, 2, 27, 1, 3 }, Case { 0, 12, 5, 8, 2, 1 },
             Case { 0, 12, 0, 4, 3, 0 }, Case { 0, 12, 0, 5, 0, 2 }, Case { 0, 12, 1, 18, 5, 6 },
             Case { 1, 10, 0, 29, 1, 3 }, Case { 3, 4, 2, 20, 0, 0 } }) {
        for (uint32_t y = 0; y < kHeight; ++y)
            for (uint32_t x = 0; x < kWidth; ++x)
                Put(dest, x, y, 0xEE);
        CRect sourceRect { c.phaseX, c.phaseY, c.phaseX + c.right - c.left, c.phaseY + c.bottom - c.top };
        CRect destRect { c.left, c.top, c.right, c.bottom };
        mode.ChooseBlitFunction(&source, &dest)(&source, &sourceRect, &dest, &destRect, &mode);
        for (int32_t y = 0; y < int32_t(kHeight); ++y)
            for (int32_t x = 0; x < int32_t(kWidth); ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                // In the second case, pixel (0, 2) has tile column 1 and tile row 3, so 0x02040000
                // is expected. Outside the rectangle the differences may wrap around as unsigned
                // numbers, but the result is not used there.
                const uint32_t tileX = uint32_t(x - c.left + c.phaseX) % 4, tileY = uint32_t(y - c.top + c.phaseY) % 4;
                const uint32_t expected = inside ? 0x01000000u * (1 + tileX) + 0x10000u * (1 + tileY) : 0xEE;
                ASSERT_EQ(Get(dest, uint32_t(x), uint32_t(y)), expected)
                    << "rect " << c.left << "," << c.top << "," << c.right << "," << c.bottom << " pixel " << x
                    << "," << y;
            }
    }
}

TEST(WrappedModes, RowsWrapAndColumnsFollowTheLeft)
{
    BlendRowGuard guard;
    CFrame source, dest;
    source.Create(8, 8, 16);
    for (uint32_t x = 0; x < 8; ++x)
        for (uint32_t y = 0; y < 8; ++y)
            Put(source, x, y, 100 * y + x);
    dest.Create(4, 20, 16);
    CBlitNormalWrapYPow2& mode = CBlitNormalWrapYPow2::GetInstance();
    // Columns 3..6 stay inside the source; only the 20 rows run past its 8. Destination row 9
    // shows source row 1, so column 0 reads 103.
    CRect sourceRect { 3, 0, 7, 20 };
    CRect destRect { 0, 0, 4, 20 };
    mode.ChooseBlitFunction(&source, &dest)(&source, &sourceRect, &dest, &destRect, &mode);
    for (uint32_t y = 0; y < 20; ++y)
        EXPECT_EQ(Get(dest, 0, y), 100 * (y % 8) + 3) << y;
}

TEST(WrappedModes, ThirtyTwoBitOpacityBlend)
{
    BlendRowGuard guard;
    CFrame source, dest;
    source.Create(1, 1, 32);
    Put(source, 0, 0, 0x40C86432);
    dest.Create(1, 1, 32);
    // A local mode rather than the shared instance, since its opacity is changed below and the
    // other wrap tests draw with the shared one.
    CBlitNormalWrapPow2 mode;
    ASSERT_TRUE(DrawAt(mode, source, dest));
    EXPECT_EQ(Get(dest, 0, 0), 0x40C86432u) << "opacity 1 copies the alpha";
    mode.SetOpacity(0.5f);
    Put(dest, 0, 0, 0);
    ASSERT_TRUE(DrawAt(mode, source, dest));
    // The source alpha scales the opacity: 64 x 128 + 255 over 256 gives 32. Over black the
    // colours become 25, 13 and 7, and the result has full alpha: 0xFF190D07.
    const uint32_t a = (0x40 * 128 + 255) >> 8;
    EXPECT_EQ(Get(dest, 0, 0), 0xFF000000u | ((200 * a + 255) / 256) << 16 | ((100 * a + 255) / 256) << 8 |
                                   ((50 * a + 255) / 256));
}

TEST(WrappedModes, AnySizeTilesFromTheSourceOffset)
{
    BlendRowGuard guard;
    BuildBlitTables();
    CFrame source, dest;
    source.Create(5, 3, 16);
    // Values start at 1, so a pixel that was not drawn, still 0 after Clear, cannot pass for a
    // tile pixel.
    for (uint32_t x = 0; x < 5; ++x)
        for (uint32_t y = 0; y < 3; ++y)
            Put(source, x, y, 1 + x + 10 * y);
    dest.Create(12, 7, 16);
    CBlitNormalWrapAny& mode = CBlitNormalWrapAny::GetInstance();
    for (int32_t left : { 0, 2 }) {
        dest.Clear();
        CRect sourceRect { left, 0, left + 12, 7 };
        CRect destRect { 0, 0, 12, 7 };
        // Neither 5 nor 3 is a power of two, so a bit mask could not do the wrapping. With left 2,
        // pixel (4, 4) shows source column 1 of row 1, value 12.
        mode.ChooseBlitFunction(&source, &dest)(&source, &sourceRect, &dest, &destRect, &mode);
        for (uint32_t y = 0; y < 7; ++y)
            for (uint32_t x = 0; x < 12; ++x)
                ASSERT_EQ(Get(dest, x, y), 1 + (x + left) % 5 + 10 * (y % 3)) << x << "," << y;
    }
}

TEST(WrappedModes, FrameBlitDoesNotClipATiledSource)
{
    BlendRowGuard guard;
    CFrame source, dest;
    source.Create(4, 4, 8);
    for (uint32_t x = 0; x < 4; ++x)
        Put(source, x, 0, x + 1);
    dest.Create(16, 1, 8);
    CRect sourceRect { 0, 0, 16, 1 };
    CRect destRect { 0, 0, 16, 1 };
    // Goes through the frame's own Blit, which does the clipping that the direct routine calls
    // above bypass. Column 13 is source column 1, value 2.
    ASSERT_TRUE(dest.Blit(&source, &sourceRect, &destRect, &CBlitNormalWrapPow2::GetInstance()));
    EXPECT_EQ(Get(dest, 13, 0), 2u);
    // Normal clips to the source: only 4 columns are drawn.
    dest.Clear();
    // Blit receives the rectangles by pointer, so both are set afresh instead of being assumed
    // unchanged.
    sourceRect = { 0, 0, 16, 1 };
    destRect = { 0, 0, 16, 1 };
    ASSERT_TRUE(dest.Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()));
    EXPECT_EQ(Get(dest, 13, 0), 0u);
}

TEST(WrappedModes, TextureFillOfACompressedDestination)
{
    BlendRowGuard guard;
    // Destination: 2 transparent, a literal run of 3, a fill run of 3.
    RunLayerPixels opaque(8), translucent(8);
    for (uint32_t x = 2; x < 5; ++x)
        opaque[x] = RunPixel { true, 0x1000 + x, 255 };
    for (uint32_t x = 5; x < 8; ++x)
        opaque[x] = RunPixel { true, 0x2222, 255 };
    std::mt19937 random(3);
    CFrame dest;
    BuildTranslucentRunFrame(dest, opaque, translucent, 8, 1, 16, random, true, true);
    // The builder marks in the layer which pixels it put in a fill run. The expectations for
    // columns 5 to 7 hold only if they became one, so the test stops here otherwise.
    ASSERT_TRUE(opaque[5].fill);
    CFrame texture;
    texture.Create(4, 1, 16);
    for (uint32_t x = 0; x < 4; ++x)
        Put(texture, x, 0, 0xA0 + x);
    CBlitNormalWrapPow2& mode = CBlitNormalWrapPow2::GetInstance();
    // Starting at source column 1 shifts the texture, and the eight columns run past its width of
    // 4, so the wrap is exercised too.
    CRect sourceRect { 1, 0, 9, 1 };
    CRect destRect { 0, 0, 8, 1 };
    mode.ChooseBlitFunction(&texture, &dest)(&texture, &sourceRect, &dest, &destRect, &mode);
    // The runs stay; literal pixels take texels (x + 1) & 3, the fill run
    // the texel of its first pixel.
    for (uint32_t x = 2; x < 8; ++x) {
        CRunPixel pixel;
        ASSERT_TRUE(FindRunPixel(dest.GetPixels(), dest.GetRowOffsets(), 0, x, 2, pixel)) << x;
        uint16_t value;
        std::memcpy(&value, pixel.m_pPixel, 2);
        // Literal columns 2, 3 and 4 read 0xA3, 0xA0 and 0xA1. A fill run stores a single pixel,
        // so columns 5 to 7 all read the texel of column 5, 0xA2.
        EXPECT_EQ(value, x < 5 ? 0xA0 + ((x + 1) & 3) : 0xA0 + ((5 + 1) & 3)) << x;
    }
    CRunPixel none;
    // Column 1 lies in the transparent gap, which the texture must not turn into stored pixels.
    EXPECT_FALSE(FindRunPixel(dest.GetPixels(), dest.GetRowOffsets(), 0, 1, 2, none));
}

} // namespace
