#include "foundation/math/ColorTable.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ColorTestSupport.h"
#include "foundation/math/ColorConversion.h"

namespace {

TEST(ColorTable, SizesPerKind)
{
    const uint32_t sizes[] = {0, 768, 256, 1024, 65536, 32768, 32768, 65536};
    for (int32_t kind = 0; kind < 8; ++kind)
        EXPECT_EQ(CColorTable::GetTableSize(kind), sizes[kind]) << kind;
    EXPECT_EQ(CColorTable::GetTableSize(-1), 0u);
    EXPECT_EQ(CColorTable::GetTableSize(8), 0u);
}

TEST(ColorTable, StartsEmptyAndAllocateStartsFromCountingBytes)
{
    CColorTable table;
    EXPECT_EQ(table.GetKind(), CColorTable::NoTable);
    EXPECT_FALSE(table.HasBlock());
    EXPECT_EQ(table.GetParent(), nullptr);

    for (int32_t kind = 1; kind < 8; ++kind) {
        table.Allocate(kind);
        ASSERT_TRUE(table.HasBlock()) << kind;
        EXPECT_EQ(table.GetKind(), kind);
        uint32_t size = CColorTable::GetTableSize(kind);
        for (uint32_t i = 0; i < size; ++i)
            ASSERT_EQ(table.GetData()[i], i % 256) << "kind " << kind << " byte " << i;
        table.GetData()[size - 1] = 0xAB;  // must not survive into the next kind
    }
    table.Allocate(CColorTable::NoTable);
    EXPECT_FALSE(table.HasBlock());
    table.Allocate(42);  // unknown kinds hold no block either
    EXPECT_EQ(table.GetKind(), 42);
    EXPECT_FALSE(table.HasBlock());
}

TEST(ColorTable, AllocateWithTheSameKindKeepsTheContents)
{
    CColorTable table;
    table.Allocate(CColorTable::Remap);
    table.GetData()[10] = 99;
    table.Allocate(CColorTable::Remap);
    EXPECT_EQ(table.GetData()[10], 99);
    table.Allocate(CColorTable::Block1024);
    EXPECT_EQ(table.GetData()[10], 10);
}

TEST(ColorTable, GetRGBReadsBlueGreenRedEntries)
{
    CColorTable palette;
    FillTestPalette(palette, {{0, 0, 0}, {10, 20, 30}});
    uint32_t r, g, b;
    palette.GetRGB(1, r, g, b);
    EXPECT_EQ(r, 10u);
    EXPECT_EQ(g, 20u);
    EXPECT_EQ(b, 30u);
    EXPECT_EQ(palette.GetData()[3], 30);  // blue first in memory

    // Out of range, or not a palette: black without reading the block.
    palette.GetRGB(256, r, g, b);
    EXPECT_EQ(r + g + b, 0u);
    CColorTable remap;
    remap.Allocate(CColorTable::Remap);
    remap.GetRGB(200, r, g, b);
    EXPECT_EQ(r + g + b, 0u);
}

class ColorTablePalette : public testing::Test {
protected:
    void SetUp() override
    {
        FillTestPalette(m_palette, {
                                       {0, 0, 0},        // 0
                                       {255, 255, 255},  // 1
                                       {128, 128, 128},  // 2
                                       {200, 40, 40},    // 3
                                       {110, 100, 100},  // 4
                                       {100, 100, 110},  // 5
                                       {0, 0, 10},       // 6
                                       {200, 40, 40},    // 7, same as 3
                                   });
    }

