/*
 * Checks the plain blit mode by drawing a two-pixel rectangle between small frames of chosen bit
 * depths and reading the result back. Each drawing test makes a mode and a pair of frames, plants
 * source pixels, runs the routine the mode picks for the formats, and compares destination pixels
 * with worked values. The blend tables, the current palette and the current blend row are shared
 * by the whole program, so tests that change the last two put them back for whatever runs next.
 */
#include "graphics/blit/BlitNormal.h"

#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/frames/Frame.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

uint8_t* PixelAt(CFrame& frame, uint32_t x, uint32_t y)
{
    // Row offsets count pixels, not bytes: x is added first and the sum is then scaled by the
    // pixel size.
    return frame.GetPixels() + (size_t { frame.GetRowOffsets()[y] } + x) * frame.GetBytesPerPixel();
}

void Put(CFrame& frame, uint32_t x, uint32_t y, uint32_t value)
{
    // Copies the low bytes of value, as many as a pixel has, which relies on little-endian order:
    // 0x102030 in a 24-bit frame is stored as 30 20 10.
    std::memcpy(PixelAt(frame, x, y), &value, frame.GetBytesPerPixel());
}

uint32_t Get(CFrame& frame, uint32_t x, uint32_t y)
{
    // Starts at zero because the copy fills one to four bytes; the rest must read as zero for
    // comparison with 32-bit constants.
    uint32_t value = 0;
    std::memcpy(&value, PixelAt(frame, x, y), frame.GetBytesPerPixel());
    return value;
}

// Draws source pixels (1,1)-(3,2) onto destination pixels (2,0)-(4,1) through
// the mode's routine for the two formats; false when it has none.
bool Draw(CBlitType& mode, CFrame& source, CFrame& dest)
{
    BlitFunction routine = mode.ChooseBlitFunction(&source, &dest);
    if (!routine)
        return false;
    // Right and bottom are exclusive, so source pixels (1,1) and (2,1) land on (2,0) and (3,0),
    // and (4,0) must stay untouched.
    CRect sourceRect { 1, 1, 3, 2 };
    CRect destRect { 2, 0, 4, 1 };
    routine(&source, &sourceRect, &dest, &destRect, &mode);
    return true;
}

struct Frames {
    CFrame source, dest;
    Frames(uint32_t sourceBits, uint32_t destBits)
    {
        // The frames are larger than the rectangles, leaving neighbours that show overdraw.
        // Several checks expect a newly created destination to read as zero.
        source.Create(4, 3, sourceBits);
        dest.Create(5, 2, destBits);
    }
};

TEST(BlitNormal, ConvertsPlainFormats)
{
    // The 16-bit case 0x5AEB holds red 11, green 23, blue 11, which widen to 0x5B, 0x5D, 0x5B. Red
    // and blue depend on the table value 91 for 11, where plain rounding gives 90.
    BuildBlitTables();
    struct Case {
        uint32_t sourceBits, destBits, sourcePixel, destBefore, destAfter;
    } cases[] = {
        { 16, 24, 0xF800, 0x000000, 0xFF0000 },
        { 16, 24, 0x0000, 0x123456, 0x000000 }, // no key: black is drawn
        { 16, 32, 0x5AEB, 0x00000000, 0xFF5B5D5B },
        { 24, 24, 0x102030, 0, 0x102030 },
        { 24, 32, 0x102030, 0, 0xFF102030 },
        { 32, 32, 0x7F102030, 0, 0x7F102030 }, // alpha copied as it is
        { 32, 24, 0x00102030, 0, 0x102030 },
        { 16, 16, 0x1234, 0, 0x1234 },
        { 8, 8, 0, 5, 0 }, // index 0 is copied too
    };
    CBlitNormal mode;
    for (const Case& c : cases) {
        Frames f(c.sourceBits, c.destBits);
        Put(f.source, 1, 1, c.sourcePixel);
        Put(f.source, 2, 1, c.sourcePixel);
        // Fills the whole top row, so the pixels beside the rectangle have a known value to keep.
        // The row below stays zero.
        for (uint32_t x = 0; x < 5; ++x)
            Put(f.dest, x, 0, c.destBefore);
        ASSERT_TRUE(Draw(mode, f.source, f.dest)) << c.sourceBits << " -> " << c.destBits;
        EXPECT_EQ(Get(f.dest, 2, 0), c.destAfter) << c.sourceBits << " -> " << c.destBits;
        EXPECT_EQ(Get(f.dest, 3, 0), c.destAfter) << c.sourceBits << " -> " << c.destBits;
        EXPECT_EQ(Get(f.dest, 1, 0), c.destBefore) << "left of the rectangle";
        EXPECT_EQ(Get(f.dest, 4, 0), c.destBefore) << "right of the rectangle";
        EXPECT_EQ(Get(f.dest, 2, 1), 0u) << "below the rectangle";
    }
}

