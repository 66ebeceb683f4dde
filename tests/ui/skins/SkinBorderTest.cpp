/*
 * Draws each border kind onto a paper-coloured screen and checks chosen pixels. The test images
 * store their own x and y in red and green, or have one colour per piece, so a screen pixel tells
 * which image pixel landed there and which piece was drawn last. Most tests pass no window and
 * give the rectangle in screen coordinates; one builds a parent and child to check clipping. The
 * last test draws nothing and reads the registered property names instead.
 */
#include <cstring>
#include <vector>

#include "objects/properties/Property.h"
#include "ui/skins/AlphaSkinBorder.h"
#include "ui/skins/ClassicSkinBorder.h"
#include "ui/skins/SegmentedImageSkinBorder.h"
#include "SkinWindowSupport.h"

using namespace skins_test;

namespace {

// Four different colours, so that a pixel shared by two edges shows which of them was drawn last.
const CColor kTopOuter(255, 0, 0, 255);
const CColor kBottomOuter(0, 255, 0, 255);
const CColor kTopInner(0, 0, 255, 255);
const CColor kBottomInner(255, 255, 0, 255);

class SkinBorderTest : public SkinToolkitTest {
protected:
    void SetHighlights(CAlphaSkinBorder& border)
    {
        // The order must follow m_Highlight: top row, middle row without a centre, bottom row,
        // each from left to right. The tests rely on it when they expect HighlightColor(3) on the
        // left edge or HighlightColor(7) at the bottom right.
        int32_t* fields[8] = { &border.m_TopLeftHighlight, &border.m_TopCenterHighlight, &border.m_TopRightHighlight,
            &border.m_CenterLeftHighlight, &border.m_CenterRightHighlight, &border.m_BottomLeftHighlight,
            &border.m_BottomCenterHighlight, &border.m_BottomRightHighlight };
        for (int i = 0; i < 8; ++i)
            *fields[i] = m_Images.m_Highlight[i];
    }
};

TEST_F(SkinBorderTest, ClassicBorderDrawsItsEightEdgesInOrder)
{
    CClassicSkinBorder border;
    border.m_TopOuterColor = kTopOuter;
    border.m_BottomOuterColor = kBottomOuter;
    border.m_TopInnerColor = kTopInner;
    border.m_BottomInnerColor = kBottomInner;
    border.DrawBorder(nullptr, m_pProxy.get(), { 0, 0, 10, 10 }, nullptr, true);

    // The top and left edges run the full ten pixels and so own (9, 0) and (0, 9). That is why the
    // right edge is checked from y = 1 and the bottom edge from x = 1.
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(IsColor(i, 0, kTopOuter)) << i;
        EXPECT_TRUE(IsColor(0, i, kTopOuter)) << i;
    }
    for (int32_t y = 1; y <= 8; ++y)
        EXPECT_TRUE(IsColor(9, y, kBottomOuter)) << y;
    for (int32_t x = 1; x <= 9; ++x)
        EXPECT_TRUE(IsColor(x, 9, kBottomOuter)) << x;
    // The inner ring one pixel further in.
    for (int32_t i = 1; i <= 8; ++i) {
        EXPECT_TRUE(IsColor(i, 1, kTopInner)) << i;
        EXPECT_TRUE(IsColor(1, i, kTopInner)) << i;
    }
    for (int32_t i = 2; i <= 7; ++i) {
        EXPECT_TRUE(IsColor(8, i, kBottomInner)) << i;
        EXPECT_TRUE(IsColor(i, 8, kBottomInner)) << i;
    }
    // The inner ring shares its corners the same way: (8, 1) stays with the top edge, and the
    // right edge starts at y = 2.
    EXPECT_TRUE(IsColor(8, 1, kTopInner));
    EXPECT_TRUE(IsPaper(2, 2));
    // Right and bottom are exclusive, so a rectangle ending at 10 paints nothing at 10.
    EXPECT_TRUE(IsPaper(10, 10));
}

TEST_F(SkinBorderTest, ClassicBackgroundHonoursTheTextureMargin)
{
    CClassicSkinBorder border;
    border.m_TextureMargin = 3;
    border.m_BackgroundColor = CColor(90, 80, 70, 255);
    border.DrawBackground(nullptr, m_pProxy.get(), { 0, 0, 10, 10 }, nullptr);
    // A margin of 3 leaves 3..6 of 0..9 in each direction. Comparing the two conditions checks
    // both that the inside is filled and that the margin is left alone.
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(IsColor(x, y, border.m_BackgroundColor), x >= 3 && x < 7 && y >= 3 && y < 7) << x << "," << y;

    // A texture is read in window coordinates: the source is the destination.
    border.m_TextureMargin = -1;
    border.m_BackgroundTexture = m_Images.m_Texture;
    border.DrawBackground(nullptr, m_pProxy.get(), { 20, 20, 30, 30 }, nullptr);
    // The margin of -1 grows 20..29 to 19..30. The texture repeats every 8 pixels from the
    // window's origin: 19 % 8 = 3, 25 % 8 = 1 and 30 % 8 = 6. It also takes the place of the
    // background colour set above.
    EXPECT_TRUE(IsColor(19, 19, CColor(16 * 3, 16 * 3, 200, 255)));
    EXPECT_TRUE(IsColor(25, 30, CColor(16 * 1, 16 * 6, 200, 255)));
    EXPECT_TRUE(IsPaper(18, 18));
}

