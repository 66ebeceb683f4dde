/*
 * Pins down the lookup tables that the blit routines share: channel packing, blend weights,
 * opacity levels, saturation, widening and those derived from a palette. The first test builds the
 * global tables and the next three read them without building again, so they count on that having
 * happened earlier in the same process. The palette test fills further shared tables and empties
 * them at its end.
 */
#include "graphics/blit/BlitTables.h"

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(BlitTables, ChannelTablesAfterBuild)
{
    BuildBlitTables("Palettes", "GamePalette");
    // Each table scales a byte to its field and shifts it into place: 255 gives 63 << 5 = 2016 for
    // green and 31 << 11 = 63488 for red.
    EXPECT_EQ(Channel5Table[255], 31u);
    EXPECT_EQ(Green565Table[255], 2016u);
    EXPECT_EQ(Red565Table[255], 63488u);
    EXPECT_EQ(Red555Table[255], 31744u);
    // Scaling rounds to nearest: 4 * 31 / 255 is 0.49 and gives 0, while 5 * 31 / 255 is 0.61 and
    // gives 1. A plain shift by three would give 0 for both.
    EXPECT_EQ(Channel5Table[4], 0u);
    EXPECT_EQ(Channel5Table[5], 1u);
    // The full fields meet without overlapping, so a pixel can be put together by adding the three
    // entries.
    EXPECT_EQ(Red565Table[255] + Green565Table[255] + Channel5Table[255], 0xFFFFu);
    EXPECT_EQ(Red555Table[255] + Green555Table[255] + Channel5Table[255], 0x7FFFu);
    // A second build rewrites the same values.
    BuildBlitTables();
    EXPECT_EQ(Green565Table[128], 32u << 5);
}

TEST(BlitTables, BlendTableRows)
{
    EXPECT_EQ(BlendTable[128][255], 128u);
    EXPECT_EQ(BlendTable[255][200], 200u);
    for (uint32_t i = 0; i < 256; ++i) {
        EXPECT_EQ(BlendTable[255][i], i) << "row 255 is the identity";
        EXPECT_EQ(BlendTable[0][i], 0u) << "row 0 is all zero";
    }
    // The row is the weight and the column the value. The division truncates: 7700 / 255 = 30.2
    // gives 30.
    EXPECT_EQ(BlendTable[100][77], 77u * 100u / 255u);
    EXPECT_EQ(GetBlendRow(128), BlendTable[128].data());
    // A weight above 255 is clamped to the last row instead of indexing past the table.
    EXPECT_EQ(GetBlendRow(1000), BlendTable[255].data());
}

TEST(BlitTables, OpacityLevelsAndSaturation)
{
    // Each level is tested at its first and last index, so a boundary that moves by one fails.
    // Level 0 is the most opaque.
    struct Case {
        uint32_t index, level;
    } cases[] = { { 0, 5 }, { 42, 5 }, { 43, 4 }, { 85, 4 }, { 86, 3 }, { 127, 3 },
                  { 128, 2 }, { 170, 2 }, { 171, 1 }, { 213, 1 }, { 214, 0 }, { 255, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(OpacityLevelTable[c.index], c.level) << "index " << c.index;

    // Indexes past 255 are valid here and give 255, so the sum of two bytes, at most 510, can be
    // looked up directly.
    EXPECT_EQ(SaturateTable[300], 255u);
    EXPECT_EQ(SaturateTable[254], 254u);
    EXPECT_EQ(SaturateTable[255], 255u);
    EXPECT_EQ(SaturateTable[511], 255u);
}

TEST(BlitTables, WideningTables)
{
    EXPECT_EQ(Expand5Table[11], 91) << "not round(11 x 255 / 31) = 90";
    for (uint32_t v = 0; v < 32; ++v) {
        if (v == 11)
            continue;
        EXPECT_EQ(Expand5Table[v], std::lround(v * 255.0 / 31.0)) << v;
    }
    for (uint32_t v = 0; v < 64; ++v)
        EXPECT_EQ(Expand6Table[v], std::lround(v * 255.0 / 63.0)) << v;
}

// A palette whose entry i is grey i, except a pure red at 1.
void MakeGreyPalette(CColorTable& palette)
{
    palette.Allocate(CColorTable::Palette);
    uint8_t* data = palette.GetData();
    for (uint32_t i = 0; i < 256; ++i)
        data[3 * i] = data[3 * i + 1] = data[3 * i + 2] = static_cast<uint8_t>(i);
    // Entry 1 occupies bytes 3 to 5 in the order blue, green, red.
    data[3] = 0;
    data[4] = 0;
    data[5] = 255;
}

TEST(BlitTables, PaletteDerivedTables)
{
    CColorTable notAPalette;
    // A table not allocated as a palette is refused, and the index map stays without a block.
    EXPECT_FALSE(InstallBlitPalette(notAPalette));
    EXPECT_FALSE(Rgb565IndexMap.HasBlock());

    CColorTable palette;
    MakeGreyPalette(palette);
    ASSERT_TRUE(InstallBlitPalette(palette));

    EXPECT_EQ(Palette16Table[1], 0xF800u) << "pure red";
    EXPECT_EQ(Palette16Table[255], 0xFFFFu);
    EXPECT_EQ(Palette16Table[0], 0u);
    EXPECT_EQ(Rgb565IndexMap.GetData()[0xF800], 1) << "red finds the red entry";
    EXPECT_EQ(Rgb565IndexMap.GetData()[0xFFFF], 255);
    EXPECT_EQ(Rgb555IndexMap.GetData()[0x7FFF], 255);
    // Half of white and black is grey 128; three quarters of white is 191.
    EXPECT_EQ(PaletteBlendMapA.GetData()[255 * 256 + 0], 128);
    EXPECT_EQ(PaletteBlendMapA.GetData()[0 * 256 + 255], 128);
    // The first index carries three quarters of the weight in this map: 191.25 gives 191, and with
    // the colours swapped 63.75 gives 64.
    EXPECT_EQ(PaletteBlendMapB.GetData()[255 * 256 + 0], 191);
    EXPECT_EQ(PaletteBlendMapB.GetData()[0 * 256 + 255], 64);

    // Later tests expect the tables of a run without a palette.
    for (CColorTable* table : { &Rgb555IndexMap, &Rgb565IndexMap, &PaletteBlendMapA, &PaletteBlendMapB })
        table->Allocate(CColorTable::NoTable);
    for (uint32_t& entry : Palette16Table)
        entry = 0;
}

} // namespace
