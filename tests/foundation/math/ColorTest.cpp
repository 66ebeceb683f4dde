/*
 * Checks that a colour set by channels or by palette index keeps its pixel forms, flags and cached
 * index in step. The first two tests need just a colour; the others run on the ColorLookup
 * fixture, which prepares a palette and leaves it to each test to copy it, or a constant lookup
 * table, into the process-wide tables. GetPaletteIndex then answers from the current palette or
 * from the default table, depending on which setter ran last. Those tables are shared state, so
 * TearDown must empty them before another test looks anything up.
 */
#include "foundation/math/Color.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ColorTestSupport.h"
#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"

namespace {

TEST(Color, DefaultColourCachesNothing)
{
    CColor colour;
    EXPECT_EQ(colour.GetFlags(), 0u);
    EXPECT_FALSE(colour.IsPaletteIndexValid());
}

TEST(Color, InitRGBAWritesEveryPixelForm)
{
    CColor colour;
    colour.SetPaletteIndex(3);  // leaves flags for InitRGBA to clear
    CColor& result = colour.InitRGBA(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(&result, &colour);
    EXPECT_EQ(colour.GetRed(), 0x12);
    EXPECT_EQ(colour.GetGreen(), 0x34);
    EXPECT_EQ(colour.GetBlue(), 0x56);
    EXPECT_EQ(colour.GetAlpha(), 0x78);
    // Alpha sits in the top byte, then red, green and blue, so 0x12, 0x34, 0x56 with alpha 0x78
    // packs to 0x78123456.
    EXPECT_EQ(colour.GetPixel32(), 0x78123456u);
    const uint8_t bgr[3] = {0x56, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(colour.GetPixel24(), bgr, 3), 0);
    EXPECT_EQ(colour.GetPixel16(), RGBTo565(0x12, 0x34, 0x56));
    // Comparing the whole flag word also proves that the PaletteIndexValid bit left by
    // SetPaletteIndex(3) is gone.
    EXPECT_EQ(colour.GetFlags(), uint32_t(CColor::UseDefaultLookup));

    CColor constructed(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(constructed.GetPixel32(), 0x78123456u);
    EXPECT_EQ(constructed.GetFlags(), uint32_t(CColor::UseDefaultLookup));
}

// The colour tests that look up indices install their own palette and
// lookup table in the process-wide ones and empty them again afterwards.
class ColorLookup : public testing::Test {
protected:
    // Fills just the fixture's own palette. The process-wide one stays empty until a test calls
    // InstallPalette, which EmptyTablesGiveIndexZero depends on.
    void SetUp() override
    {
        BuildChannelTables();
        FillTestPalette(m_palette, {{0, 0, 0}, {10, 20, 30}, {0, 0, 8}, {250, 250, 250}});
    }
    void TearDown() override
    {
        GetCurrentPalette()->Allocate(CColorTable::NoTable);
        DefaultColorLookup.Allocate(CColorTable::NoTable);
    }
    void InstallPalette() { GetCurrentPalette()->CopyFrom(m_palette); }
    void InstallDefaultLookup(uint8_t index)
    {
        DefaultColorLookup.Allocate(CColorTable::Inverse565);
        // The table has one byte for each 16-bit 565 value. With the same byte everywhere, any
        // colour looked up here returns that index, which shows which table answered.
        std::memset(DefaultColorLookup.GetData(), index, 65536);
    }

    CColorTable m_palette;
};

TEST_F(ColorLookup, SettersDropACachedIndex)
{
    InstallPalette();
    struct Setter {
        const char* name;
        uint16_t (*set)(CColor&);
        uint32_t lookupFlag;
    };
    const Setter setters[] = {
        {"SetRGBA", [](CColor& c) { return c.SetRGBA(250, 250, 250, 255); },
         CColor::UseDefaultLookup},
        {"SetRGBAForCurrentPalette",
         [](CColor& c) { return c.SetRGBAForCurrentPalette(250, 250, 250, 255); }, 0},
    };
    for (const Setter& setter : setters) {
        CColor colour;
        // Caches an index first, so that the setter has something to invalidate.
        colour.SetPaletteIndex(1);
        ASSERT_TRUE(colour.IsPaletteIndexValid());
        uint16_t pixel16 = setter.set(colour);
        EXPECT_FALSE(colour.IsPaletteIndexValid()) << setter.name;
        EXPECT_EQ(colour.GetFlags() & CColor::UseDefaultLookup, setter.lookupFlag) << setter.name;
        EXPECT_EQ(pixel16, RGBTo565(250, 250, 250)) << setter.name;
        EXPECT_EQ(colour.GetPixel16(), pixel16) << setter.name;
    }
}

TEST_F(ColorLookup, EmptyTablesGiveIndexZero)
{
    // The process-wide tables are empty here: neither kind of colour may read
    // memory through them, and both come back as 0.
    CColor forDefault(250, 250, 250, 255);
    EXPECT_EQ(forDefault.GetPaletteIndex(), 0);
    EXPECT_TRUE(forDefault.IsPaletteIndexValid());
    CColor forPalette;
    forPalette.SetRGBAForCurrentPalette(250, 250, 250, 255);
    EXPECT_EQ(forPalette.GetPaletteIndex(), 0);
    EXPECT_EQ(forPalette.GetCachedPaletteIndex(), 0);
    EXPECT_TRUE(forPalette.IsPaletteIndexValid());
}

TEST_F(ColorLookup, LookupGoesToThePaletteOrTheDefaultTable)
{
    InstallPalette();
    InstallDefaultLookup(77);

    CColor colour;
    // Entry 2 is {0, 0, 8}, the closest to black once entry 0 is left out.
    colour.SetRGBAForCurrentPalette(0, 0, 0, 255);
    // Black is entry 0, which the current-palette search never chooses.
    EXPECT_EQ(colour.GetPaletteIndex(), 2);
    EXPECT_EQ(colour.GetCachedPaletteIndex(), 2);
    EXPECT_TRUE(colour.IsPaletteIndexValid());
    // Entry 255 is in the range.
    SetPaletteEntry(*GetCurrentPalette(), 255, {1, 2, 3});
    colour.SetRGBAForCurrentPalette(1, 2, 3, 255);
    EXPECT_EQ(colour.GetPaletteIndex(), 255);

    // Entry 1 of the palette matches this colour exactly, so 77 can come only from the default
    // table.
    colour.SetRGBA(10, 20, 30, 255);
    EXPECT_EQ(colour.GetPaletteIndex(), 77);

    // Without a palette block the current-palette colours fall back too.
    GetCurrentPalette()->Allocate(CColorTable::NoTable);
    colour.SetRGBAForCurrentPalette(10, 20, 30, 255);
    EXPECT_EQ(colour.GetPaletteIndex(), 77);
}

TEST_F(ColorLookup, SetPaletteIndexTakesTheEntrysChannels)
{
    InstallPalette();
    CColor colour(1, 1, 1, 17);
    EXPECT_EQ(colour.SetPaletteIndex(1), RGBTo565(10, 20, 30));
    // Entry 1 is 10, 20, 30, or 0A, 14, 1E in hex. The alpha of 17 given to the constructor is
    // replaced by 255.
    EXPECT_EQ(colour.GetPixel32(), 0xFF0A141Eu);
    EXPECT_EQ(colour.GetPixel16(), RGBTo565(10, 20, 30));
    EXPECT_EQ(colour.GetCachedPaletteIndex(), 1);
    EXPECT_EQ(colour.GetFlags(),
              uint32_t(CColor::PaletteIndexValid | CColor::UseDefaultLookup));
}

TEST_F(ColorLookup, SetPaletteIndexWithoutAPaletteIsOpaqueBlack)
{
    CColor colour(100, 150, 200, 17);
    EXPECT_EQ(colour.SetPaletteIndex(200), 0);
    EXPECT_EQ(colour.GetPixel32(), 0xFF000000u);
    // The index is cached as given although there is no entry behind it to read.
    EXPECT_EQ(colour.GetCachedPaletteIndex(), 200);
    EXPECT_TRUE(colour.IsPaletteIndexValid());
}

}  // namespace
