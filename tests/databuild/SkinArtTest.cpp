// The interface art as drawn, before it is written: the tiled textures keep
// the size and opacity the wrapping blit needs, the cursors put their
// working point where their hot spot will be, and every picture comes out
// the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "art/CursorSequences.h"
#include "art/IconListBox.h"
#include "art/IconMenuWindows.h"
#include "art/SkinDrovaImages.h"
#include "art/SkinTextures.h"
#include "graphics/frames/Frame.h"

namespace {

using namespace skin_art;
using Painter = std::function<std::unique_ptr<CFrame>()>;

uint32_t Alpha(const CFrame& frame, int32_t x, int32_t y)
{
    return frame.GetPixel(frame.GetOffsetX() + x, frame.GetOffsetY() + y) >> 24;
}

bool IsPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// Pixels of alpha 8 or more (what the crop filter keeps).
uint32_t VisiblePixels(const CFrame& frame)
{
    uint32_t count = 0;
    for (int32_t y = 0; y < frame.GetHeight(); ++y)
        for (int32_t x = 0; x < frame.GetWidth(); ++x)
            count += Alpha(frame, x, y) >= 8;
    return count;
}

bool SamePixels(const CFrame& a, const CFrame& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int32_t y = 0; y < a.GetHeight(); ++y)
        for (int32_t x = 0; x < a.GetWidth(); ++x)
            if (a.GetPixel(a.GetOffsetX() + x, a.GetOffsetY() + y)
                != b.GetPixel(b.GetOffsetX() + x, b.GetOffsetY() + y))
                return false;
    return true;
}

struct STexture {
    const char* m_Name;
    Painter m_Paint;
    uint32_t m_Width;
    uint32_t m_Height;
};

TEST(SkinArt, TexturesArePowerOfTwoOpaqueAndRepeatable)
{
    const STexture textures[] = {
        { "Window Texture", [] { return DrawWindowTexture(true); }, 64, 64 },
        { "Inactive Window Texture", [] { return DrawWindowTexture(false); }, 64, 64 },
        { "Window Title Tile", [] { return DrawWindowTitleTile(true); }, 64, 16 },
        { "Inactive Window Title Tile", [] { return DrawWindowTitleTile(false); }, 64, 16 },
        { "Skin Texture", [] { return DrawSkinTexture(); }, 64, 64 },
    };
    for (const STexture& texture : textures) {
        SCOPED_TRACE(texture.m_Name);
        const std::unique_ptr<CFrame> frame = texture.m_Paint();
        ASSERT_EQ(frame->GetBitDepth(), 32u);
        EXPECT_EQ(frame->GetWidth(), texture.m_Width);
        EXPECT_EQ(frame->GetHeight(), texture.m_Height);
        EXPECT_TRUE(IsPowerOfTwo(frame->GetWidth()) && IsPowerOfTwo(frame->GetHeight()));
        uint32_t translucent = 0;
        for (int32_t y = 0; y < frame->GetHeight(); ++y)
            for (int32_t x = 0; x < frame->GetWidth(); ++x)
                translucent += Alpha(*frame, x, y) != 255;
        EXPECT_EQ(translucent, 0u);
        EXPECT_TRUE(SamePixels(*frame, *texture.m_Paint())) << "a second drawing differs";
    }
    // The active and inactive looks are told apart.
    EXPECT_FALSE(SamePixels(*DrawWindowTexture(true), *DrawWindowTexture(false)));
    EXPECT_FALSE(SamePixels(*DrawWindowTitleTile(true), *DrawWindowTitleTile(false)));
}

// Title bars repeat the tile along their length: the step from the last
// column back to the first is no larger than the steps inside the tile.
TEST(SkinArt, TitleTilesRepeatWithoutASeam)
{
    for (bool active : { true, false }) {
        SCOPED_TRACE(active ? "active" : "inactive");
        const std::unique_ptr<CFrame> tile = DrawWindowTitleTile(active);
        const int32_t w = tile->GetWidth();
        auto channelStep = [&](int32_t x1, int32_t x2, int32_t y) {
            const uint32_t a = tile->GetPixel(x1, y);
            const uint32_t b = tile->GetPixel(x2, y);
            int32_t step = 0;
            for (int shift = 0; shift < 24; shift += 8)
                step = std::max(step, std::abs(int32_t((a >> shift) & 255) - int32_t((b >> shift) & 255)));
            return step;
        };
        int32_t inside = 0;
        int32_t across = 0;
        for (int32_t y = 0; y < tile->GetHeight(); ++y) {
            for (int32_t x = 0; x + 1 < w; ++x)
                inside = std::max(inside, channelStep(x, x + 1, y));
            across = std::max(across, channelStep(w - 1, 0, y));
        }
        EXPECT_GT(inside, 0) << "no grain";
        EXPECT_LE(across, inside);
    }
}

TEST(CursorArt, ArrowTipIsTheTopLeftPixelInEveryFrame)
{
    for (uint32_t i = 0; i < kCursorFrameCount; ++i) {
        SCOPED_TRACE(i);
        const std::unique_ptr<CFrame> frame = DrawMouseCursorFrame(i);
        ASSERT_EQ(frame->GetWidth(), kMouseCursorWidth);
        EXPECT_EQ(Alpha(*frame, 0, 0), 255u);
        // Along the first row and column the arrow's edges leave the tip
        // at once: (0, 0) is the point of the arrow, not a corner of a box.
        EXPECT_LT(Alpha(*frame, 5, 0), 8u);
        EXPECT_GE(Alpha(*frame, 0, 5), 250u);
        EXPECT_GE(Alpha(*frame, 5, 6), 250u);
        EXPECT_LT(Alpha(*frame, 0, int32_t(kMouseCursorHeight) - 1), 8u);
    }
    EXPECT_FALSE(SamePixels(*DrawMouseCursorFrame(0), *DrawMouseCursorFrame(4)))
        << "the cursor does not animate";
    EXPECT_TRUE(SamePixels(*DrawMouseCursorFrame(0), *DrawMouseCursorFrame(kCursorFrameCount)));
}