    CColorTable m_palette;
};

TEST_F(ColorTablePalette, NearestColorSearchesAHalfOpenRange)
{
    struct Case {
        TestRgb colour;
        int32_t first, last;
        uint8_t expected;
    };
    const Case cases[] = {
        {{200, 40, 40}, 0, 8, 3},      // equal entries: the lower index wins
        {{201, 41, 40}, 0, 8, 3},      // also for a near colour
        {{200, 40, 40}, 4, 8, 7},      // the range starts past the first copy
        {{200, 40, 40}, 0, 7, 3},      // last is excluded
        {{128, 128, 128}, 0, 2, 1},    // entry 2 (exact) is outside [0, 2)
        // Red weighs 30, blue 11: a blue difference costs less.
        {{100, 100, 100}, 4, 6, 5},
        // Black: entry 0 is black, but a search from entry 1 never returns it.
        {{0, 0, 0}, 1, 256, 6},
        {{0, 0, 0}, 0, 256, 0},
        {{200, 40, 40}, 5, 5, 0},      // empty range
        {{200, 40, 40}, -100, 1000, 3},  // bounds beyond the palette are clipped
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_palette.FindNearestColor(c.colour.red, c.colour.green, c.colour.blue,
                                             c.first, c.last),
                  c.expected)
            << int(c.colour.red) << "," << int(c.colour.green) << "," << int(c.colour.blue)
            << " in [" << c.first << "," << c.last << ")";
}

TEST(ColorTable, KindsWithoutALookupAnswerZero)
{
    for (int32_t kind : {0, 2, 3, 4, 9}) {
        CColorTable table;
        table.Allocate(kind);
        if (table.HasBlock())
            std::memset(table.GetData(), 0x55, CColorTable::GetTableSize(kind));
        EXPECT_EQ(table.FindNearestColor(255, 255, 255, 0, 256), 0) << kind;
        EXPECT_EQ(table.FindNearestColor(85, 85, 85, 0, 256), 0) << kind;
    }
    // A table whose kind was set but which was never given a block.
    CColorTable palette;
    palette.Allocate(42);
    EXPECT_EQ(palette.FindNearestColor(1, 2, 3, 0, 256), 0);
}

TEST(ColorTable, InverseTablesAnswerByOneRead)
{
    BuildChannelTables();
    CColorTable inverse555, inverse565;
    inverse555.Allocate(CColorTable::Inverse555);
    inverse565.Allocate(CColorTable::Inverse565);
    std::memset(inverse555.GetData(), 1, 32768);
    std::memset(inverse565.GetData(), 1, 65536);
    inverse555.GetData()[RGBTo555(200, 100, 50)] = 42;
    inverse565.GetData()[RGBTo565(200, 100, 50)] = 43;
    EXPECT_EQ(inverse555.FindNearestColor(200, 100, 50, 0, 0), 42);
    EXPECT_EQ(inverse565.FindNearestColor(200, 100, 50, 0, 0), 43);
    EXPECT_EQ(inverse555.FindNearestColor(0, 100, 50, 0, 256), 1);
}

class ColorTableLazyInverse : public ColorTablePalette {
protected:
    void SetUp() override
    {
        ColorTablePalette::SetUp();
        BuildChannelTables();
        m_lazy.Allocate(CColorTable::Inverse555Lazy);
        // Whoever builds a lazy table clears it: 0 means "not looked up".
        std::memset(m_lazy.GetData(), 0, 32768);
        m_lazy.SetParent(&m_palette);
    }

    CColorTable m_lazy;
};

TEST_F(ColorTableLazyInverse, CachesTheParentsAnswer)
{
    // The parent is searched over entries 1 to 254: an exact copy in entry
    // 255 is never found.
    SetPaletteEntry(m_palette, 255, {90, 90, 90});
    SetPaletteEntry(m_palette, 200, {96, 96, 96});
    uint32_t key = RGBTo555(90, 90, 90);
    EXPECT_EQ(m_lazy.FindNearestColor(90, 90, 90, 0, 256), 200);
    EXPECT_EQ(m_lazy.GetData()[key], 200);

    // A colour with the same 15-bit value is answered from the table: the
    // parent (now changed, then gone) is not asked again.
    ASSERT_EQ(RGBTo555(91, 92, 93), key);
    SetPaletteEntry(m_palette, 200, {255, 0, 255});
    EXPECT_EQ(m_lazy.FindNearestColor(91, 92, 93, 0, 256), 200);
    m_lazy.SetParent(nullptr);
    EXPECT_EQ(m_lazy.FindNearestColor(91, 92, 93, 0, 256), 200);
}

TEST_F(ColorTableLazyInverse, NeverStoresZeroAndNeedsAParent)
{
    // Black is entry 0 of the parent, but entry 0 is never chosen, so the
    // stored answer cannot be mistaken for "not looked up".
    EXPECT_EQ(m_lazy.FindNearestColor(0, 0, 0, 0, 256), 6);
    EXPECT_EQ(m_lazy.GetData()[0], 6);

    // Without a parent (or with itself as parent) there is nothing to ask.
    m_lazy.SetParent(nullptr);
    uint32_t key = RGBTo555(255, 255, 255);
    EXPECT_EQ(m_lazy.FindNearestColor(255, 255, 255, 0, 256), 0);
    EXPECT_EQ(m_lazy.GetData()[key], 0);
    m_lazy.SetParent(&m_lazy);
    EXPECT_EQ(m_lazy.FindNearestColor(255, 255, 255, 0, 256), 0);
    EXPECT_EQ(m_lazy.GetData()[key], 0);
}

TEST_F(ColorTablePalette, CopyFromCopiesKindAndBlockButNotTheParent)
{
    CColorTable copy;
    copy.CopyFrom(m_palette);
    ASSERT_EQ(copy.GetKind(), CColorTable::Palette);
    ASSERT_NE(copy.GetData(), m_palette.GetData());
    EXPECT_EQ(std::memcmp(copy.GetData(), m_palette.GetData(), 768), 0);

    CColorTable lazy;
    lazy.Allocate(CColorTable::Inverse555Lazy);
    lazy.SetParent(&m_palette);
    CColorTable lazyCopy;
    lazyCopy.CopyFrom(lazy);
    EXPECT_EQ(lazyCopy.GetKind(), CColorTable::Inverse555Lazy);
    EXPECT_EQ(lazyCopy.GetParent(), nullptr);

    // An empty source, or the table itself, changes nothing.
    CColorTable empty;
    const uint8_t* block = copy.GetData();
    copy.CopyFrom(empty);
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetKind(), CColorTable::Palette);
    EXPECT_EQ(copy.GetData(), block);
    EXPECT_EQ(std::memcmp(copy.GetData(), m_palette.GetData(), 768), 0);
}

