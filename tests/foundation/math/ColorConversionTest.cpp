/*
 * Checks the packing of RGB channels into 16-bit pixels and the conversion between RGB and HSL.
 * Packing has two forms with slightly different results: direct arithmetic, and lookup in channel
 * tables that BuildChannelTables fills. The tables are process-wide, so a test that expects table
 * results builds them first, and the switch between the forms is watched in a child process. In
 * the HSL tests hue is in degrees, while the other components run from 0 to 1.
 */
#include "foundation/math/ColorConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "foundation/math/Color.h"

namespace {

// Nearest n-bit value of an 8-bit channel in exact integer arithmetic:
// floor(c x max / 255 + 1/2).
uint32_t NearestBits(uint32_t c, uint32_t max) { return (2 * c * max + 255) / 510; }

// The expected five-bit values equal (c + 4) / 8 capped at 31, and the six-bit ones (c + 2) / 4
// capped at 63. So 4 gives 1, 3 gives 0, and 252 would give 32 but is held at 31.
TEST(ColorConversion, DirectPackingRoundsUpAndSaturates)
{
    struct Case {
        uint32_t r, g, b;
        uint32_t rgb565, rgb555;
    };
    const Case cases[] = {
        {255, 255, 255, 0xFFFF, 0x7FFF},
        {252, 255, 4, 0xFFE1, 0x7FE1},
        {4, 4, 4, 0x0821, 0x0421},
        {255, 0, 0, 0xF800, 0x7C00},
        {128, 128, 128, 0x8410, 0x4210},
        {0, 2, 3, 0x0020, 0x0000},
        // Channels above 255 saturate instead of spilling into the next field.
        {1000, 0, 0xFFFFFFFF, 0xF81F, 0x7C1F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RGBTo565Direct(c.r, c.g, c.b), c.rgb565) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(RGBTo555Direct(c.r, c.g, c.b), c.rgb555) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorConversion, ChannelTablesHoldNearestValuesShiftedIntoPlace)
{
    BuildChannelTables();
    for (uint32_t c = 0; c < 256; ++c) {
        uint32_t c5 = NearestBits(c, 31);
        EXPECT_EQ(Channel5Table[c], c5) << c;
        // Entries are stored already shifted to their field, so a pixel can be put together from
        // one lookup per channel.
        EXPECT_EQ(Green555Table[c], c5 << 5) << c;
        EXPECT_EQ(Red555Table[c], c5 << 10) << c;
        EXPECT_EQ(Red565Table[c], c5 << 11) << c;
        EXPECT_EQ(Green565Table[c], NearestBits(c, 63) << 5) << c;
    }
    // Literal values guard against a mistake in NearestBits itself. For 4 it computes (248 + 255)
    // / 510 = 0 and for 5 (310 + 255) / 510 = 1, so the first step lies between them. The last
    // entries are 31 << 11 and 63 << 5.
    EXPECT_EQ(Channel5Table[4], 0u);
    EXPECT_EQ(Channel5Table[5], 1u);
    EXPECT_EQ(Red565Table[255], 63488u);
    EXPECT_EQ(Green565Table[255], 2016u);
}

TEST(ColorConversion, PackersUseTheTablesOnceBuilt)
{
    BuildChannelTables();
    struct Case {
        uint32_t r, g, b;
        uint32_t rgb565, rgb555;
    };
    // The first two colours differ from the direct form: a channel of 4 now rounds to 0 in five
    // bits but still to 1 in six, so grey 4,4,4 keeps only its green bit in 565.
    const Case cases[] = {
        {252, 255, 4, 0xFFE0, 0x7FE0},
        {4, 4, 4, 0x0020, 0x0000},
        {128, 128, 128, 0x8410, 0x4210},
        {255, 255, 255, 0xFFFF, 0x7FFF},
        {1000, 0, 0xFFFFFFFF, 0xF81F, 0x7C1F},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RGBTo565(c.r, c.g, c.b), c.rgb565) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(RGBTo555(c.r, c.g, c.b), c.rgb555) << c.r << "," << c.g << "," << c.b;
    }
    // Each channel lands in its own field.
    for (uint32_t c = 0; c < 256; ++c) {
        uint32_t c5 = NearestBits(c, 31), c6 = NearestBits(c, 63);
        ASSERT_EQ(RGBTo565(c, 0, 0), c5 << 11) << c;
        ASSERT_EQ(RGBTo565(0, c, 0), c6 << 5) << c;
        ASSERT_EQ(RGBTo565(0, 0, c), c5) << c;
        ASSERT_EQ(RGBTo555(c, 0, 0), c5 << 10) << c;
        ASSERT_EQ(RGBTo555(0, c, 0), c5 << 5) << c;
        ASSERT_EQ(RGBTo555(0, 0, c), c5) << c;
    }
}

// Whether the tables are built is process-wide and other tests (and the
// start-up registration of classes that list the blit modes) build them, so
// the switch from the direct form to the tables is watched in a fresh
// process that first empties them.
TEST(ColorConversion, PackersSwitchToTheTablesWhenTheyAreBuilt)
{
    // This style runs the test binary again for the child instead of only forking, so clearing the
    // tables there leaves this process untouched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Zeroing the five tables brings the direct form back, so 252,255,4 packs to 0xFFE1 before the
    // build and 0xFFE0 after it. A CColor keeps the pixel worked out when it was set, and only
    // another SetRGBA picks up the tables.
    EXPECT_EXIT(
        {
            for (uint32_t* table : {Channel5Table, Green555Table, Red555Table, Red565Table, Green565Table})
                std::fill(table, table + 256, 0u);
            int failures = 0;
            auto check = [&failures](bool ok, const char* what) {
                // A failed EXPECT in the child would not be counted by the parent. Misses are
                // printed and counted instead, and the count becomes the exit code, which must be
                // 0.
                if (!ok) {
                    std::fprintf(stderr, "failed: %s\n", what);
                    ++failures;
                }
            };
            check(Channel5Table[128] == 0, "tables start empty");
            check(RGBTo565(252, 255, 4) == 0xFFE1, "565 before");
            check(RGBTo565(4, 4, 4) == 0x0821, "565 grey before");
            check(RGBTo555(255, 0, 0) == 0x7C00, "555 before");
            CColor early(252, 255, 4, 255);
            check(early.GetPixel16() == 0xFFE1, "colour set before");

            BuildChannelTables();
            check(RGBTo565(252, 255, 4) == 0xFFE0, "565 after");
            check(RGBTo565(4, 4, 4) == 0x0020, "565 grey after");
            check(RGBTo555(4, 4, 4) == 0, "555 after");
            check(early.GetPixel16() == 0xFFE1, "early colour keeps its pixel");
            check(early.SetRGBA(252, 255, 4, 255) == 0xFFE0, "set again");
            std::_Exit(failures);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ColorConversion, RgbToHslCases)
{
    struct Case {
        float r, g, b;
        float hue, saturation, lightness;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 1, 0.5f},
        {0, 1, 0, 120, 1, 0.5f},
        {0, 0, 1, 240, 1, 0.5f},
        {1, 0, 1, 300, 1, 0.5f},  // a negative hue wraps to 300
        {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},
        {0, 0, 0, 0, 0, 0},
        // Lightness above one half takes the other saturation formula.
        {1, 0.5f, 0.5f, 0, 1, 0.75f},
        {0.25f, 0.5f, 0.25f, 120, 1.0f / 3.0f, 0.375f},
    };
    // For 0.25, 0.5, 0.25 the lightness is 0.75 / 2 = 0.375 and the saturation 0.25 / 0.75 = 1/3.
    // For 1, 0.5, 0.5 the sum is 1.5, so the saturation is 0.5 / (2 - 1.5) = 1.
    for (const Case& c : cases) {
        // -1 is no valid result, so an output left unwritten, for example the hue of a grey, would
        // fail.
        float hue = -1, saturation = -1, lightness = -1;
        RgbToHsl(c.r, c.g, c.b, hue, saturation, lightness);
        EXPECT_FLOAT_EQ(hue, c.hue) << c.r << "," << c.g << "," << c.b;
        EXPECT_FLOAT_EQ(saturation, c.saturation) << c.r << "," << c.g << "," << c.b;
        EXPECT_FLOAT_EQ(lightness, c.lightness) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColorConversion, HueToChannelWrapsOnceAndInterpolates)
{
    // The channel climbs from m1 to m2 over 0 to 60 degrees, stays at m2 until 180, falls back by
    // 240 and stays at m1 after that. Hue 30 gives 0.2 + 0.4 * 30 / 60 = 0.4, and both 390 and
    // -330 land on that same 30 after one turn is removed or added.
    const float m1 = 0.2f, m2 = 0.6f;
    struct Case {
        float hue, expected;
    };
    const Case cases[] = {
        {0, m1},    {30, 0.4f},  {60, m2},   {179, m2},  {180, m2}, {210, 0.4f},
        {240, m1},  {359, m1},   {390, 0.4f}, {-60, m1}, {-330, 0.4f},
        {480, m2},  // loses 360 once, lands at 120
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HueToChannel(m1, m2, c.hue), c.expected) << c.hue;
}

TEST(ColorConversion, HslToRgbCasesAndRoundTrip)
{
    float r, g, b;
    HslToRgb(120, 1, 0.5f, r, g, b);
    EXPECT_FLOAT_EQ(r, 0);
    EXPECT_FLOAT_EQ(g, 1);
    EXPECT_FLOAT_EQ(b, 0);
    HslToRgb(200, 0, 0.3f, r, g, b);  // no saturation: grey whatever the hue
    EXPECT_FLOAT_EQ(r, 0.3f);
    EXPECT_FLOAT_EQ(g, 0.3f);
    EXPECT_FLOAT_EQ(b, 0.3f);

    // The steps 17, 51 and 85 all divide 255, so each channel reaches both 0 and 255. The grid
    // covers 16 * 6 * 4 = 384 colours, including black and white, where hue carries no
    // information.
    for (int red = 0; red < 256; red += 17) {
        for (int green = 0; green < 256; green += 51) {
            for (int blue = 0; blue < 256; blue += 85) {
                float h, s, l;
                RgbToHsl(red / 255.0f, green / 255.0f, blue / 255.0f, h, s, l);
                HslToRgb(h, s, l, r, g, b);
                // The tolerance is in 8-bit steps, far below half a step, so rounding the result
                // would give back the starting channel value.
                EXPECT_NEAR(r * 255, red, 1e-3) << red << "," << green << "," << blue;
                EXPECT_NEAR(g * 255, green, 1e-3) << red << "," << green << "," << blue;
                EXPECT_NEAR(b * 255, blue, 1e-3) << red << "," << green << "," << blue;
            }
        }
    }
}

}  // namespace