// The alpha-weighted centre of each frame is the centre pixel, which the
// centred hot spot (half the canvas, rounded down) picks.
TEST(CursorArt, CrossHairIsCentredOnTheHotSpotPixelInEveryFrame)
{
    const double hotSpot = double(kDirCursorSize / 2);
    for (uint32_t i = 0; i < kCursorFrameCount; ++i) {
        SCOPED_TRACE(i);
        const std::unique_ptr<CFrame> frame = DrawDirCursorFrame(i);
        double weight = 0.0, sumX = 0.0, sumY = 0.0;
        for (int32_t y = 0; y < frame->GetHeight(); ++y)
            for (int32_t x = 0; x < frame->GetWidth(); ++x) {
                const double a = Alpha(*frame, x, y);
                weight += a;
                sumX += a * x;
                sumY += a * y;
            }
        ASSERT_GT(weight, 0.0);
        EXPECT_NEAR(sumX / weight, hotSpot, 0.25);
        EXPECT_NEAR(sumY / weight, hotSpot, 0.25);
        EXPECT_GE(Alpha(*frame, int32_t(hotSpot), int32_t(hotSpot)), 250u) << "no centre dot";
    }
    EXPECT_FALSE(SamePixels(*DrawDirCursorFrame(0), *DrawDirCursorFrame(1))) << "the brackets do not turn";
}

TEST(IconArt, IconsAreVisibleAndDistinct)
{
    struct SIcon {
        const char* m_Name;
        Painter m_Paint;
        uint32_t m_Size;
    };
    const SIcon icons[] = {
        { kFolderOpenIconName, [] { return DrawFolderIcon(true); }, kListIconSize },
        { kFolderClosedIconName, [] { return DrawFolderIcon(false); }, kListIconSize },
        { kFileIconName, [] { return DrawFileIcon(); }, kListIconSize },
        { kSoundIconName, [] { return DrawMenuIcon(EMenuIcon::Speaker); }, kMenuIconSize },
        { kDisplayIconName, [] { return DrawMenuIcon(EMenuIcon::Monitor); }, kMenuIconSize },
        { kPlayerIconName, [] { return DrawMenuIcon(EMenuIcon::Person); }, kMenuIconSize },
    };
    std::unique_ptr<CFrame> previous;
    for (const SIcon& icon : icons) {
        SCOPED_TRACE(icon.m_Name);
        std::unique_ptr<CFrame> frame = icon.m_Paint();
        EXPECT_EQ(frame->GetWidth(), icon.m_Size);
        EXPECT_EQ(frame->GetHeight(), icon.m_Size);
        // Mostly ink, with a transparent surround so the row shows through.
        const uint32_t area = icon.m_Size * icon.m_Size;
        EXPECT_GT(VisiblePixels(*frame), area / 3);
        EXPECT_LT(VisiblePixels(*frame), area);
        if (previous) {
            EXPECT_FALSE(SamePixels(*previous, *frame));
        }
        previous = std::move(frame);
    }
}

// The segmented borders cut the skin images at fixed widths: the panel's
// straight edges and middle must repeat along their run, or the tiling
// would show seams.
TEST(SkinArt, SegmentedImagesRepeatAlongTheirEdges)
{
    struct SImage {
        const char* m_Name;
        Painter m_Paint;
        SSegmentMetrics m_Metrics;
    };
    const SImage images[] = {
        { kSkinPanelName, [] { return DrawSkinPanel(); }, kSkinPanelMetrics },
        { kSkinButtonName, [] { return DrawSkinButton(EButtonLook::Normal); }, kSkinButtonMetrics },
        { kSkinButtonHoverName, [] { return DrawSkinButton(EButtonLook::Hover); }, kSkinButtonMetrics },
        { kSkinButtonPressedName, [] { return DrawSkinButton(EButtonLook::Pressed); }, kSkinButtonMetrics },
    };
    for (const SImage& image : images) {
        SCOPED_TRACE(image.m_Name);
        const std::unique_ptr<CFrame> frame = image.m_Paint();
        const SSegmentMetrics& m = image.m_Metrics;
        const int32_t w = frame->GetWidth();
        const int32_t h = frame->GetHeight();
        auto pixel = [&](int32_t x, int32_t y) {
            return frame->GetPixel(frame->GetOffsetX() + x, frame->GetOffsetY() + y);
        };
        // Top and bottom edges, and the middle, are the same in every column.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = m.m_Left + 1; x < w - m.m_Right; ++x)
                ASSERT_EQ(pixel(x, y), pixel(m.m_Left, y)) << "column " << x << " row " << y;
        // Left and right edges, and the middle, are the same in every row.
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = m.m_Top + 1; y < h - m.m_Bottom; ++y)
                ASSERT_EQ(pixel(x, y), pixel(x, m.m_Top)) << "column " << x << " row " << y;
        // The window's own rectangle (inside the overhang) is covered.
        EXPECT_EQ(Alpha(*frame, w / 2, m.m_Overhang + 1), 255u);
        EXPECT_GE(Alpha(*frame, w / 2, h / 2), 200u);
    }
}

} // namespace
