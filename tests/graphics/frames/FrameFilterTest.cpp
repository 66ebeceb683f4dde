/*
 * Checks chains of frame filters and single pixel filters on tiny frames whose results can be
 * worked out by hand. A chain hangs off a head filter; the tests fill it by id or by inserting
 * filters, then read back its order or run it with ApplyAll, which hands one frame from filter to
 * filter. Some filters act differently by the target depth of their chain, so they are exercised
 * while linked into one. The frame bit depth is a global setting, and tests that change it finish
 * with SetFrameBitDepth(0).
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/math/Rect.h"
#include "graphics/frames/filters/BitDepthFilter.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "graphics/frames/filters/PixelFilters.h"
#include "graphics/frames/filters/RunLengthFilter.h"
#include "graphics/frames/FilterTestSupport.h"

namespace {

using filtertest::Pixel32;
using filtertest::Put32;

// The walk starts at the head's successor, so the head's own id is left out.
std::vector<int32_t> Ids(const CFrameFilter& head)
{
    std::vector<int32_t> ids;
    for (const CFrameFilter* f = head.GetNext(); f; f = f->GetNext())
        ids.push_back(f->GetId());
    return ids;
}

// A filter that records that it ran and answers a fixed result.
class CRecordingFilter : public CFrameFilter {
public:
    // The log is held by reference and must outlive the filter, so a test declares it before the
    // chain.
    CRecordingFilter(int32_t id, bool result, std::vector<int32_t>& log) : CFrameFilter(id), m_Result(result), m_Log(log) { }
    bool Apply(CFrame& frame, const CRect& context) override
    {
        m_Log.push_back(GetId());
        m_Context = context;
        // Moves the frame one pixel right per run, so the final offset tells how many filters
        // worked on this same frame.
        frame.SetOffset(int16_t(frame.GetOffsetX() + 1), frame.GetOffsetY());
        return m_Result;
    }
    bool m_Result;
    std::vector<int32_t>& m_Log;
    CRect m_Context;
};

// Ids go in unsorted and come out ascending. Id 12 is kept as an id 11 filter with dithering on,
// which is why both 11 and 12 are refused afterwards.
TEST(FrameFilterChain, KeepsIdOrderAndStoresVariantsUnderTheirBaseId)
{
    CFrameFilter head(0);
    for (int32_t id : {8, 3, 12, 6, 7})
        EXPECT_TRUE(head.AddFilterById(id)) << id;
    EXPECT_EQ(Ids(head), (std::vector<int32_t>{3, 6, 7, 8, 11}));
    auto* depth = dynamic_cast<CFilterChangeBitDepth*>(head.FindFilter(11));
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(depth->GetDither());

    // Variants beside their base id, duplicates and unknown ids are refused.
    for (int32_t id : {12, 11, 9, 8, 3, 1, 13, -1})
        EXPECT_FALSE(head.AddFilterById(id)) << id;
    EXPECT_EQ(Ids(head), (std::vector<int32_t>{3, 6, 7, 8, 11}));

    // Removing a middle filter keeps its successors.
    EXPECT_TRUE(head.RemoveFilterById(7));
    EXPECT_EQ(Ids(head), (std::vector<int32_t>{3, 6, 8, 11}));
    EXPECT_FALSE(head.RemoveFilterById(7));
    // The flag is static and so shared by all chains; it must still be on after a removal, whether
    // that succeeded or was refused.
    EXPECT_TRUE(CFrameFilter::GetChainDeletion());

    // Id 2 is absent and id 3 present, so both calls would succeed if the chain were not locked.
    head.SetLocked(true);
    EXPECT_FALSE(head.AddFilterById(2));
    EXPECT_FALSE(head.RemoveFilterById(3));
    head.SetLocked(false);

    CFrameFilter copy(0);
    copy.AddFilterById(6); // already there: the clone is refused and destroyed
    // Copying merges instead of replacing: the target keeps its 6 and gains 3, 8 and 11, and the
    // cloned 11 keeps its dither flag.
    head.CopyInto(copy);
    EXPECT_EQ(Ids(copy), (std::vector<int32_t>{3, 6, 8, 11}));
    EXPECT_TRUE(dynamic_cast<CFilterChangeBitDepth*>(copy.FindFilter(11))->GetDither());

    head.RemoveAll();
    EXPECT_EQ(head.GetNext(), nullptr);
}

TEST(FrameFilterChain, BlackBiasAddsBlendingRemovalAwayFromPalettes)
{
    // With neither a depth filter nor a preferred depth, the target depth comes from this global
    // value, so it is set before the chain is asked.
    SetFrameBitDepth(32);
    CFrameFilter wide(0);
    EXPECT_EQ(wide.GetTargetDepth(), 32u);
    EXPECT_TRUE(wide.AddFilterById(4));
    EXPECT_EQ(Ids(wide), (std::vector<int32_t>{4, 7}));

    CFrameFilter palette(0);
    // The depth filter has to be in place before 4 is added, because the add looks at the target
    // depth: at 32 bits it brings 7 along, at 8 bits it does not.
    palette.Insert(new CFilterChangeBitDepth(false, 8));
    EXPECT_EQ(palette.GetTargetDepth(), 8u);
    EXPECT_TRUE(palette.AddFilterById(4));
    EXPECT_EQ(Ids(palette), (std::vector<int32_t>{4, 11}));
    // The run-length filter picks its form from the target depth.
    EXPECT_TRUE(palette.AddFilterById(8));
    EXPECT_EQ(dynamic_cast<CFilterRLEColor0*>(palette.FindFilter(8))->GetForm(), 0u);
    EXPECT_TRUE(wide.AddFilterById(8));
    EXPECT_EQ(dynamic_cast<CFilterRLEColor0*>(wide.FindFilter(8))->GetForm(), 1u);

    // Preferred depth of the head decides when no depth filter follows.
    wide.SetPreferredDepth(16);
    EXPECT_EQ(wide.GetTargetDepth(), 16u);
    EXPECT_EQ(wide.GetBuildDepth(), 16u);
    // Zero makes the getter report 8, which also resets the setting for later tests.
    SetFrameBitDepth(0);
    EXPECT_EQ(GetFrameBitDepth(), 8u);
}

// The first filter answers false, yet the second must still run, and the failure must still reach
// the caller. Inserting 30 before 20 shows that the run follows ids, not insertion order.
TEST(FrameFilterChain, ApplyAllRunsEveryFilterWithTheOriginalSize)
{
    std::vector<int32_t> log;
    CFrameFilter head(0);
    auto* first = new CRecordingFilter(20, false, log);
    auto* second = new CRecordingFilter(30, true, log);
    head.Insert(second);
    head.Insert(first);
    CFrame frame;
    frame.Create(7, 5, 32);
    EXPECT_FALSE(head.ApplyAll(frame));
    EXPECT_EQ(log, (std::vector<int32_t>{20, 30}));
    EXPECT_EQ(second->m_Context.right, 7);
    EXPECT_EQ(second->m_Context.bottom, 5);
    // Two filters each add 1 to the starting offset of 0.
    EXPECT_EQ(frame.GetOffsetX(), 2);
}

TEST(FrameFilterChain, DefaultChainIsRefilledOnEveryCall)
{
    CFrameFilter* head = GetDefaultFrameFilters();
    EXPECT_EQ(Ids(*head), (std::vector<int32_t>{3, 6, 7, 8, 11}));
    // The missing 6 must be back after the next call, although that call returns the same head.
    head->RemoveFilterById(6);
    EXPECT_EQ(GetDefaultFrameFilters(), head);
    EXPECT_EQ(Ids(*head), (std::vector<int32_t>{3, 6, 7, 8, 11}));
    // Encoding is off in a normal run: a 32-bit frame stays 32-bit and plain.
    SetFrameBitDepth(32);
    head = GetDefaultFrameFilters();
    CFrame frame;
    frame.Create(4, 4, 32);
    Put32(frame, 1, 1, 10, 20, 30, 255);
    EXPECT_TRUE(head->ApplyAll(frame));
    EXPECT_EQ(frame.GetFormatFlags(), CFrame::kFormat32);
    // Only pixel (1, 1) is visible, so cropping leaves a 1x1 frame whose offset moves from 0 to 1.
    EXPECT_EQ(frame.GetWidth(), 1);
    EXPECT_EQ(frame.GetOffsetX(), 1);
    SetFrameBitDepth(0);
}

TEST(PixelFilters, DeadAlphaThresholdAndClone)
{
    // 1/51 equals 5/255, so the threshold in alpha steps is 5.
    CFilterRemoveDeadAlpha filter(1.0f / 51.0f);
    EXPECT_EQ(filter.GetThreshold(), 5u);
    // Tries each of the 256 alpha steps, because a float conversion that loses one step might do
    // so only at some values.
    for (uint32_t t = 0; t < 256; ++t) {
        CFilterRemoveDeadAlpha original(float(t) / 255.0f);
        CFrameFilter* clone = original.Clone();
        EXPECT_EQ(static_cast<CFilterRemoveDeadAlpha*>(clone)->GetThreshold(), original.GetThreshold()) << t;
        delete clone;
    }
    CFrame frame;
    frame.Create(2, 1, 32);
    Put32(frame, 0, 0, 10, 20, 30, 4);
    Put32(frame, 1, 0, 10, 20, 30, 5);
    CRect context;
    EXPECT_TRUE(filter.Apply(frame, context));
    // Alpha 4 is below the threshold and becomes 0 while the colour stays; alpha 5 is kept. Put32
    // takes blue, green, red, alpha, and GetPixel returns alpha in the top byte and blue in the
    // lowest.
    EXPECT_EQ(frame.GetPixel(0, 0), 0x001E140Au);
    EXPECT_EQ(frame.GetPixel(1, 0), 0x051E140Au);

    CFrame eight;
    eight.Create(2, 2, 8);
    EXPECT_FALSE(filter.Apply(eight, context));
}

TEST(PixelFilters, BlackBiasThenBlendingRemovalRestoresFullIntensity)
{
    CFrameFilter head(0);
    head.Insert(new CFilterChangeBitDepth(false, 32));
    // At a 32-bit target this also adds 7, so ApplyAll first lowers alpha to the brightest channel
    // and then divides the colour by it.
    head.AddFilterById(4);
    CFrame frame;
    frame.Create(3, 1, 32);
    Put32(frame, 0, 0, 0, 200, 50, 255);
    Put32(frame, 1, 0, 0, 100, 0, 5);   // alpha 5 stays, its colour is still divided
    Put32(frame, 2, 0, 60, 30, 0, 128); // hue is kept when lowering coverage
    EXPECT_TRUE(head.ApplyAll(frame));
    // The brightest channel is 200, so alpha drops from 255 to 200; green becomes 200 * 255 / 200
    // = 255 and red 50 * 255 / 200 = 63.75, rounded to 64.
    EXPECT_EQ(frame.GetPixel(0, 0), 0xC840FF00u); // alpha 200, red 64, green 255, blue 0
    // 100 * 255 / 5 is 5100, which is clamped to 255.
    EXPECT_EQ(frame.GetPixel(1, 0), 0x0500FF00u);
    const uint32_t third = frame.GetPixel(2, 0);
    EXPECT_EQ(third >> 24, 60u);
    EXPECT_EQ(third & 0xFF, 255u);             // blue reaches full intensity
    // Alpha fell from 128 to 60, so green is 30 * 255 / 60 = 127.5, rounded up.
    EXPECT_EQ((third >> 8) & 0xFF, 128u);      // green keeps its ratio to blue

    // A 24-bit frame is widened to 32 bits first.
    CFrame rgb;
    rgb.Create(1, 1, 24);
    rgb.SetOffset(-3, 2);
    rgb.GetPixels()[1] = 90;
    CFilterBlackBias* bias = static_cast<CFilterBlackBias*>(head.FindFilter(4));
    CRect context;
    EXPECT_TRUE(bias->Apply(rgb, context));
    EXPECT_EQ(rgb.GetBitDepth(), 32u);
    EXPECT_EQ(rgb.GetOffsetX(), -3);
    // Run alone, the bias sets alpha to the brightest channel, 90 or 0x5A, and leaves green
    // undivided. GetPixel counts from the hot spot, so (-3, 2) is the frame's first pixel.
    EXPECT_EQ(rgb.GetPixel(-3, 2), 0x5A005A00u);

    CFrame empty;
    EXPECT_FALSE(bias->Apply(empty, context));
}

// With an 8-bit target the bias does not lower alpha: a pixel whose brightest channel is under 40
// becomes 0, alpha included, and 40 itself is left as it was. Indexed pixels are judged by their
// palette colour and cleared to index 0.
TEST(PixelFilters, BlackBiasAtPaletteTargetClearsDarkPixels)
{
    filtertest::CScopedTestPalette palette;
    CFrameFilter head(0);
    head.Insert(new CFilterChangeBitDepth(false, 8));
    head.AddFilterById(4);
    CFilterBlackBias* bias = static_cast<CFilterBlackBias*>(head.FindFilter(4));
    CRect context;
    CFrame frame;
    frame.Create(2, 1, 32);
    Put32(frame, 0, 0, 39, 39, 39, 255);
    Put32(frame, 1, 0, 0, 40, 0, 255);
    EXPECT_TRUE(bias->Apply(frame, context));
    EXPECT_EQ(frame.GetPixel(0, 0), 0u);
    EXPECT_EQ(frame.GetPixel(1, 0), 0xFF002800u);

    CFrame indexed;
    indexed.Create(3, 1, 8);
    indexed.GetPixels()[0] = 2;   // palette (51, 0, 0) blue: bright enough
    indexed.GetPixels()[1] = 217; // grey 0: dark
    indexed.GetPixels()[2] = 0;
    EXPECT_TRUE(bias->Apply(indexed, context));
    EXPECT_EQ(indexed.GetPixels()[0], 2);
    EXPECT_EQ(indexed.GetPixels()[1], 0);
}

TEST(PixelFilters, ZeroAlphaOnBlackAndCentre)
{
    CFilterZeroAlphaOnBlack zero(15);
    CFrame frame;
    frame.Create(2, 1, 32);
    Put32(frame, 0, 0, 14, 14, 14, 255);
    // One channel at the limit of 15 is enough to keep a pixel; the one before has all three at
    // 14.
    Put32(frame, 1, 0, 15, 0, 0, 255);
    CRect context;
    EXPECT_TRUE(zero.Apply(frame, context));
    EXPECT_EQ(frame.GetPixel(0, 0), 0u);
    EXPECT_EQ(frame.GetPixel(1, 0), 0xFF00000Fu);

    CFilterCenterHotSpot centre;
    CFrame big;
    big.Create(33, 20, 8);
    context.Set(0, 0, 33, 20);
    EXPECT_TRUE(centre.Apply(big, context));
    // The halves are rounded down before negating: 33 / 2 gives 16.
    EXPECT_EQ(big.GetOffsetX(), -16);
    EXPECT_EQ(big.GetOffsetY(), -10);
}

TEST(PixelFilters, CropKeepsPixelsAtTheirPlaceRelativeToTheHotSpot)
{
    CFilterCropColor0 crop;
    CRect context;
    CFrame frame;
    frame.Create(10, 10, 32);
    frame.SetOffset(-5, -5);
    Put32(frame, 3, 4, 1, 2, 3, 8);
    // If alpha 7 counted as visible, the result would be 3x2 instead of 1x1.
    Put32(frame, 5, 5, 1, 2, 3, 7); // below the visibility limit
    EXPECT_TRUE(crop.Apply(frame, context));
    EXPECT_EQ(frame.GetWidth(), 1);
    EXPECT_EQ(frame.GetHeight(), 1);
    // The old offset plus the cropped margin: -5 + 3 = -2 across and -5 + 4 = -1 down, so the
    // pixel stays put relative to the hot spot.
    EXPECT_EQ(frame.GetOffsetX(), -2);
    EXPECT_EQ(frame.GetOffsetY(), -1);
    EXPECT_EQ(frame.GetPixel(-2, -1), 0x08030201u);

    CFrame full;
    full.Create(2, 2, 8);
    full.SetOffset(4, 4);
    std::memset(full.GetPixels(), 9, 4);
    EXPECT_TRUE(crop.Apply(full, context));
    EXPECT_EQ(full.GetWidth(), 2);
    EXPECT_EQ(full.GetOffsetX(), 4);

    CFrame clear;
    clear.Create(6, 6, 32);
    clear.SetOffset(-3, -3);
    EXPECT_TRUE(crop.Apply(clear, context));
    // With nothing visible the pixels are dropped and the offset returns to 0, and this still
    // counts as success.
    EXPECT_EQ(clear.GetPixels(), nullptr);
    EXPECT_EQ(clear.GetOffsetX(), 0);
    EXPECT_EQ(clear.GetOffsetY(), 0);
}

TEST(PixelFilters, BestPaletteFromTheFrame)
{
    CFilterCreateBestPalette filter;
    CRect context;
    CFrame frame;
    frame.Create(4, 4, 32);
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            Put32(frame, x, y, 200, 100, 0, 255);
    EXPECT_TRUE(filter.Apply(frame, context));
    ASSERT_NE(frame.GetPalette(), nullptr);
    // Starting at 1 makes sure that a channel expected to be 0 was really written.
    uint32_t r = 1, g = 1, b = 1;
    frame.GetPalette()->GetRGB(1, r, g, b);
    EXPECT_EQ(b, 200u);
    EXPECT_EQ(g, 100u);
    EXPECT_EQ(r, 0u);
    frame.GetPalette()->GetRGB(2, r, g, b);
    // The frame has a single colour, so entry 2 is black, while entry 255 is white: 3 * 255 = 765.
    EXPECT_EQ(r + g + b, 0u);
    frame.GetPalette()->GetRGB(255, r, g, b);
    EXPECT_EQ(r + g + b, 765u);

    // 16-bit frames are read as their own colours: black and pure blue.
    CFrame wide;
    wide.Create(2, 1, 16);
    // Sets the low five bits, all of blue, in the first pixel.
    wide.GetPixels()[0] = 0x1F;
    EXPECT_TRUE(filter.Apply(wide, context));
    wide.GetPalette()->GetRGB(1, r, g, b);
    EXPECT_EQ(r + g + b, 0u);
    wide.GetPalette()->GetRGB(2, r, g, b);
    EXPECT_EQ(b, 252u);
    EXPECT_EQ(r + g, 0u);
}

} // namespace