TEST_F(SkinBorderTest, SegmentedImageTilesItsEdgesAndCutsTheLastTile)
{
    // The border widths are left at their defaults; the expected values rest on 20 pixels per
    // side, which leaves 64 - 40 = 24 image pixels to tile.
    CSegmentedImageSkinBorder border;
    border.m_OverlayImage = m_Images.m_Segment;
    border.DrawBorder(nullptr, m_pProxy.get(), { 0, 0, 200, 100 }, nullptr, false);
    // Corners copied once.
    EXPECT_TRUE(IsColor(5, 7, CColor(5, 7, 50, 255)));
    // The right corner starts at 200 - 20 = 180 on the screen and at 64 - 20 = 44 in the image, so
    // column 199 shows image column 44 + 19 = 63. The bottom corner works the same way from row
    // 80.
    EXPECT_TRUE(IsColor(199, 0, CColor(63, 0, 50, 255)));
    EXPECT_TRUE(IsColor(0, 99, CColor(0, 63, 50, 255)));
    // Top edge from x = 20 in tiles of 24 (image columns 20..43); 160 pixels
    // make six whole tiles and a last one cut to 16.
    for (int32_t x = 20; x < 180; ++x)
        ASSERT_TRUE(IsColor(x, 3, CColor(uint32_t(20 + (x - 20) % 24), 3, 50, 255))) << x;
    // 179 - 20 = 159, and 159 % 24 = 15, the last column of the cut tile. The next pixel belongs
    // to the corner, which begins at image column 44 wherever the tiling stopped.
    EXPECT_TRUE(IsColor(179, 3, CColor(20 + 15, 3, 50, 255)));
    EXPECT_TRUE(IsColor(180, 3, CColor(44, 3, 50, 255)));
    // Centre: rows 20..79 tile image rows 20..43.
    EXPECT_TRUE(IsColor(50, 50, CColor(20 + 30 % 24, 20 + 30 % 24, 50, 255)));
    EXPECT_TRUE(IsPaper(200, 50));
}

TEST_F(SkinBorderTest, SegmentedImageOnASmallRectangleDrawsOnlyTheCorners)
{
    CSegmentedImageSkinBorder border;
    border.m_BackgroundImage = m_Images.m_Segment;
    border.DrawBackground(nullptr, m_pProxy.get(), { 0, 0, 30, 30 }, nullptr);
    // DCW = DCH = -10: the bottom-right corner, drawn last, covers (10..29).
    EXPECT_TRUE(IsColor(0, 0, CColor(0, 0, 50, 255)));
    EXPECT_TRUE(IsColor(15, 15, CColor(44 + 5, 44 + 5, 50, 255)));
    // The bottom-left corner covers rows 10..29 and is drawn over the top-left one, so row 15
    // shows image row 44 + 5.
    EXPECT_TRUE(IsColor(5, 15, CColor(5, 44 + 5, 50, 255)));
    EXPECT_TRUE(IsPaper(30, 30));
}

TEST_F(SkinBorderTest, SegmentedImageWithoutCentreLeavesItUntouchedAndOverhangsGrowTheArea)
{
    CSegmentedImageSkinBorder border;
    border.m_BackgroundImage = m_Images.m_Segment;
    border.m_bDrawCenter = false;
    border.m_LeftOverhang = 5;
    border.m_TopOverhang = 5;
    border.DrawBackground(nullptr, m_pProxy.get(), { 50, 50, 150, 150 }, nullptr);
    EXPECT_TRUE(IsPaper(100, 100));
    // The overhangs move the area's corner from (50, 50) to (45, 45), where the image's first
    // pixel lands.
    EXPECT_TRUE(IsColor(45, 45, CColor(0, 0, 50, 255)));
    // The top edge now starts at 45 + 20 = 65: (100 - 65) % 24 = 11, so image column 31, and
    // screen row 46 is image row 1.
    EXPECT_TRUE(IsColor(100, 46, CColor(20 + (100 - 65) % 24, 1, 50, 255)));
    // Index 0 draws nothing.
    border.m_OverlayImage = 0;
    border.DrawBorder(nullptr, m_pProxy.get(), { 200, 0, 300, 100 }, nullptr, false);
    EXPECT_TRUE(IsPaper(205, 5));
}

