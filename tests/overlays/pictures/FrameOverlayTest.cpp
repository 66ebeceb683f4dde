/*
 * Checks how an overlay that shows one library frame places, turns and describes its picture. The
 * fixture enters a picture with four differently coloured quarters and points the overlay at it by
 * index, so sampling a few pixels tells both where the picture landed and which way round it is.
 * Tests then vary the draw context, the index or the library and sample again. ExpectPlainPicture
 * holds the untransformed result, shared by the plain draw and the one with the editor open.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "PictureOverlayTestSet.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/pictures/FrameOverlayFrameOverlay.h"

using namespace pictures_test;

namespace {

const CColor kTopLeft(250, 0, 0, 255);
const CColor kTopRight(0, 250, 0, 255);
const CColor kBottomRight(0, 0, 250, 255);
const CColor kBottomLeft(250, 250, 0, 255);

// 64 x 32, one colour per quarter, hot spot at the top left.
CStandAloneFrame* MakeQuarters()
{
    return MakeFrame(64, 32, [](int32_t x, int32_t y) {
        if (y < 16)
            return x < 32 ? kTopLeft : kTopRight;
        return x < 32 ? kBottomLeft : kBottomRight;
    });
}

// Stands in for the editor query that the fixture clears in SetUp and restores in TearDown.
bool EditorOpen()
{
    return true;
}

class PicturesFrameOverlay : public PictureOverlayTest {
protected:
    void SetUp() override
    {
        // The base must run first: it empties the frame library and enters the placeholder, and
        // would throw away a picture added before it. AddFrame returns the index that m_Image
        // needs.
        PictureOverlayTest::SetUp();
        m_Overlay.m_Image = AddFrame("Pictures/Quarters", MakeQuarters());
        m_Overlay.m_Position = { 10, 20 };
    }
    // The picture drawn plainly with its top left at (10, 20).
    void ExpectPlainPicture() const
    {
        EXPECT_TRUE(SameColor(Pixel(10, 20), kTopLeft)) << Describe(Pixel(10, 20));
        // The last column is 10 + 64 - 1 = 73 and the last row 20 + 32 - 1 = 51. The paper checks
        // below sit one pixel outside those limits.
        EXPECT_TRUE(SameColor(Pixel(73, 20), kTopRight));
        EXPECT_TRUE(SameColor(Pixel(73, 51), kBottomRight));
        EXPECT_TRUE(SameColor(Pixel(10, 51), kBottomLeft));
        EXPECT_TRUE(IsPaper(9, 20));
        EXPECT_TRUE(IsPaper(74, 51));
        EXPECT_TRUE(IsPaper(10, 52));
    }

    CFrameOverlayFrameOverlay m_Overlay;
};

TEST_F(PicturesFrameOverlay, DrawsItsPictureAtItsPosition)
{
    Draw(m_Overlay);
    ExpectPlainPicture();
}

TEST_F(PicturesFrameOverlay, TurnsAboutTheMiddleOfItsPicture)
{
    // 90 degrees about (10 + 64 / 2, 20 + 32 / 2) = (42, 36): the picture
    // then covers x 26..58 and y 4..68, its top left corner at the top right.
    m_Context.m_Rotation = 90.0f;
    Draw(m_Overlay);
    // The samples lie two pixels inside the turned edges and the paper checks two pixels outside,
    // which leaves room for rounding and filtering at the border.
    EXPECT_TRUE(SameColor(Pixel(56, 6), kTopLeft)) << Describe(Pixel(56, 6));
    EXPECT_TRUE(SameColor(Pixel(56, 66), kTopRight)) << Describe(Pixel(56, 66));
    EXPECT_TRUE(SameColor(Pixel(28, 66), kBottomRight)) << Describe(Pixel(28, 66));
    EXPECT_TRUE(SameColor(Pixel(28, 6), kBottomLeft)) << Describe(Pixel(28, 6));
    EXPECT_TRUE(IsPaper(42, 2));
    EXPECT_TRUE(IsPaper(42, 70));
    EXPECT_TRUE(IsPaper(24, 36));
    EXPECT_TRUE(IsPaper(60, 36));
}

// Placed past the drawable range, the picture is not drawn even where the
// context's offset would bring it back: its position cannot become a pixel.
TEST_F(PicturesFrameOverlay, PastTheDrawableRangeDrawsNothing)
{
    // Both numbers are exact as floats, whose spacing here is 128. Their sum is x = 128, well
    // inside the target, so a draw that merely added the offset would show up in row 21.
    m_Overlay.m_Position = { 1073741952, 20 }; // 2^30 + 128
    m_Context.m_OffsetX = -1073741824.0f;
    Draw(m_Overlay);
    EXPECT_EQ(RunLength(0, 21, 1, 0, kPaper), int32_t(kTargetWidth));
}

TEST_F(PicturesFrameOverlay, DrawsPlainAndOpaqueWhileTheGameEditorIsOpen)
{
    m_Context.m_Rotation = 30.0f;
    m_Context.m_Opacity = 0.5f;
    m_Context.m_ScaleX = 2.0f;
    Draw(m_Overlay);
    // Shows that the context does change the picture while no editor is reported open; without
    // this the second half would prove nothing.
    EXPECT_FALSE(SameColor(Pixel(10, 20), kTopLeft));

    m_pTarget->FillWithColor(kPaper);
    SetGameEditorOpenQuery(&EditorOpen);
    Draw(m_Overlay);
    ExpectPlainPicture();
}

TEST_F(PicturesFrameOverlay, ReadsEntryZeroPastTheEndAndNothingFromAnEmptyLibrary)
{
    // The library holds only the placeholder and the quarters, so index 1000 falls back to entry
    // 0. That frame is 4 x 4 and covers x 10..13, which leaves (14, 20) as paper.
    m_Overlay.m_Image = 1000;
    Draw(m_Overlay);
    EXPECT_TRUE(SameColor(Pixel(10, 20), kPlaceholder));
    EXPECT_TRUE(IsPaper(14, 20));

    m_pTarget->FillWithColor(kPaper);
    // Removing the placeholder as well leaves no entry to fall back on, so GetImage returns null
    // and Draw has to cope with that.
    GetFrameList().RemoveAll();
    EXPECT_EQ(m_Overlay.GetImage(), nullptr);
    Draw(m_Overlay);
    EXPECT_TRUE(IsPaper(10, 20));
}

TEST_F(PicturesFrameOverlay, DescribesItselfByItsPicturesFileName)
{
    CJString friendly;
    m_Overlay.GetClassInfo()->GetFriendlyName(friendly);
    CJString description;
    m_Overlay.GetDescription(description, nullptr);
    // Only the part of the library name after the slash appears: "Pictures/Quarters" gives
    // "Quarters".
    EXPECT_STREQ(description.GetCString(), (std::string(friendly.GetCString()) + " Quarters").c_str());
    m_Overlay.m_Image = 1000;
    m_Overlay.GetDescription(description, nullptr);
    EXPECT_STREQ(description.GetCString(), (std::string(friendly.GetCString()) + " Placeholder").c_str());
}

TEST_F(PicturesFrameOverlay, MovesByItsPosition)
{
    m_Overlay.OffsetBy(5, -25);
    EXPECT_EQ(m_Overlay.m_Position.x, 15);
    EXPECT_EQ(m_Overlay.m_Position.y, -5);
}

} // namespace
