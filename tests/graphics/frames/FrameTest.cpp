/*
 * Checks a frame's pixel storage, drawing, blitting, content search, run-length reading, palette
 * and copying, and a renderable object's hit test. Most tests build a small frame, draw into it
 * and compare the result with pixels worked out separately, often from a byte snapshot taken
 * beforehand. Drawing and pixel access use frame coordinates, which start at the frame's offset,
 * while content bounds count from the first stored pixel. Run-length tests assemble their blocks
 * and row tables by hand and give them to the frame, base pixels first and extra layers after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/PaletteHolder.h"
#include "graphics/frames/filters/RunLengthEncoder.h"
#include "graphics/frames/RenderableObject.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"

namespace {

// Fills every byte with a pattern that differs from byte to byte.
void FillPattern(CFrame& frame)
{
    // The pitch counts pixels, not bytes, so it has to be multiplied by the pixel size.
    const size_t bytes = size_t(frame.GetRowPitch()) * frame.GetHeight() * frame.GetBytesPerPixel();
    // Because 37 is odd, the values repeat only after 256 bytes: 11, 48, 85 and so on. A byte
    // written one place off therefore shows up.
    for (size_t i = 0; i < bytes; ++i)
        frame.GetPixels()[i] = uint8_t(i * 37 + 11);
}

// Copies the whole pixel block, so later drawing does not alter the result. The frame must be
// uncompressed, since the size is worked out from pitch, height and depth.
std::vector<uint8_t> Snapshot(const CFrame& frame)
{
    const size_t bytes = size_t(frame.GetRowPitch()) * frame.GetHeight() * frame.GetBytesPerPixel();
    return std::vector<uint8_t>(frame.GetPixels(), frame.GetPixels() + bytes);
}

TEST(Frame, CreateKeepsTheInvariants)
{
    CFrame frame;
    // Even a frame without pixels has a row table of two zero entries, so reading the start of row
    // 0 and its end needs no special case.
    EXPECT_EQ(frame.GetRowOffsets()[0], 0u);
    EXPECT_EQ(frame.GetRowOffsets()[1], 0u);
    EXPECT_EQ(frame.GetPixels(), nullptr);

    frame.Create(1, 1, 32);
    EXPECT_EQ(frame.GetRowOffsets()[0], 0u);
    // The table has one entry more than there are rows: the last one is the end of the block, here
    // 1 pixel.
    EXPECT_EQ(frame.GetRowOffsets()[1], 1u);
    EXPECT_EQ(frame.GetRowPitch(), 1u);
    EXPECT_EQ(frame.GetWidthLog2(), 0);
    EXPECT_EQ(frame.GetHeightLog2(), 0);
    EXPECT_EQ(frame.GetFormatFlags(), CFrameInterface::kFormat32);

    frame.Create(40, 17, 16);
    // A marker in the old contents. It shows below whether the second Create kept the block or
    // cleared it.
    frame.SetPixel(3, 4, CColor(255, 0, 0, 255));
    uint8_t* block = frame.GetPixels();
    frame.SetOffset(-3, -4);
    frame.Create(40, 17, 16); // same size and depth: block and contents stay
    EXPECT_EQ(frame.GetPixels(), block);
    EXPECT_EQ(frame.GetPixel(3, 4), 0xF800u);
    // The logarithms are rounded down: 40 lies between 32 and 64 and gives 5, 17 lies between 16
    // and 32 and gives 4.
    EXPECT_EQ(frame.GetWidthLog2(), 5);
    EXPECT_EQ(frame.GetHeightLog2(), 4);
    EXPECT_EQ(frame.GetRowOffsets()[16], 16u * 40u);
    // The usage is the object itself plus 1360 bytes of pixels; the row table is not counted.
    EXPECT_EQ(frame.GetMemoryUsage(), CFrame::SGetClassInfo()->GetInstanceSize() + 40u * 17u * 2u);

    frame.Create(4, 4, 12); // no such depth: no pixels, no format
    EXPECT_EQ(frame.GetPixels(), nullptr);
    EXPECT_EQ(frame.GetBitDepth(), 0u);
}

TEST(Frame, FillRect32FollowsTheAlphaSteps)
{
    CFrame frame;
    frame.Create(64, 64, 32);
    FillPattern(frame);
    const std::vector<uint8_t> before = Snapshot(frame);
    CRect all;
    frame.GetRect(all);

    frame.FillRect(all, CColor(10, 200, 30, 7));
    EXPECT_EQ(Snapshot(frame), before) << "alpha below 8 draws nothing";

    // Alpha 128 blends at 64/128, a half, and rounds down for negative differences too. Byte 0
    // goes from 11 towards 30 by floor(9.5) = 9 and becomes 20; byte 2 goes from 85 towards 10 by
    // floor(-37.5) = -38 and becomes 47. The alpha byte is blended like the colours.
    frame.FillRect(all, CColor(10, 200, 30, 128));
    const uint8_t source[4] = {30, 200, 10, 128}; // blue, green, red, alpha
    const std::vector<uint8_t> after = Snapshot(frame);
    for (size_t i = 0; i < after.size(); ++i) {
        const int32_t d = before[i];
        const int32_t expected = d + int32_t(std::floor((source[i % 4] - d) * 64 / 128.0));
        ASSERT_EQ(after[i], expected) << "byte " << i;
    }

    // From here on the colour replaces what was there, even though 248 is short of 255. The stored
    // pixel keeps 0xF8 as its alpha.
    frame.FillRect(all, CColor(10, 200, 30, 248));
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            ASSERT_EQ(frame.GetPixel(x, y), 0xF80AC81Eu);
}

TEST(Frame, FillRectClipsAndNormalises)
{
    CFrame frame;
    frame.Create(16, 8, 32);
    frame.SetOffset(-4, -2);
    // The frame covers x -4 to 11 and y -2 to 5. Once the corners are swapped the rectangle runs
    // from -10,-9 to 20,3 with the far edges excluded, so clipping leaves full rows from -2 to 2.
    frame.FillRectangle(20, 3, -10, -9, CColor(1, 2, 3, 255)); // reversed corners
    for (int32_t y = -2; y < 6; ++y)
        for (int32_t x = -4; x < 12; ++x)
            EXPECT_EQ(frame.GetPixel(x, y), y < 3 ? 0xFF010203u : 0u) << x << "," << y;
}

// Narrow opaque fills (borders, glyphs) are written with overlapping wide
// stores: every width and phase must set its pixels and not one byte beside
// them, at the row ends as well as inside a row.
TEST(Frame, OpaqueFill32SetsExactlyItsPixels)
{
    const uint32_t colour = 0xFF102030u;
    // Widths 1 to 19 at five starting columns cover fills narrower than, equal to and wider than a
    // wide store, in changing alignment.
    for (int32_t width = 1; width <= 19; ++width) {
        for (int32_t left = 0; left < 5; ++left) {
            CFrame frame;
            frame.Create(30, 6, 32);
            // The pattern goes under the fill so that a stray store beside the rectangle changes a
            // byte that is checked.
            FillPattern(frame);
            const std::vector<uint8_t> before = Snapshot(frame);
            CRect rect;
            rect.Set(left, 1, left + width, 5);
            frame.FillRect(rect, CColor(0x10, 0x20, 0x30, 255));
            const std::vector<uint8_t> after = Snapshot(frame);
            const size_t pitchBytes = size_t(frame.GetRowPitch()) * 4;
            for (size_t i = 0; i < after.size(); ++i) {
                const int32_t y = int32_t(i / pitchBytes);
                const int32_t x = int32_t((i % pitchBytes) / 4);
                const bool inside = y >= 1 && y < 5 && x >= left && x < left + width;
                // Pixels lie in memory as blue, green, red, alpha, so byte 0 of a pixel is the low
                // byte 0x30 and byte 3 is the alpha 0xFF.
                const uint8_t expected = inside ? uint8_t(colour >> (8 * (i % 4))) : before[i];
                ASSERT_EQ(after[i], expected) << "width " << width << " left " << left << " byte " << i;
            }
        }
    }
}

TEST(Frame, FillRect16MatchesTheSpanBlend)
{
    CFrame frame;
    frame.Create(64, 64, 16);
    FillPattern(frame);
    // The expected picture starts from the same pattern and is blended row by row with the span
    // function itself: 45 pixels from column 5, at a pitch of 64.
    std::vector<uint8_t> expected = Snapshot(frame);
    const CColor color(250, 120, 40, 100);
    CRect rect;
    rect.Set(5, 7, 50, 60);
    frame.FillRect(rect, color);
    for (int32_t y = 7; y < 60; ++y)
        ChooseBlendSpan565WithColor()(reinterpret_cast<uint16_t*>(expected.data()) + y * 64 + 5, color.GetPixel16(),
                                      100, 45);
    EXPECT_EQ(Snapshot(frame), expected);

    // At full alpha the earlier blend no longer shows: the pixel is exactly the colour's 16-bit
    // value.
    frame.FillRect(rect, CColor(250, 120, 40, 255));
    EXPECT_EQ(frame.GetPixel(5, 7), CColor(250, 120, 40, 255).GetPixel16());
}

// An independent Bresenham: the minor offset of step i in closed form,
// ceil((i x minor - major / 2) / major), never negative.
std::set<std::pair<int32_t, int32_t>> ExpectedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    std::set<std::pair<int32_t, int32_t>> pixels;
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int32_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const bool yMajor = dy > dx;
    const int32_t major = yMajor ? dy : dx, minor = yMajor ? dx : dy;
    for (int32_t i = 0; i <= major; ++i) {
        const int32_t n = i * minor - major / 2;
        const int32_t k = n <= 0 ? 0 : (n + major - 1) / major;
        pixels.insert(yMajor ? std::make_pair(x1 + sx * k, y1 + sy * i) : std::make_pair(x1 + sx * i, y1 + sy * k));
    }
    return pixels;
}

TEST(Frame, DrawLineSetsTheBresenhamPixelsAtEveryDepth)
{
    // Two slopes are mirrored through all eight octants, followed by diagonals, lines along one
    // axis, a single point and two very short lines.
    const int32_t ends[][2] = {{20, 7}, {7, 20}, {-7, 20}, {-20, 7}, {-20, -7}, {-7, -20}, {7, -20}, {20, -7},
                               {13, 13}, {-13, 13}, {0, 19}, {-19, 0}, {0, 0}, {3, 1}, {1, -3}};
    for (uint32_t depth : {8u, 16u, 24u, 32u}) {
        for (const auto& end : ends) {
            CFrame frame;
            frame.Create(64, 64, depth);
            // The frame now covers x -10 to 53 and y -5 to 58. The lines reach at most 20 pixels
            // from 22,27, so none of them is clipped here.
            frame.SetOffset(-10, -5); // drawn in frame coordinates
            CColor color(200, 100, 50, 255);
            // At 8 bits the stored pixel is a palette index. It is given directly and is not 0,
            // because 0 is what the comparison below takes for an untouched pixel.
            if (depth == 8)
                color.SetPaletteIndex(7);
            const int32_t x1 = 22, y1 = 27, x2 = x1 + end[0], y2 = y1 + end[1];
            frame.DrawLine(x1, y1, x2, y2, color);
            const auto expected = ExpectedLine(x1, y1, x2, y2);
            for (int32_t y = -5; y < 59; ++y)
                for (int32_t x = -10; x < 54; ++x)
                    ASSERT_EQ(frame.GetPixel(x, y) != 0, expected.count({x, y}) != 0)
                        << "depth " << depth << " end " << end[0] << "," << end[1] << " at " << x << "," << y;
        }
    }
}

TEST(Frame, DrawLineIsClippedToTheFrame)
{
    CFrame frame;
    frame.Create(10, 10, 32);
    // Both ends lie outside, yet the part in between must still be drawn in rows 0 to 9.
    frame.DrawLine(3, -5, 3, 50, CColor(255, 255, 255, 255));
    for (int32_t y = 0; y < 10; ++y)
        EXPECT_NE(frame.GetPixel(3, y), 0u);
    frame.Clear();
    // Every point of this line is above the frame, so nothing may be drawn, and in particular
    // nothing may be pulled onto row 0.
    frame.DrawLine(0, -3, 9, -1, CColor(255, 255, 255, 255));
    EXPECT_FALSE(frame.HasVisiblePixels());
}

TEST(Frame, BlitAtLandsTheHotSpotOnTheTarget)
{
    CFrame source;
    source.Create(16, 16, 32);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            source.SetPixel(x, y, CColor(uint32_t(x), uint32_t(y), 77, 255));
    // The hot spot is the pixel at frame position 0,0, here column 8, row 8 of the source.
    source.SetOffset(-8, -8);

    CFrame target;
    target.Create(32, 32, 32);
    // Source columns and rows 8 to 15 land on 0 to 7 of the target; the rest falls off the top
    // left, and 8,8 stays empty.
    ASSERT_TRUE(target.BlitAt(&source, 0, 0, &CBlitNormal::GetInstance()));
    EXPECT_EQ(target.GetPixel(0, 0), CColor(8, 8, 77, 255).GetPixel32());   // the hot spot
    EXPECT_EQ(target.GetPixel(7, 7), CColor(15, 15, 77, 255).GetPixel32());
    EXPECT_EQ(target.GetPixel(8, 8), 0u);

    // With the target's own hot spot inside, the source's lands on it.
    CFrame centred;
    centred.Create(32, 32, 32);
    centred.SetOffset(-16, -16);
    // This target covers -16 to 15 both ways, so the whole source fits: it occupies -8 to 7, and
    // its first pixel lands on -8,-8.
    ASSERT_TRUE(centred.BlitAt(&source, 0, 0, &CBlitNormal::GetInstance()));
    EXPECT_EQ(centred.GetPixel(0, 0), CColor(8, 8, 77, 255).GetPixel32());
    EXPECT_EQ(centred.GetPixel(-8, -8), CColor(0, 0, 77, 255).GetPixel32());
    // The source would span x 92 to 107, beyond the right edge, and a blit with nothing left after
    // clipping returns false.
    EXPECT_FALSE(centred.BlitAt(&source, 100, 0, &CBlitNormal::GetInstance()));

    // A position from data far off the 32-bit plane draws nothing and does
    // not overflow.
    EXPECT_FALSE(centred.BlitAt(&source, INT32_MAX - 5, 0, &CBlitNormal::GetInstance()));
    EXPECT_FALSE(centred.BlitAtClipped(&source, 0, INT32_MIN, CRect { -16, -16, 16, 16 }, &CBlitNormal::GetInstance()));
}

TEST(Frame, BlitClipsAnOversizeSourceRectangle)
{
    // A source rectangle beyond the source would read past its pixels.
    CFrame source;
    source.Create(4, 4, 32);
    source.FillWithColor(CColor(9, 9, 9, 255));
    CFrame target;
    target.Create(16, 16, 32);
    CRect sourceRect, destRect;
    // Only 0 to 4 of the source rectangle exists. Cutting 2 from its left and top must move the
    // destination by 2 as well, so the 4 x 4 pixels land on 2 to 6.
    sourceRect.Set(-2, -2, 10, 10);
    destRect.Set(0, 0, 12, 12);
    ASSERT_TRUE(target.Blit(&source, &sourceRect, &destRect, &CBlitNormal::GetInstance()));
    CRect bounds;
    EXPECT_TRUE(target.FindContentBounds(bounds));
    EXPECT_EQ(bounds.left, 2);
    EXPECT_EQ(bounds.top, 2);
    EXPECT_EQ(bounds.right, 6);
    EXPECT_EQ(bounds.bottom, 6);
}

TEST(Frame, FindContentBounds)
{
    CFrame frame;
    frame.Create(10, 10, 32);
    frame.SetOffset(-5, -5);
    CRect bounds;
    EXPECT_FALSE(frame.FindContentBounds(bounds));
    // A failed search still writes the rectangle: its right and bottom come out as 0.
    EXPECT_EQ(bounds.right, 0);
    EXPECT_EQ(bounds.bottom, 0);

    // Alpha 7 does not count as content while alpha 8 does, even for black. Only the second pixel
    // may therefore set the bounds.
    frame.SetPixel(-5 + 8, -5 + 8, CColor(255, 255, 255, 7)); // below the visible alpha
    frame.SetPixel(-5 + 3, -5 + 4, CColor(0, 0, 0, 8));
    ASSERT_TRUE(frame.FindContentBounds(bounds));
    // The bounds count from the first stored pixel, not in frame coordinates: the pixel at -2,-1
    // is reported as 3,4. Right and bottom are one past the last content.
    EXPECT_EQ(bounds.left, 3);
    EXPECT_EQ(bounds.top, 4);
    EXPECT_EQ(bounds.right, 4);
    EXPECT_EQ(bounds.bottom, 5);

    CFrame grey;
    grey.Create(6, 6, 16);
    // Blue 8 becomes 1 in five bits, the smallest pixel value that is not 0. Without alpha, being
    // non-zero is what makes a pixel content.
    grey.SetPixel(1, 2, CColor(0, 0, 8, 255));
    grey.SetPixel(4, 3, CColor(0, 0, 8, 255));
    ASSERT_TRUE(grey.FindContentBounds(bounds));
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.top, 2);
    EXPECT_EQ(bounds.right, 5);
    EXPECT_EQ(bounds.bottom, 4);
}

TEST(Frame, FindContentBoundsSeesEveryByteOfAPixelAtEachDepth)
{
    // Pixels whose only non-zero byte is their last (the alpha at 32 bits),
    // one in the last column and one in the first column of a later row: a
    // scan that reads too few bytes, stops a column short or keeps only the
    // first row's extent gets a smaller rectangle.
    for (uint32_t depth : {8u, 16u, 24u, 32u}) {
        SCOPED_TRACE(depth);
        CFrame frame;
        frame.Create(7, 5, depth);
        uint8_t* pixels = frame.GetPixels();
        const uint32_t bytes = depth / 8;
        std::memset(pixels, 0, 7 * 5 * bytes);
        // This is the last byte of column 6 in row 1, and the next line sets the last byte of
        // column 0 in row 3. Together they must give columns 0 to 7 and rows 1 to 4.
        pixels[(1 * 7 + 6) * bytes + bytes - 1] = 200;
        pixels[(3 * 7 + 0) * bytes + bytes - 1] = 200;
        CRect bounds;
        ASSERT_TRUE(frame.FindContentBounds(bounds));
        EXPECT_EQ(bounds.left, 0);
        EXPECT_EQ(bounds.top, 1);
        EXPECT_EQ(bounds.right, 7);
        EXPECT_EQ(bounds.bottom, 4);
        // The bottom on its own has the same meaning as in the rectangle: one past the last row
        // with content.
        EXPECT_EQ(frame.FindContentBottom(), 4);
    }
}

TEST(Frame, FindContentBoundsAndBottomMatchAPixelByPixelLookOverScatteredInk)
{
    // Sparse ink in every arrangement a skipping scan can miss: a middle
    // row reaching past the known columns, a bottom row whose only ink lies
    // inside them, lone pixels in a corner, ink just after a run of empty
    // words. Compared with a plain look at every pixel, over a fixed series
    // of frames at every depth.
    std::mt19937 random(1234);
    const uint32_t depths[] = {8, 16, 24, 32};
    for (int trial = 0; trial < 800; ++trial) {
        SCOPED_TRACE(trial);
        const uint32_t depth = depths[trial % 4];
        const uint32_t bytes = depth / 8;
        const uint32_t width = 1 + random() % 40;
        const uint32_t height = 1 + random() % 12;
        CFrame frame;
        frame.Create(width, height, depth);
        uint8_t* pixels = frame.GetPixels();
        std::memset(pixels, 0, size_t(width) * height * bytes);
        // Between 0 and 5 bytes are written, and a later one may hit an earlier one. Some frames
        // stay empty and exercise the failing search.
        const uint32_t inked = random() % 6;
        for (uint32_t i = 0; i < inked; ++i) {
            const size_t pixel = size_t(random() % height) * width + random() % width;
            // At 32 bits the alpha alone decides, so the ink goes there; at other depths any byte
            // of the pixel may carry it.
            const uint32_t byte = depth == 32 ? 3 : random() % bytes;
            // Values 0 to 15 include 0, which is no ink at all, and fall on both sides of the
            // visible alpha 8.
            pixels[pixel * bytes + byte] = uint8_t(random() % 16);
        }
        // The plain definition of content, which the frame's own scan has to match: alpha of at
        // least 8 at 32 bits, any non-zero byte otherwise.
        const auto shows = [&](size_t pixel) {
            if (depth == 32)
                return pixels[pixel * 4 + 3] >= 8;
            for (uint32_t b = 0; b < bytes; ++b)
                if (pixels[pixel * bytes + b] != 0)
                    return true;
            return false;
        };
        // Starting inside out, with left and top at the far edges and right and bottom at 0, lets
        // the first visible pixel set all four sides. A bottom still at 0 then means that nothing
        // was found.
        CRect expected { int32_t(width), int32_t(height), 0, 0 };
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x)
                if (shows(size_t(y) * width + x)) {
                    expected.left = std::min(expected.left, int32_t(x));
                    expected.top = std::min(expected.top, int32_t(y));
                    expected.right = std::max(expected.right, int32_t(x) + 1);
                    expected.bottom = std::max(expected.bottom, int32_t(y) + 1);
                }
        CRect bounds;
        const bool found = frame.FindContentBounds(bounds);
        ASSERT_EQ(found, expected.bottom > 0);
        EXPECT_EQ(frame.FindContentBottom(), expected.bottom);
        if (found) {
            EXPECT_EQ(bounds.left, expected.left);
            EXPECT_EQ(bounds.top, expected.top);
            EXPECT_EQ(bounds.right, expected.right);
            EXPECT_EQ(bounds.bottom, expected.bottom);
        }
    }
}

// Run-length block: the size word, then the records.
uint8_t* MakeBlock(const std::vector<uint8_t>& records)
{
    // The size word counts itself, so three record bytes give 7. Row offsets count from the start
    // of the block, which is why the first row begins at 4. The memory goes to the frame that
    // adopts the block.
    auto* block = static_cast<uint8_t*>(std::malloc(records.size() + 4));
    const uint32_t size = uint32_t(records.size() + 4);
    std::memcpy(block, &size, 4);
    std::memcpy(block + 4, records.data(), records.size());
    return block;
}

// Row starts are bytes from the block's start for run-length frames and pixels for plain ones. The
// table is allocated like the block, because the frame takes it over too.
uint32_t* MakeRows(std::vector<uint32_t> rows)
{
    auto* table = static_cast<uint32_t*>(std::malloc(rows.size() * 4));
    std::memcpy(table, rows.data(), rows.size() * 4);
    return table;
}

// A fill sets every pixel of every row to the colour and leaves what lies
// between rows alone, also where a row table given with the pixels has rows
// wider apart than the width or overlapping ones.
TEST(Frame, FillWithColorSetsEachRowOfEveryFormat)
{
    constexpr uint16_t kWidth = 5;
    struct Layout {
        const char* name;
        std::vector<uint32_t> rows;
        uint32_t pixels;  // the block's size in pixels
    };
    // With rows 5 wide, the first layout leaves pixels 5, 6, 12, 13, 19 and 20 between and after
    // the rows. The second covers 0 to 8 without a gap, each row sharing 3 pixels with the next.
    // The third writes 3 to 7 twice and must leave 0 to 2 alone.
    const Layout layouts[] = {
        { "apart", { 0, 7, 14 }, 21 },
        { "overlapping", { 0, 2, 4 }, 9 },
        { "repeated", { 3, 3 }, 8 },
    };
    const uint32_t formats[] = { CFrameInterface::kFormat16, CFrameInterface::kFormat24,
        CFrameInterface::kFormat32 };
    const CColor colour(200, 100, 50, 255);
    for (const Layout& layout : layouts) {
        for (const uint32_t format : formats) {
            SCOPED_TRACE(testing::Message() << layout.name << " format " << format);
            const uint32_t bytesPerPixel = format == CFrameInterface::kFormat16 ? 2
                : format == CFrameInterface::kFormat24                          ? 3
                                                                                : 4;
            const size_t bytes = size_t(layout.pixels) * bytesPerPixel;
            auto* block = static_cast<uint8_t*>(std::malloc(bytes));
            for (size_t i = 0; i < bytes; ++i)
                block[i] = uint8_t(i * 37 + 11);
            const std::vector<uint8_t> before(block, block + bytes);
            // Marks the union of the rows, so a pixel shared by two rows is still expected to hold
            // the colour once and a gap to hold its old bytes.
            std::vector<bool> inRow(layout.pixels, false);
            for (const uint32_t row : layout.rows)
                std::fill(inRow.begin() + row, inRow.begin() + row + kWidth, true);

            CFrame frame;
            frame.AdoptPixels(kWidth, uint16_t(layout.rows.size()), format, block, MakeRows(layout.rows));
            frame.FillWithColor(colour);

            // Holds the colour as it lies in memory; only the first bytesPerPixel bytes are filled
            // and compared.
            uint8_t expected[4] = {};
            const uint32_t word = colour.GetPixel32();
            const uint16_t half = colour.GetPixel16();
            if (bytesPerPixel == 2)
                std::memcpy(expected, &half, 2);
            else if (bytesPerPixel == 3)
                std::memcpy(expected, colour.GetPixel24(), 3);
            else
                std::memcpy(expected, &word, 4);
            for (uint32_t pixel = 0; pixel < layout.pixels; ++pixel) {
                const uint8_t* at = frame.GetPixels() + size_t(pixel) * bytesPerPixel;
                const uint8_t* was = before.data() + size_t(pixel) * bytesPerPixel;
                EXPECT_EQ(0, std::memcmp(at, inRow[pixel] ? expected : was, bytesPerPixel)) << "pixel " << pixel;
            }
        }
    }
}

// The row table of a frame of any height holds each row's start, a row
// after row: the table is made several rows at a time.
TEST(Frame, RowTableHoldsEveryRowStart)
{
    // Heights around 8 exercise a whole group of rows and what is left over on either side of it;
    // the tall one gives offsets far beyond 16 bits.
    for (const uint16_t height : { 1, 7, 8, 9, 17, 3232 }) {
        SCOPED_TRACE(height);
        CFrame frame;
        frame.Create(3, height, 32);
        const uint32_t pitch = frame.GetRowPitch();
        // The pitch may be larger than the width, so the expected starts are built from the pitch
        // the frame reports.
        ASSERT_GE(pitch, 3u);
        for (uint32_t y = 0; y < height; ++y)
            ASSERT_EQ(frame.GetRowOffsets()[y], y * pitch) << "row " << y;
        // A world's size without pixels: rows one width apart.
        CFrame world;
        // Given neither pixels nor a row table, the frame has to build the table itself. At height
        // 3232 the last row starts at 3231 x 3872 = 12510432.
        world.AdoptPixels(3872, height, 0, nullptr, nullptr);
        for (uint32_t y = 0; y < height; ++y)
            ASSERT_EQ(world.GetRowOffsets()[y], y * 3872u) << "row " << y;
    }
}

TEST(FrameDeathTest, BlittingIntoACompressedFrameIsFatal)
{
    CFrame source;
    source.Create(4, 2, 8);
    CFrame target;
    // Row 0: skip 1, three of index 9. Row 1: skip 4.
    target.AdoptPixels(4, 2, CFrameInterface::kFormat8 | CFrameInterface::kCompressionRuns2,
                       MakeBlock({0x81, 3, 9, 0x84}), MakeRows({4, 7}));
    EXPECT_EXIT(target.BlitAt(&source, 0, 0, &CBlitNormal::GetInstance()), testing::ExitedWithCode(255),
                "Blitting To A Compressed Frame Error");
}

TEST(Frame, ReadsRunLengthPixels)
{
    CFrame frame;
    // Row 0: skip 1, repeat 2 x index 9, literal [5]. Row 1: skip 4.
    frame.AdoptPixels(4, 2, CFrameInterface::kFormat8 | CFrameInterface::kCompressionRuns2,
                      MakeBlock({0x81, 2, 9, 0x41, 5, 0x84}), MakeRows({4, 9}));
    // Layer 4 fills row 1 with a literal of four.
    frame.AdoptLayer(4, MakeBlock({0x84, 0x44, 1, 2, 3, 4}), MakeRows({4, 5}));
    EXPECT_EQ(frame.GetPixel(0, 0), 0u);
    // On a compressed frame GetPixel tells only whether a pixel is there: all bits set, or 0. The
    // actual index has to be read through GetPixelColor.
    EXPECT_EQ(frame.GetPixel(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(frame.GetPixel(3, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(frame.IsPixelOpaque(2, 1));
    EXPECT_FALSE(frame.IsPixelOpaque(0, 0));
    CColor color;
    ASSERT_TRUE(frame.GetPixelColor(2, 0, color));
    EXPECT_EQ(color.GetCachedPaletteIndex(), 9);
    ASSERT_TRUE(frame.GetPixelColor(3, 0, color));
    EXPECT_EQ(color.GetCachedPaletteIndex(), 5);
    // The base layer skips all of row 1, so this value is the third of the literal 1, 2, 3, 4 in
    // layer 4.
    ASSERT_TRUE(frame.GetPixelColor(2, 1, color));
    EXPECT_EQ(color.GetCachedPaletteIndex(), 3);
    EXPECT_GT(frame.GetMemoryUsage(), CFrame::SGetClassInfo()->GetInstanceSize());

    // A damaged row offset reads nothing rather than past the block.
    CFrame damaged;
    // The block is 7 bytes long. Row 0 announces four values but only two follow, and row 1 points
    // to byte 5000; both reads must give 0.
    damaged.AdoptPixels(4, 2, CFrameInterface::kFormat8 | CFrameInterface::kCompressionRuns2,
                        MakeBlock({0x44, 1, 2}), MakeRows({4, 5000}));
    EXPECT_EQ(damaged.GetPixel(0, 1), 0u);
    EXPECT_EQ(damaged.GetPixel(3, 0), 0u); // the literal claims more than the block holds
}

TEST(Frame, ReadsTranslucentPixelsOfA16BitRunFrame)
{
    CFrame frame;
    // Opaque layer: literal of one 0xF800 at x 0, skip 3.
    frame.AdoptPixels(4, 1, CFrameInterface::kFormat16 | CFrameInterface::kCompressionRuns4,
                      MakeBlock({0x41, 0x00, 0xF8, 0x83}), MakeRows({4, 8}));
    // Layer 4: skip 1, repeat 2 x 0x001F, literal [0x07E0]; layer 3: its alphas.
    frame.AdoptLayer(4, MakeBlock({0x81, 2, 0x1F, 0x00, 0x41, 0xE0, 0x07}), MakeRows({4, 11}));
    // Layer 3 has one alpha for a whole repeat and one for each literal value, not one for every
    // pixel: 100 serves both repeated pixels and 60 the literal after them.
    frame.AdoptLayer(3, MakeBlock({100, 60}), MakeRows({4, 6}));
    CColor color;
    ASSERT_TRUE(frame.GetPixelColor(0, 0, color));
    EXPECT_EQ(color.GetRed(), 255);
    EXPECT_EQ(color.GetAlpha(), 255);
    // This is the second pixel of the repeat. Stepping through the alphas pixel by pixel would
    // wrongly give it 60.
    ASSERT_TRUE(frame.GetPixelColor(2, 0, color));
    EXPECT_EQ(color.GetBlue(), 255);
    EXPECT_EQ(color.GetAlpha(), 100);
    ASSERT_TRUE(frame.GetPixelColor(3, 0, color));
    EXPECT_EQ(color.GetGreen(), 255);
    EXPECT_EQ(color.GetAlpha(), 60);
    EXPECT_EQ(frame.GetPixel(3, 0), 0xFFFFFFFFu);
}

TEST(Frame, CompressedFramesHaveVisiblePixelsWhereTheirRunsCarryAny)
{
    // Frames as the encoder writes them: an 8-bit frame with one non-zero
    // pixel, and an empty one (index 0 is transparent: skips only).
    for (const bool dot : { true, false }) {
        CFrame encoded;
        encoded.Create(5, 3, 8);
        // The last pixel of the last row, so a search that stops early misses it.
        if (dot)
            encoded.GetPixels()[2 * 5 + 4] = 7;
        ASSERT_TRUE(EncodeFrameLayer(encoded, ERunEncoding::Bytes8, CFrameInterface::kCompressionRuns2));
        ASSERT_TRUE(encoded.IsCompressed());
        EXPECT_EQ(encoded.HasVisiblePixels(), dot) << "dot " << dot;
    }

    // An extra layer of a case: its number, its record bytes without the size word, and its row
    // starts counted with that word.
    struct Layer {
        uint32_t number;
        std::vector<uint8_t> records;
        std::vector<uint32_t> rows;
    };
    // One frame to build and the expected answer. The pixels are the base layer's records, which
    // MakeBlock puts behind a size word.
    struct Case {
        const char* name;
        uint32_t flags;
        std::vector<uint8_t> pixels; // two rows of four
        std::vector<Layer> layers;
        bool visible;
    };
    const uint32_t runs2 = CFrameInterface::kFormat8 | CFrameInterface::kCompressionRuns2;
    const uint32_t runs4 = CFrameInterface::kFormat16 | CFrameInterface::kCompressionRuns4;
    // The first row of each base layer is the single byte 0x84, a skip of the whole width, so one
    // row table serves all the cases. The bytes 0x41 in the alpha case would look like literals if
    // layer 3 were read as runs.
    const Case cases[] = {
        { "skips only", runs2, { 0x84, 0x84 }, {}, false },
        { "a repeat in row 1", runs2, { 0x84, 0x82, 2, 9 }, {}, true },
        { "only layer 1 carries a pixel", runs2, { 0x84, 0x84 }, { { 1, { 0x84, 0x83, 0x41, 5 }, { 4, 5 } } },
            true },
        { "translucent layer 4 of a 16-bit frame", runs4, { 0x84, 0x84 },
            { { 4, { 0x84, 0x81, 1, 0x1F, 0x00, 0x82 }, { 4, 5 } }, { 3, { 100 }, { 4, 5 } } }, true },
        // Layer 3 of a 16-bit frame holds alphas, which are not pixels.
        { "alphas without translucent pixels", runs4, { 0x84, 0x84 },
            { { 3, { 0x41, 0x41, 0x41, 0x41, 0x41 }, { 4, 5 } } }, false },
        // A literal that claims more than its block holds carries nothing.
        { "damaged literal", runs2, { 0x84, 0x44, 1 }, {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFrame frame;
        // Row 0 starts behind the size word and row 1 one byte later, matching the one-byte first
        // row of each case.
        std::vector<uint32_t> rows { 4, 5 };
        // The base pixels go in first, as they set the size and format of the frame; the layers
        // are added to it afterwards.
        frame.AdoptPixels(4, 2, c.flags, MakeBlock(c.pixels), MakeRows(rows));
        for (const Layer& layer : c.layers)
            frame.AdoptLayer(layer.number, MakeBlock(layer.records), MakeRows(layer.rows));
        EXPECT_EQ(frame.HasVisiblePixels(), c.visible);
    }
}

TEST(Frame, PixelAccessAtEachDepth)
{
    const CColor color(0x12, 0x34, 0x56, 0x78);
    CFrame f24;
    f24.Create(3, 3, 24);
    f24.SetPixel(1, 1, color);
    // Blue is the lowest byte and red the highest; the alpha 0x78 has no place in a 24-bit pixel
    // and is dropped.
    EXPECT_EQ(f24.GetPixel(1, 1), 0x56u + 0x34u * 256u + 0x12u * 65536u);
    EXPECT_FALSE(f24.IsPixelOpaque(1, 1)); // only 32-bit frames carry alpha

    CFrame f16;
    f16.Create(3, 3, 16);
    f16.SetPixel(0, 0, CColor(255, 255, 255, 255));
    CColor out;
    ASSERT_TRUE(f16.GetPixelColor(0, 0, out));
    EXPECT_EQ(out.GetRed(), 255);
    f16.SetPixel(0, 0, CColor(90, 0, 0, 255)); // 5-bit red 11 widens to 91
    ASSERT_TRUE(f16.GetPixelColor(0, 0, out));
    EXPECT_EQ(out.GetRed(), 91);

    CFrame f32;
    f32.Create(3, 3, 32);
    f32.SetOffset(-1, -1);
    f32.SetPixel(0, 0, color);
    // The alpha here is 0x78, so a pixel passes this check without being fully opaque.
    EXPECT_TRUE(f32.IsPixelOpaque(0, 0));
    ASSERT_TRUE(f32.GetPixelColor(0, 0, out));
    EXPECT_EQ(out.GetPixel32(), color.GetPixel32());
    // The colour is preset to something else so that the next lines can show that a failed read
    // clears it. With the offset of -1 the frame covers -1 to 1, so x 2 is just outside.
    out = CColor(1, 2, 3, 4);
    EXPECT_FALSE(f32.GetPixelColor(2, 0, out));
    EXPECT_EQ(out.GetPixel32(), 0u);
    EXPECT_EQ(f32.GetPixel(-2, 0), 0u);
}

TEST(Frame, RemapRect)
{
    CColorTable table;
    // The table reverses the indices, so a remapped byte v becomes 255 - v and differs from v for
    // every value.
    table.Allocate(CColorTable::Remap);
    for (uint32_t i = 0; i < 256; ++i)
        table.GetData()[i] = uint8_t(255 - i);

    CFrame f8;
    f8.Create(4, 4, 8);
    FillPattern(f8);
    const std::vector<uint8_t> before = Snapshot(f8);
    // The right and bottom edges are excluded, so only columns 1 and 2 of row 1 change. Reversed
    // edges are not swapped as they are by FillRectangle; the next call must do nothing.
    f8.RemapRectangle(1, 1, 3, 2, table);
    f8.RemapRectangle(3, 0, 1, 4, table); // left > right: nothing
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            const uint8_t old = before[y * 4 + x];
            EXPECT_EQ(f8.GetPixel(int32_t(x), int32_t(y)), (y == 1 && x >= 1 && x < 3) ? 255u - old : old);
        }

    // With no palette loaded the grey's ratio is 0 / 0: treated as no change.
    for (uint32_t depth : {16u, 24u}) {
        CFrame frame;
        frame.Create(8, 8, depth);
        FillPattern(frame);
        const std::vector<uint8_t> original = Snapshot(frame);
        frame.RemapRectangle(0, 0, 8, 8, table);
        EXPECT_EQ(Snapshot(frame), original) << depth;
    }
}

TEST(Frame, CopyFromKeepsPixelsOffsetsAndPalette)
{
    CFrame source;
    source.Create(8, 6, 32);
    FillPattern(source);
    source.SetOffset(-2, -3);
    // The palette is absent until its holder has been made, so this has to come before GetPalette
    // is used.
    source.EnsurePaletteHolder();
    source.GetPalette()->Allocate(CColorTable::Palette);
    source.GetPalette()->GetData()[5] = 42;

    CFrame copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.GetWidth(), 8);
    EXPECT_EQ(copy.GetHeight(), 6);
    EXPECT_EQ(copy.GetOffsetX(), -2);
    EXPECT_EQ(copy.GetOffsetY(), -3);
    EXPECT_EQ(Snapshot(copy), Snapshot(source));
    ASSERT_NE(copy.GetPalette(), nullptr);
    EXPECT_EQ(copy.GetPalette()->GetData()[5], 42);

    // A region partly outside the source: the rest stays clear.
    CRect region;
    // The region is in frame coordinates. The source covers x -2 to 5 and y -3 to 2, so only
    // columns 4 and 5 of rows 1 and 2 overlap it.
    region.Set(4, 1, 10, 5);
    copy.CopyRegionFrom(&source, region);
    EXPECT_EQ(copy.GetWidth(), 6);
    // The offset starts at 0 again, although the copy held -2 from the earlier CopyFrom and the
    // source still has it.
    EXPECT_EQ(copy.GetOffsetX(), 0);
    EXPECT_EQ(copy.GetPixel(0, 0), source.GetPixel(4, 1));
    // Row 3 of the copy is row 4 of the source, below its last row 2, so both sides read 0.
    EXPECT_EQ(copy.GetPixel(1, 3), source.GetPixel(5, 4));
    EXPECT_EQ(copy.GetPixel(2, 0), 0u);
}

TEST(Frame, OffsetsAndDynamicValues)
{
    EXPECT_NE(CFrame::SGetClassInfo()->GetDynamicPropertyRegistry().FindByName("Palette"), nullptr);
    CFrame frame;
    frame.Create(4, 4, 8);
    EXPECT_EQ(frame.GetPalette(), nullptr);
    frame.EnsurePaletteHolder();
    CColorTable* palette = frame.GetPalette();
    ASSERT_NE(palette, nullptr);
    // Asking again must keep the existing palette, or its colours would be lost and the pointer
    // taken above would go stale.
    frame.EnsurePaletteHolder();
    EXPECT_EQ(frame.GetPalette(), palette);

    frame.SetOffset(-2, -2);
    EXPECT_NE(frame.GetPalette(), nullptr) << "SetOffset keeps the cached values";
    palette->Allocate(1);
    palette->GetData()[3] = 77;
    // Moves relative to the current offset, -2 + 1 = -1, where SetOffset sets it outright. The
    // palette is fetched again afterwards and its contents are checked, not just its presence.
    frame.MoveOffset(1, 1);
    EXPECT_EQ(frame.GetOffsetX(), -1);
    ASSERT_NE(frame.GetPalette(), nullptr) << "MoveOffset keeps the palette, the frame's own data";
    EXPECT_EQ(frame.GetPalette()->GetKind(), 1);
    EXPECT_EQ(frame.GetPalette()->GetData()[3], 77);
}

TEST(Frame, RectangleOutline)
{
    CFrame a, b;
    a.Create(12, 12, 32);
    b.Create(12, 12, 32);
    const CColor color(1, 2, 3, 255);
    a.DrawRectangleOutline(2, 3, 9, 10, color);
    // The same corners in reverse order must give the same bytes.
    b.DrawRectangleOutline(9, 10, 2, 3, color);
    EXPECT_EQ(Snapshot(a), Snapshot(b));
    EXPECT_NE(a.GetPixel(2, 3), 0u);
    // With right and bottom excluded, 8,9 is the last corner drawn; 9,10 stays empty, as does the
    // inside.
    EXPECT_NE(a.GetPixel(8, 9), 0u);
    EXPECT_EQ(a.GetPixel(9, 10), 0u);
    EXPECT_EQ(a.GetPixel(5, 5), 0u);

    // A translucent outline blends twice in the corners.
    CFrame c;
    c.Create(12, 12, 32);
    c.DrawRectangleOutline(2, 3, 9, 10, CColor(255, 255, 255, 128));
    // The mask takes the blue byte. The corner at 2,3 lies on two sides and gets brighter than
    // 2,5, which lies on the left side alone.
    EXPECT_GT(c.GetPixel(2, 3) & 0xFF, c.GetPixel(2, 5) & 0xFF);
}

TEST(Frame, RandomOpaquePointAndVisibility)
{
    CFrame frame;
    frame.Create(5, 5, 32);
    frame.SetOffset(-10, -10);
    CPoint point;
    // A new 32-bit frame is fully transparent, so there is no point to pick and the call returns
    // false instead of searching on.
    EXPECT_FALSE(frame.PickRandomOpaquePoint(point));
    EXPECT_FALSE(frame.HasVisiblePixels());
    // Black with full alpha: visibility depends on the alpha and not on the colour.
    frame.FillWithColor(CColor(0, 0, 0, 255));
    ASSERT_TRUE(frame.PickRandomOpaquePoint(point));
    // The point comes back in frame coordinates, -10 to -6 for this offset, whichever pixel is
    // picked.
    EXPECT_GE(point.x, -10);
    EXPECT_LT(point.x, -5);
    EXPECT_GE(point.y, -10);
    EXPECT_LT(point.y, -5);
    EXPECT_TRUE(frame.HasVisiblePixels());
}

// Draws one opaque red pixel at a fixed frame point.
class CDotRenderer : public CRenderableObject {
public:
    // Ignores the object's own colour and flags, so a hit can come only from the pixel drawn here.
    bool Render(CFrameInterface* target) override
    {
        target->SetPixel(3, 4, CColor(255, 0, 0, 255));
        return true;
    }
};

TEST(RenderableObject, HitTestSeesAnyChangeOfTheKey)
{
    CDotRenderer dot;
    EXPECT_EQ(dot.m_Color.GetPixel32(), 0xFFFFFFFFu);
    CColor hit;
    // The colour returned is the red that Render draws, not the white the object holds by default.
    // One pixel to the right nothing is drawn, so the same test fails there.
    EXPECT_TRUE(dot.HitTest(3, 4, &hit));
    EXPECT_EQ(hit.GetRed(), 255);
    EXPECT_EQ(hit.GetBlue(), 0);
    EXPECT_FALSE(dot.HitTest(4, 4, nullptr));

    dot.m_Flags = 2;
    dot.m_Spare[3] = 77;
    dot.m_bClip = true;
    // The copy must carry over the flags, the spare values and the clip switch, each of which was
    // set to a recognisable value first.
    CDotRenderer copy(dot);
    EXPECT_EQ(copy.m_Flags, 2u);
    EXPECT_EQ(copy.m_Spare[3], 77u);
    EXPECT_TRUE(copy.m_bClip);
}

} // namespace