TEST_F(SkinBorderTest, AlphaBorderNeedsItsTopLeftHighlight)
{
    CAlphaSkinBorder border;
    SetHighlights(border);
    // The other seven highlights stay set, so this shows that a missing top-left image alone
    // switches off the whole frame.
    border.m_TopLeftHighlight = 0;
    border.DrawBorder(nullptr, m_pProxy.get(), { 20, 20, 60, 60 }, nullptr, false);
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 80; ++x)
            ASSERT_TRUE(IsPaper(x, y)) << x << "," << y;
}

TEST_F(SkinBorderTest, AlphaBorderPlacesCornersEdgesAndDecals)
{
    CAlphaSkinBorder border;
    SetHighlights(border);
    border.m_TopCenterDecal = m_Images.m_Decal;
    // A 4 x 4 corner with hot spot (2, 2) placed at 20 covers 18..21, and one placed at 60 covers
    // 58..61. The frame therefore reaches two pixels outside the rectangle on each side. The decal
    // is 2 x 2 about (40, 20) and covers 39..40 by 19..20.
    border.DrawBorder(nullptr, m_pProxy.get(), { 20, 20, 60, 60 }, nullptr, false);
    // Corners about their hot spots (2, 2).
    EXPECT_TRUE(IsColor(18, 18, HighlightColor(0)));
    EXPECT_TRUE(IsColor(61, 18, HighlightColor(2)));
    EXPECT_TRUE(IsColor(18, 61, HighlightColor(5)));
    EXPECT_TRUE(IsColor(61, 61, HighlightColor(7)));
    // Edges between them.
    EXPECT_TRUE(IsColor(30, 19, HighlightColor(1)));
    EXPECT_TRUE(IsColor(19, 30, HighlightColor(3)));
    EXPECT_TRUE(IsColor(60, 30, HighlightColor(4)));
    EXPECT_TRUE(IsColor(45, 60, HighlightColor(6)));
    // The decal at the top edge's midpoint.
    EXPECT_TRUE(IsColor(39, 19, CColor(255, 255, 0, 255)));
    EXPECT_TRUE(IsPaper(40, 40));

    // A frame window with its close button shows the special corner.
    border.m_SpecialTopRightHighlight = m_Images.m_SpecialTopRight;
    // The last argument turns from false to true; only then does the special image replace the
    // ordinary top-right corner, here drawn over the earlier result.
    border.DrawBorder(nullptr, m_pProxy.get(), { 20, 20, 60, 60 }, nullptr, true);
    EXPECT_TRUE(IsColor(61, 18, CColor(255, 0, 255, 255)));
}

TEST_F(SkinBorderTest, OverlappingCornersRunTheTopEdgeBeyondTheRectangle)
{
    CAlphaSkinBorder border;
    SetHighlights(border);
    border.m_TopLeftHighlight = m_Images.m_Decal; // a small corner leaves the edge visible
    border.m_TopRightHighlight = m_Images.m_Decal;
    border.m_bOverlapCorners = true;
    border.m_TopOverlap = 6;
    border.DrawBorder(nullptr, m_pProxy.get(), { 20, 20, 60, 60 }, nullptr, false);
    // An overlap of 6 stretches the edge from 20 - 6 = 14 up to, but not including, 60 + 6 = 66.
    EXPECT_TRUE(IsColor(14, 19, HighlightColor(1)));
    EXPECT_TRUE(IsColor(65, 19, HighlightColor(1)));
    EXPECT_TRUE(IsPaper(13, 19));
    EXPECT_TRUE(IsPaper(66, 19));
}

TEST_F(SkinBorderTest, ChildBorderIsClippedToItsParent)
{
    windows_test::ProbeWindow parent(nullptr, "parent");
    parent.SetPositionAndSize(10, 10, 100, 100);
    windows_test::ProbeWindow* child = new windows_test::ProbeWindow(nullptr, "child");
    parent.AddChild(child);
    child->SetPositionAndSize(0, 0, 40, 40);
    // The child's frame: its origin at (10, 10) on the screen, clipped to itself.
    m_pProxy->SetOffset(-10, -10);
    m_pProxy->SetClipRectangle({ 0, 0, 40, 40 });
    CRect before;
    // The border has to draw outside the child, so the proxy's clip cannot stay as it is during
    // the call. Taking the rectangle before and after checks that the caller gets its clip back
    // unchanged.
    m_pProxy->GetRect(before);

    CAlphaSkinBorder border;
    SetHighlights(border);
    border.DrawBorder(child, m_pProxy.get(), { 0, 0, 40, 40 }, nullptr, false);
    // Inside the parent beyond the child: drawn; outside the parent: not.
    EXPECT_TRUE(IsColor(51, 51, HighlightColor(7)));
    EXPECT_TRUE(IsPaper(9, 9));
    EXPECT_TRUE(IsPaper(8, 30));
    CRect after;
    m_pProxy->GetRect(after);
    EXPECT_EQ(windows_test::RectText(after), windows_test::RectText(before));
    // Taken out of the parent before it is freed, so that the parent is not left with a pointer to
    // it.
    parent.RemoveChild(child);
    delete child;
}

