/*
 * Checks the change of a frame's bit depth, the building of a palette from a colour histogram, and
 * the error-diffusing ditherer. Conversions to 8 bits read the global DefaultColorLookup and
 * CurrentPalette, so tests either set up a scoped test palette or allocate the lookup themselves.
 * The ditherer is driven pixel by pixel: Init, then for each pixel BeginPixel, a choice of colour,
 * and Diffuse, with a new choice while Diffuse returns true. The last test takes that loop as the
 * reference for the forms that work on whole rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "foundation/math/Rect.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/filters/BestPalette.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/filters/ColorDitherer.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FilterTestSupport.h"

namespace {

using filtertest::Put32;

// Put32 takes blue, green, red and alpha, the order of the bytes in memory, so the colour 1, 2, 3
// reads back as 0x030201.
TEST(BitDepthFilter, PlainConversions)
{
    filtertest::CScopedTestPalette palette;
    CRect context;
    CFilterChangeBitDepth to24(false, 24);
    CFrame frame;
    frame.Create(2, 1, 32);
    Put32(frame, 0, 0, 1, 2, 3, 250);
    Put32(frame, 1, 0, 4, 5, 6, 249);
    // Apply reports success yet leaves the frame at 32 bits, because the alpha of 249 in the
    // second pixel counts as transparency that 24 bits would lose. The 250 in the first pixel does
    // not hold the conversion back, as the next call shows.
    EXPECT_TRUE(to24.Apply(frame, context));
    EXPECT_EQ(frame.GetBitDepth(), 32u);
    // Byte 7 is 1 x 4 + 3, the alpha of the second pixel.
    frame.GetPixels()[7] = 255;
    EXPECT_TRUE(to24.Apply(frame, context));
    EXPECT_EQ(frame.GetBitDepth(), 24u);
    EXPECT_EQ(frame.GetPixel(1, 0), 0x060504u);
    EXPECT_EQ(frame.GetPixel(0, 0), 0x030201u);

    CFilterChangeBitDepth to16(false, 16);
    CFrame white;
    white.Create(3, 1, 32);
    for (uint32_t x = 0; x < 3; ++x)
        Put32(white, x, 0, 255, 255, 255, 255);
    EXPECT_TRUE(to16.Apply(white, context));
    EXPECT_EQ(white.GetPixel(2, 0), 0xFFFFu);

    CFilterChangeBitDepth to8(false, 8);
    CFrame wide;
    wide.Create(1, 1, 16);
    // Low byte first this is 0x8410: red 16, green 32, blue 16. Widened to eight bits by repeating
    // the top bits, 16 becomes 128 + 4 = 132 and 32 becomes 128 + 2 = 130, the colour looked up
    // below.
    wide.GetPixels()[0] = 0x10;
    wide.GetPixels()[1] = 0x84;
    EXPECT_TRUE(to8.Apply(wide, context));
    EXPECT_EQ(wide.GetBitDepth(), 8u);
    EXPECT_EQ(wide.GetPixels()[0], DefaultColorLookup.FindNearestColor(132, 130, 132, 1, 255));

    CFilterChangeBitDepth to32(false, 32);
    // An 8-bit frame is not widened: the call succeeds and the depth stays as it was.
    EXPECT_TRUE(to32.Apply(wide, context));
    EXPECT_EQ(wide.GetBitDepth(), 8u);

    // A frame without pixels has nothing to convert, but still takes on the new format.
    CFrame empty;
    EXPECT_TRUE(to16.Apply(empty, context));
    EXPECT_EQ(empty.GetFormatFlags(), CFrame::kFormat16);
}

TEST(BitDepthFilter, DitheredConversionOfAGridColourIsExact)
{
    // Colours whose channels sit exactly on the 5/6-bit grid come out
    // unchanged and spread no error. The grid step is floor(c x 31) / 31 on
    // channels in 0..1, so only the ends of each channel are exact bytes.
    const struct {
        uint8_t red, green, blue;
    } cases[] = { { 0, 0, 0 }, { 255, 255, 255 }, { 255, 0, 255 }, { 0, 255, 0 } };
    for (const auto& c : cases) {
        CRect context;
        CFilterChangeBitDepth to16(true, 16);
        CFrame frame;
        frame.Create(8, 8, 32);
        // Several rows and columns are used so that an error spread from one pixel would show up
        // in its neighbours.
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                Put32(frame, x, y, c.blue, c.green, c.red, 255);
        EXPECT_TRUE(to16.Apply(frame, context));
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x)
                EXPECT_EQ(frame.GetPixel(int32_t(x), int32_t(y)), RGBTo565(c.red, c.green, c.blue))
                    << int(c.red) << "," << int(c.green) << "," << int(c.blue);
    }
}

// Without a lookup block every colour finds index 0: the frame a depth
// change to 8 bits leaves must be the one a lookup answering 0 for every
// colour gives through the search (and the dithering), to the last byte of
// the block, for each plain source depth and a width of one and of many.
TEST(BitDepthFilter, EightBitsWithoutALookupBlockAreAllIndexZero)
{
    const struct {
        uint32_t depth, width, height;
        bool dither;
    } cases[] = { { 16, 7, 5, false }, { 16, 7, 5, true }, { 24, 9, 4, false }, { 24, 9, 4, true },
                  { 24, 1, 6, true }, { 32, 5, 3, false }, { 32, 5, 3, true }, { 32, 2, 2, true } };
    // Frame 0 is converted without a lookup block, frame 1 with a block of 65536 zero bytes, one
    // for each 16-bit colour. Both start from the same bytes.
    for (const auto& c : cases) {
        CFrame frames[2];
        for (int i = 0; i < 2; ++i) {
            if (i == 0) {
                DefaultColorLookup.Allocate(CColorTable::NoTable);
            } else {
                DefaultColorLookup.Allocate(CColorTable::Inverse565);
                std::memset(DefaultColorLookup.GetData(), 0, 65536);
            }
            CFrame& frame = frames[i];
            frame.Create(c.width, c.height, c.depth);
            const size_t bytes = size_t(c.width) * c.height * (c.depth / 8);
            // The step 37 is odd, so bytes repeat after 256 at the earliest, and the largest frame
            // here has 108. At 32 bits the first alpha is 3 x 37 + 11 = 122, and the change to 8
            // bits must go ahead regardless.
            for (size_t b = 0; b < bytes; ++b)
                frame.GetPixels()[b] = uint8_t(b * 37 + 11);
            CRect context;
            CFilterChangeBitDepth to8(c.dither, 8);
            EXPECT_TRUE(to8.Apply(frame, context));
            EXPECT_EQ(frame.GetBitDepth(), 8u);
        }
        DefaultColorLookup.Allocate(CColorTable::NoTable);
        // The size is that of the source depth, not of the 8-bit result. For 9 x 4 at 24 bits, 108
        // bytes are compared although just 36 hold indices, so the bytes left behind them must
        // agree too. This relies on the filter keeping the block it was given.
        const size_t bytes = size_t(c.width) * c.height * (c.depth / 8);
        const std::vector<uint8_t> without(frames[0].GetPixels(), frames[0].GetPixels() + bytes);
        const std::vector<uint8_t> searched(frames[1].GetPixels(), frames[1].GetPixels() + bytes);
        EXPECT_EQ(without, searched) << c.depth << " bits, " << c.width << " wide, dither " << c.dither;
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x)
                EXPECT_EQ(frames[0].GetPixel(int32_t(x), int32_t(y)), 0u) << c.depth << " bits at " << x << "," << y;
    }
}

// One pixel count per cell, with six bits a channel: blue x 4096 + green x 64 + red.
std::vector<uint32_t> Histogram()
{
    return std::vector<uint32_t>(kBestPaletteCells, 0);
}

TEST(BestPalette, OneTwoAndManyColours)
{
    CColorTable table;
    uint32_t r = 0, g = 0, b = 0;

    std::vector<uint32_t> one = Histogram();
    // Blue 200 >> 2 is 50 and green 100 >> 2 is 25, so the cell is 50 x 4096 + 25 x 64 = 206400.
    // Both values are multiples of 4 and come back exactly.
    one[(200 >> 2) * 4096 + (100 >> 2) * 64 + 0] = 37;
    // Entries 1 to 254 are for the histogram's colours. Those left over are black, and entry 255
    // is white.
    EXPECT_EQ(BuildBestPalette(table, one.data(), 1, 254), 0);
    table.GetRGB(1, r, g, b);
    EXPECT_EQ(b, 200u);
    EXPECT_EQ(g, 100u);
    EXPECT_EQ(r, 0u);
    table.GetRGB(2, r, g, b);
    EXPECT_EQ(r + g + b, 0u);
    table.GetRGB(255, r, g, b);
    EXPECT_EQ(r + g + b, 765u);

    std::vector<uint32_t> white = Histogram();
    white[kBestPaletteCells - 1] = 5;
    BuildBestPalette(table, white.data(), 1, 254);
    table.GetRGB(1, r, g, b);
    // The last cell has 63 in each channel, and 63 x 4 is 252: a cell stands for its lowest value,
    // not for 255.
    EXPECT_EQ(r, 252u);

    std::vector<uint32_t> two = Histogram();
    two[0] = 10;
    two[1] = 10; // neighbouring cells: still two entries
    uint8_t colours[3 * 254] = {};
    uint32_t made = 0;
    // Each colour is three bytes with red last, so colours[2] and colours[5] are the reds of the
    // first two entries. Cells 0 and 1 differ by one step of red, which is 4.
    EXPECT_EQ(QuantizeHistogram(two.data(), 254, colours, made), 0);
    EXPECT_EQ(made, 2u);
    EXPECT_EQ(colours[2], 0);
    EXPECT_EQ(colours[5], 4);

    // Fewer occupied cells than colours: one entry per cell, the rest black.
    std::vector<uint32_t> few = Histogram();
    // The largest product, 39 x 6007 = 234273, is below 64 x 64 x 64, so the 40 cells are
    // distinct.
    for (uint32_t i = 0; i < 40; ++i)
        few[i * 6007 % kBestPaletteCells] = 1 + i;
    EXPECT_EQ(QuantizeHistogram(few.data(), 254, colours, made), 0);
    EXPECT_EQ(made, 40u);

    // More cells than colours: exactly 254.
    std::vector<uint32_t> many = Histogram();
    // Just the last product wraps: 299 x 877 = 262223 becomes 79, which is no multiple of 877. So
    // 300 different cells are occupied, more than the 254 colours allowed.
    for (uint32_t i = 0; i < 300; ++i)
        many[i * 877 % kBestPaletteCells] = 1 + i % 7;
    EXPECT_EQ(QuantizeHistogram(many.data(), 254, colours, made), 0);
    EXPECT_EQ(made, 254u);
    BuildBestPalette(table, many.data(), 1, 254);
    table.GetRGB(255, r, g, b);
    EXPECT_EQ(r + g + b, 765u);

    // Bright pixels by the million: 64-bit sums keep the mean right.
    std::vector<uint32_t> bright = Histogram();
    bright[kBestPaletteCells - 1] = 3000000;
    // The neighbour one step lower in red, so the two reds expected are 62 x 4 = 248 and 63 x 4 =
    // 252.
    bright[kBestPaletteCells - 2] = 3000000;
    EXPECT_EQ(QuantizeHistogram(bright.data(), 254, colours, made), 0);
    EXPECT_EQ(made, 2u);
    EXPECT_EQ(colours[2], 248);
    EXPECT_EQ(colours[5], 252);
}

TEST(ColorDitherer, ErrorGoesToTheFourNeighbours)
{
    // Width 3; pixel 0 chooses 0.5 above its target: every neighbour that
    // exists gets its share (read back through the next pixels' targets).
    CColorDitherer d;
    d.Init(3, 100.0f, nullptr, nullptr);
    float r = 0.25f, g = 0.25f, b = 0.25f;
    d.BeginPixel(r, g, b);
    float cr = 0.25f + 0.16f, cg = 0.25f, cb = 0.25f;
    EXPECT_FALSE(d.Diffuse(cr, cg, cb));
    float targets[6];
    // These six pixels are the rest of row 0, then row 1, then the start of row 2. Each is given
    // its own target as the choice, which adds no new error, so the targets show what the first
    // pixel alone spread.
    for (float& t : targets) {
        float pr = 0.5f, pg = 0.5f, pb = 0.5f;
        d.BeginPixel(pr, pg, pb);
        t = pr;
        EXPECT_FALSE(d.Diffuse(pr, pg, pb));
    }
    // One sixteenth of the error, 0.01. The choice was above its target, so neighbours are
    // lowered: the right one by 7 parts to 0.43, the one below by 5 to 0.45, the one below and
    // right by 1 to 0.49.
    const float e = 0.16f * 0.0625f;
    EXPECT_FLOAT_EQ(targets[0], 0.5f - 7 * e); // right
    EXPECT_FLOAT_EQ(targets[1], 0.5f);
    EXPECT_FLOAT_EQ(targets[2], 0.5f - 5 * e); // below (first column: no below-left)
    EXPECT_FLOAT_EQ(targets[3], 0.5f - 1 * e); // below-right

    // The strength limit: a choice too far from the true colour is
    // retried once from the true colour.
    CColorDitherer limited;
    limited.Init(4, 0.5f, nullptr, nullptr);
    float lr = 0.2f, lg = 0.2f, lb = 0.2f;
    limited.BeginPixel(lr, lg, lb);
    float fr = 1.0f, fg = 1.0f, fb = 1.0f;
    // The choice is 0.8 away in each channel against a limit of 0.5. Diffuse then writes the true
    // colour back into its arguments and asks for another choice.
    EXPECT_TRUE(limited.Diffuse(fr, fg, fb));
    EXPECT_FLOAT_EQ(fr, 0.2f);
    // The same far choice again must now be accepted, which is what ends the caller's loop.
    fr = fg = fb = 1.0f;
    EXPECT_FALSE(limited.Diffuse(fr, fg, fb)); // at most once per pixel
}

// Saves the picture as a binary PPM, three bytes a pixel with red first, for looking at by eye.
// With the environment variable unset, or a file that cannot be opened, it returns quietly, so the
// test does not depend on it.
void WriteGradientPng(const std::vector<uint8_t>& rgb, uint32_t width, uint32_t height, const char* name)
{
    const char* folder = std::getenv("DROVA_TEST_PICTURES");
    if (!folder)
        return;
    const std::string path = std::string(folder) + "/" + name + ".ppm";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%u %u\n255\n", width, height);
    std::fwrite(rgb.data(), 1, rgb.size(), file);
    std::fclose(file);
}

TEST(ColorDitherer, DitheringHalvesTheColumnErrorOfAGradient)
{
    // Comes first because the results are read back through Expand5Table and Expand6Table.
    BuildChannelTables();
    const uint32_t width = 256, height = 16;
    double errors[2] = {0.0, 0.0};
    for (int dither = 0; dither < 2; ++dither) {
        CFrame frame;
        frame.Create(width, height, 32);
        // Each column is one grey equal to its x, repeated over 16 rows. Without dithering the
        // rows of a column are alike; with it they vary, and their mean can fall between two of
        // the 32 levels of a 5-bit channel.
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                Put32(frame, x, y, uint8_t(x), uint8_t(x), uint8_t(x), 255);
        CFilterChangeBitDepth to16(dither != 0, 16);
        CRect context;
        to16.Apply(frame, context);
        std::vector<uint8_t> rgb;
        double total = 0.0;
        for (uint32_t x = 0; x < width; ++x) {
            double mean = 0.0;
            for (uint32_t y = 0; y < height; ++y) {
                const uint32_t v = frame.GetPixel(int32_t(x), int32_t(y));
                mean += Expand5Table[(v >> 11) & 31];
            }
            // The distance between the mean red of the column and the grey that was put in, so
            // opposite errors within a column cancel but errors of different columns do not.
            total += std::fabs(mean / height - double(x));
        }
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const uint32_t v = frame.GetPixel(int32_t(x), int32_t(y));
                rgb.push_back(Expand5Table[(v >> 11) & 31]);
                rgb.push_back(Expand6Table[(v >> 5) & 63]);
                rgb.push_back(Expand5Table[v & 31]);
            }
        WriteGradientPng(rgb, width, height, dither ? "gradient_dithered" : "gradient_plain");
        errors[dither] = total / width;
    }
    std::printf("mean column error of red: undithered %.3f, dithered %.3f\n", errors[0], errors[1]);
    EXPECT_LE(errors[1], errors[0] / 2);
}

TEST(ColorDitherer, FlatPaletteColourStaysExact)
{
    filtertest::CScopedTestPalette palette;
    CFrame frame;
    frame.Create(5, 5, 32);
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            Put32(frame, x, y, 102, 51, 204, 77);
    // The frame stays at 32 bits: the colours are replaced by palette colours and the alpha of 77,
    // 0x4D, is kept. The expected value holds just if the test palette contains red 204, green 51,
    // blue 102 exactly, leaving no error to spread.
    DitherFrameToPalette(frame);
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            EXPECT_EQ(frame.GetPixel(int32_t(x), int32_t(y)), 0x4DCC3366u);
}

// The palette index and its colour that the row forms choose for a target.
uint8_t ChoosePaletteColour(float& red, float& green, float& blue)
{
    // With a block the search starts at index 1; without one the answer is index 0, as in the
    // depth change above.
    const uint8_t index = DefaultColorLookup.HasBlock()
        ? DefaultColorLookup.FindNearestColor(DitherChannelToByte(red), DitherChannelToByte(green),
                                              DitherChannelToByte(blue), 1, 255)
        : 0;
    // The arguments are overwritten with the colour of the chosen entry, because Diffuse measures
    // the error from what will really be shown.
    uint32_t r = 0, g = 0, b = 0;
    CurrentPalette.GetRGB(index, r, g, b);
    red = float(r) / 255.0f;
    green = float(g) / 255.0f;
    blue = float(b) / 255.0f;
    return index;
}

// Rounds each channel down to its 5- or 6-bit step. For 0.5, red becomes 15 / 31, about 0.484, and
// green 31 / 63, about 0.492.
void ChooseGridColour(float& red, float& green, float& blue)
{
    red = std::floor(red * 31.0f) / 31.0f;
    green = std::floor(green * 63.0f) / 63.0f;
    blue = std::floor(blue * 31.0f) / 31.0f;
}

TEST(ColorDitherer, RowFormsMatchThePixelByPixelForm)
{
    // The row forms keep the error of a row in locals; BeginPixel and
    // Diffuse spread every share through the ring at once. Whatever the
    // width, the call sizes and the source of the colours, both must pick
    // the same colours.
    for (const bool withPalette : {true, false}) {
        // Held by pointer so that the palette exists in one round of the outer loop and not in the
        // other, which also covers the choice made without a lookup block.
        std::unique_ptr<filtertest::CScopedTestPalette> palette;
        if (withPalette)
            palette = std::make_unique<filtertest::CScopedTestPalette>();
        // Width 1 leaves a pixel with no neighbour to the right or diagonally below, and the small
        // widths keep both edges close together.
        for (const uint32_t width : {1u, 2u, 3u, 4u, 7u, 33u}) {
            for (const bool toGrid : {false, true}) {
                SCOPED_TRACE(testing::Message() << "palette " << withPalette << " width " << width << " grid " << toGrid);
                const uint32_t height = 4;
                // The low limit of 0.5 lets a palette choice be refused and retried, so the row
                // forms have to reproduce the retry as well.
                const float strength = toGrid ? 100.8f : 0.5f;
                const CColorTable* tablePalette = toGrid ? nullptr : &CurrentPalette;
                const CColorTable* tableLookup = toGrid ? nullptr : &DefaultColorLookup;
                const size_t count = size_t(width) * height;
                std::vector<uint8_t> pixels(count * 4);
                // A fixed seed for each width makes a failure repeatable. The bytes are taken from
                // bit 16 upward because the low bits of such a generator repeat after a short
                // period.
                uint32_t seed = 12345u + width;
                for (uint8_t& byte : pixels) {
                    seed = seed * 1103515245u + 12345u;
                    byte = uint8_t(seed >> 16);
                }
                std::vector<float> colours(count * 3);
                // The pixels hold blue, green, red, alpha while the ditherer's colours run red,
                // green, blue, hence the offsets 2, 1, 0.
                for (size_t i = 0; i < count; ++i) {
                    colours[3 * i] = uint32_t(pixels[4 * i + 2]) / 255.0f;
                    colours[3 * i + 1] = uint32_t(pixels[4 * i + 1]) / 255.0f;
                    colours[3 * i + 2] = uint32_t(pixels[4 * i]) / 255.0f;
                }

                // One result byte per pixel for indices, three for grid channels.
                const size_t resultBytes = toGrid ? 3 : 1;
                std::vector<uint8_t> expected(count * resultBytes);
                CColorDitherer single;
                single.Init(width, strength, tablePalette, tableLookup);
                for (size_t i = 0; i < count; ++i) {
                    float red = colours[3 * i], green = colours[3 * i + 1], blue = colours[3 * i + 2];
                    single.BeginPixel(red, green, blue);
                    uint8_t index = 0;
                    // A retry overwrites the result of the first choice, so what stays in expected
                    // is the choice that Diffuse accepted.
                    do {
                        if (toGrid)
                            ChooseGridColour(red, green, blue);
                        else
                            index = ChoosePaletteColour(red, green, blue);
                        if (toGrid) {
                            expected[3 * i] = DitherChannelToByte(red);
                            expected[3 * i + 1] = DitherChannelToByte(green);
                            expected[3 * i + 2] = DitherChannelToByte(blue);
                        } else {
                            expected[i] = index;
                        }
                    } while (single.Diffuse(red, green, blue));
                }

                // Whole rows, uneven pieces, and rows of frame pixels at 32
                // and at 24 bits.
                std::vector<uint8_t> byRows(count * resultBytes), byPieces(count * resultBytes);
                std::vector<uint8_t> inPlace = pixels;
                std::vector<uint8_t> packed(count * 3);
                for (size_t i = 0; i < count; ++i)
                    std::copy_n(&pixels[4 * i], 3, &packed[3 * i]);
                // Each form has its own ditherer, since the error carried from pixel to pixel
                // lives inside it. The equal Init calls give them the same start.
                CColorDitherer rows, pieces, frameRows, packedRows;
                rows.Init(width, strength, tablePalette, tableLookup);
                pieces.Init(width, strength, tablePalette, tableLookup);
                frameRows.Init(width, strength, tablePalette, tableLookup);
                packedRows.Init(width, strength, tablePalette, tableLookup);
                // Feeds n pixels starting at pixel first. The ditherer keeps its place between
                // calls, so the calls must follow one another without gaps.
                auto run = [&](CColorDitherer& ditherer, size_t first, size_t n, std::vector<uint8_t>& out) {
                    if (toGrid)
                        ditherer.DitherRowTo565Grid(&colours[3 * first], uint32_t(n), &out[3 * first]);
                    else
                        ditherer.DitherRowToPalette(&colours[3 * first], uint32_t(n), &out[first]);
                };
                std::vector<uint8_t> gridChannels(count * 3), packedGridChannels(count * 3);
                // Rows go from top to bottom, as each one takes up the error left by the row
                // above.
                for (uint32_t y = 0; y < height; ++y) {
                    const size_t first = size_t(y) * width;
                    run(rows, first, width, byRows);
                    if (toGrid) {
                        frameRows.DitherPixelRowTo565Grid(&inPlace[4 * first], 4, width, &gridChannels[3 * first]);
                        packedRows.DitherPixelRowTo565Grid(&packed[3 * first], 3, width, &packedGridChannels[3 * first]);
                    } else {
                        // The indices are written over the pixels being read. Index i goes to byte
                        // i while pixel i starts at byte 4i, so writing does not run ahead of
                        // reading; the packed form has the same property with 3i.
                        frameRows.DitherPixelRowToPalette(&inPlace[4 * first], 4, width, &inPlace[first]);
                        packedRows.DitherPixelRowToPalette(&packed[3 * first], 3, width, &packed[first]);
                    }
                }
                // Pieces of 1, 2, 3, 4, 5, 1 and so on pixels, the last one cut to what is left.
                // At width 4 the third piece covers pixels 3 to 5 and so crosses the end of the
                // first row.
                for (size_t first = 0, n = 1; first < count; first += n, n = n % 5 + 1)
                    run(pieces, first, std::min(n, count - first), byPieces);
                EXPECT_EQ(byRows, expected);
                EXPECT_EQ(byPieces, expected);
                if (toGrid) {
                    EXPECT_EQ(gridChannels, expected);
                    EXPECT_EQ(packedGridChannels, expected);
                } else {
                    // Just the first count bytes are indices; behind them are remains of the
                    // original pixels.
                    EXPECT_EQ(std::vector<uint8_t>(inPlace.begin(), inPlace.begin() + count), expected);
                    EXPECT_EQ(std::vector<uint8_t>(packed.begin(), packed.begin() + count), expected);
                }
            }
        }
    }
}

} // namespace