TEST_F(ColorTablePalette, LightnessRemapAtBrightness128IsTheIdentity)
{
    CColorTable remap;
    remap.Allocate(CColorTable::Remap);
    std::memset(remap.GetData(), 7, 256);  // old contents must not survive
    remap.BuildLightnessRemap(m_palette, 128, 0, 256, 1, 256, nullptr);
    ASSERT_EQ(remap.GetKind(), CColorTable::Remap);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(remap.GetData()[i], i);
}

TEST_F(ColorTablePalette, LightnessRemapScalesLightnessAndSearches)
{
    SetPaletteEntry(m_palette, 8, {64, 64, 64});
    SetPaletteEntry(m_palette, 9, {128, 0, 0});
    SetPaletteEntry(m_palette, 10, {255, 0, 0});
    CColorTable remap;
    remap.BuildLightnessRemap(m_palette, 64, 1, 11, 1, 11, nullptr);
    EXPECT_EQ(remap.GetData()[0], 0);    // before first: identity
    EXPECT_EQ(remap.GetData()[1], 2);    // white at half lightness is mid grey
    EXPECT_EQ(remap.GetData()[2], 8);    // mid grey becomes dark grey
    EXPECT_EQ(remap.GetData()[10], 9);   // red keeps its hue: dark red
    EXPECT_EQ(remap.GetData()[11], 11);  // from last on: identity
    EXPECT_EQ(remap.GetData()[255], 255);

    // Lightness beyond 1 gives channels beyond 1, which clamp to white.
    remap.BuildLightnessRemap(m_palette, 512, 2, 3, 1, 11, nullptr);
    EXPECT_EQ(remap.GetData()[2], 1);
    EXPECT_EQ(remap.GetData()[1], 1);

    // Brightness 0 is black, and the search range leaves entry 0 out.
    remap.BuildLightnessRemap(m_palette, 0, 1, 11, 1, 11, nullptr);
    EXPECT_EQ(remap.GetData()[3], 6);
}

TEST_F(ColorTablePalette, LightnessRemapSearchesTheGivenTable)
{
    CColorTable search;
    search.Allocate(CColorTable::Inverse565);
    std::memset(search.GetData(), 9, 65536);
    CColorTable remap;
    remap.BuildLightnessRemap(m_palette, 64, 0, 4, 1, 255, &search);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(remap.GetData()[i], 9) << i;
    EXPECT_EQ(remap.GetData()[4], 4);
}

TEST(ColorTable, LightnessRemapOfAnEmptyPaletteReadsNothing)
{
    CColorTable empty, remap;
    remap.BuildLightnessRemap(empty, 64, 10, 20, 0, 256, nullptr);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(remap.GetData()[i], (i >= 10 && i < 20) ? 0 : i) << i;
}

TEST(ColorTable, ProcessWideTablesStartEmpty)
{
    EXPECT_EQ(GetCurrentPalette(), &CurrentPalette);
    EXPECT_EQ(GetCurrentPalette(), GetCurrentPalette());
    for (const CColorTable* table : {GetCurrentPalette(), &DefaultColorLookup}) {
        EXPECT_EQ(table->GetKind(), CColorTable::NoTable);
        EXPECT_FALSE(table->HasBlock());
        EXPECT_EQ(table->FindNearestColor(12, 34, 56, 0, 256), 0);
    }
}

}  // namespace