TEST(BlitNormal, OpacityBelowOne)
{
    CBlitNormal mode;
    // 0.5 becomes opacity index 128, the weight used in the expectations below.
    mode.SetOpacity(0.5f);

    Frames sixteen(16, 16);
    Put(sixteen.source, 1, 1, 0xFFFF);
    ASSERT_TRUE(Draw(mode, sixteen.source, sixteen.dest));
    EXPECT_EQ(Get(sixteen.dest, 2, 0), BlendPixel565(0, 0xFFFF, 128));

    Frames over24(32, 24);
    Put(over24.source, 1, 1, 0xFF0000C8); // blue 200, alpha 255 -> weight R[255] = 128
    ASSERT_TRUE(Draw(mode, over24.source, over24.dest));
    // Blue is 25600 + 255 = 25855, divided by 256 and truncated to 100. Red and green are zero in
    // both frames, so the whole pixel equals 100.
    EXPECT_EQ(Get(over24.dest, 2, 0), uint32_t((200 * 128 + 255) / 256));

    Frames thirtyTwo(32, 32);
    Put(thirtyTwo.source, 1, 1, 0x80102030);
    ASSERT_TRUE(Draw(mode, thirtyTwo.source, thirtyTwo.dest));
    EXPECT_EQ(Get(thirtyTwo.dest, 2, 0), 0x80102030u) << "32 to 32 ignores the opacity";

    Frames palette(8, 8);
    // The source index is 0, so a 7 that survives shows that the routine ran without writing.
    Put(palette.dest, 2, 0, 7);
    ASSERT_TRUE(Draw(mode, palette.source, palette.dest));
    EXPECT_EQ(Get(palette.dest, 2, 0), 7u) << "no blend map: nothing drawn";
    // Drawing at reduced opacity leaves the shared row pointer on row 128. The next line returns
    // it to row 255, the identity row, for later tests.
    EXPECT_EQ(CurrentBlendRow, BlendTable[128].data());
    CurrentBlendRow = BlendTable[255].data();
}

TEST(BlitNormal, PaletteSources)
{
    CBlitNormal mode;
    Frames f(8, 24);
    Put(f.source, 1, 1, 0);
    Put(f.source, 2, 1, 3);
    Put(f.dest, 2, 0, 0xABCDEF);
    ASSERT_TRUE(Draw(mode, f.source, f.dest));
    // Draw still returned true: a routine exists for this pair, and it is the routine that leaves
    // the pixels alone when it finds no palette.
    EXPECT_EQ(Get(f.dest, 2, 0), 0xABCDEFu) << "no palette anywhere: nothing drawn";

    // The current palette serves a mode without its own.
    CurrentPalette.Allocate(CColorTable::Palette);
    // 768 bytes are 256 entries of three. With all of them alike, any index gives 0x111111.
    std::memset(CurrentPalette.GetData(), 0x11, 768);
    ASSERT_TRUE(Draw(mode, f.source, f.dest));
    EXPECT_EQ(Get(f.dest, 2, 0), 0x111111u);
    CurrentPalette.Allocate(CColorTable::NoTable);

    // The mode's palette: index 0 is a colour like any other.
    CColorTable* own = mode.GetPalette();
    own->Allocate(CColorTable::Palette);
    std::memset(own->GetData(), 0, 768);
    // Entries are stored blue first, so byte 0 is the blue of entry 0 and byte 9 = 3 * 3 the blue
    // of entry 3. Both therefore show up in the lowest byte of the 32-bit result.
    own->GetData()[0] = 0x40;
    own->GetData()[9] = 0x50;
    Frames g(8, 32);
    Put(g.source, 1, 1, 0);
    Put(g.source, 2, 1, 3);
    ASSERT_TRUE(Draw(mode, g.source, g.dest));
    EXPECT_EQ(Get(g.dest, 2, 0), 0xFF000040u);
    EXPECT_EQ(Get(g.dest, 3, 0), 0xFF000050u);
}

TEST(BlitNormal, PairsWithoutARoutineDrawNothing)
{
    CBlitNormal mode;
    Frames f(32, 8);
    EXPECT_FALSE(Draw(mode, f.source, f.dest));

    // The transparent-mask mode shares the plain pairs it draws alike.
    CBlitTrans trans;
    // Compares routine addresses, so both modes must register the very same function for these
    // pairs, not merely one that draws alike.
    EXPECT_EQ(trans.FindBlitFunction(24, 0, 32, 0), mode.FindBlitFunction(24, 0, 32, 0));
    EXPECT_EQ(trans.FindBlitFunction(16, 0, 32, 0), mode.FindBlitFunction(16, 0, 32, 0));
    EXPECT_EQ(trans.FindBlitFunction(24, 0, 24, 0), mode.FindBlitFunction(24, 0, 24, 0));
    // 32 -> 32 is a copy here and the alpha rows there.
    EXPECT_NE(trans.FindBlitFunction(32, 0, 32, 0), mode.FindBlitFunction(32, 0, 32, 0));
}

} // namespace