TEST_F(SkinBorderTest, AlphaBackgroundShapesTheCornersWithoutTouchingTheLibraryImages)
{
    CAlphaSkinBorder border;
    border.m_BackgroundTexture = m_Images.m_Texture;
    border.m_TopLeftAlpha = m_Images.m_CornerAlpha;
    border.m_BottomRightAlpha = m_Images.m_CornerAlpha;
    CFrame* corner = GetFrameList().GetAt(uint32_t(m_Images.m_CornerAlpha));
    // Six full rows including any padding, copied so that a change made while shaping the corners
    // would show in the comparison below.
    const std::vector<uint8_t> before(corner->GetPixels(), corner->GetPixels() + 6 * corner->GetRowPitch());

    border.DrawBackground(nullptr, m_pProxy.get(), { 16, 16, 48, 48 }, nullptr);
    // Top-left corner: transparent where x + y < 5, the texture elsewhere.
    EXPECT_TRUE(IsPaper(16, 16));
    // Image pixel (5, 5) is opaque since 5 + 5 >= 5, and the texture is still read in window
    // coordinates: 21 % 8 = 5.
    EXPECT_TRUE(IsColor(16 + 5, 16 + 5, CColor(16 * 5, 16 * 5, 200, 255)));
    // Top band right of the corner image and the middle band under it.
    EXPECT_TRUE(IsColor(30, 16, CColor(16 * (30 % 8), 16 * (16 % 8), 200, 255)));
    EXPECT_TRUE(IsColor(17, 30, CColor(16 * (17 % 8), 16 * (30 % 8), 200, 255)));
    // The bottom-right corner image hangs outside the rectangle from (48, 48).
    EXPECT_TRUE(IsColor(48 + 5, 48 + 5, CColor(16 * (53 % 8), 16 * (53 % 8), 200, 255)));

    const std::vector<uint8_t> after(corner->GetPixels(), corner->GetPixels() + 6 * corner->GetRowPitch());
    EXPECT_EQ(before, after);

    // Without corner images or texture: the background colour.
    CAlphaSkinBorder plain;
    plain.m_BackgroundColor = CColor(1, 2, 3, 255);
    plain.DrawBackground(nullptr, m_pProxy.get(), { 100, 100, 110, 110 }, nullptr);
    EXPECT_TRUE(IsColor(105, 105, CColor(1, 2, 3, 255)));
}

TEST(SkinBorderClasses, RegisterTheirPropertiesInOrder)
{
    auto names = [](CClassInfo* info) {
        std::vector<std::string> out;
        // Starts after the inherited properties, so each class is checked only for what it adds
        // itself, in order of registration. A grouped property is written as "Group/Name".
        for (uint32_t i = info->GetFirstOwnPropertyIndex(); i < info->GetPropertyCount(); ++i)
        {
            const CProperty* property = info->GetPropertyAt(i);
            const std::string group = property->GetGroup();
            out.push_back(group.empty() ? property->GetName() : group + "/" + property->GetName());
        }
        return out;
    };
    EXPECT_TRUE(CSkinBorder::SGetClassInfo()->IsAbstract());
    EXPECT_EQ(names(CSkinBorder::SGetClassInfo()),
        (std::vector<std::string> { "Background Texture", "Background Color" }));
    EXPECT_EQ(names(CClassicSkinBorder::SGetClassInfo()),
        (std::vector<std::string> { "Texture Margin", "Top Outer Color", "Top Inner Color", "Bottom Inner Color",
            "Bottom Outer Color" }));
    const std::vector<std::string> alpha = names(CAlphaSkinBorder::SGetClassInfo());
    // An ASSERT, because the lines below index up to alpha[20] and must not run on a shorter list.
    ASSERT_EQ(alpha.size(), 23u);
    EXPECT_EQ(alpha[16], "Frame/Overlap Corners");
    EXPECT_EQ(alpha[17], "Frame/Top Overlap Ammount");
    EXPECT_EQ(alpha[18], "Frame/Special Top Right Highlight");
    EXPECT_EQ(alpha[19], "Decals/Top Center Decal");
    EXPECT_EQ(names(CSegmentedImageSkinBorder::SGetClassInfo()).back(), "Draw Center");
}

} // namespace
