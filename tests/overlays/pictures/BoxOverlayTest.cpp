/*
 * Draws box overlays onto the fixture's 200 x 160 target and compares the result with colours
 * worked out independently from the box's geometry. A test builds a box with MakeBox, changes its
 * public fields where the case needs it, and passes it to the fixture's Draw, which also checks
 * that the draw context came back unchanged. The expected picture comes from RingOf, which numbers
 * a box's pixels by their distance from its edge. Extreme coordinates are covered too, since boxes
 * are given in full 32-bit integers. The last test draws nothing and looks only at defaults and
 * movement.
 */
#include <gtest/gtest.h>

#include <climits>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>

#include "PictureOverlayTestSet.h"
#include "overlays/pictures/BoxFrameOverlay.h"
#include "overlays/pictures/PictureLayouts.h"

using namespace pictures_test;

namespace {

const CColor kFill(200, 40, 40, 255);
const CColor kOutline(40, 220, 90, 255);

class PicturesBoxOverlay : public PictureOverlayTest {
protected:
    static std::unique_ptr<CBoxFrameOverlay> MakeBox(
        int32_t x, int32_t y, int32_t width, int32_t height, int32_t outlineWidth)
    {
        return std::unique_ptr<CBoxFrameOverlay>(NewBox({ x, y }, { width, height }, kFill, kOutline, outlineWidth));
    }
    // Every pixel of the target against expected(x, y).
    void ExpectPixels(const std::function<CColor(int32_t, int32_t)>& expected, const char* what) const
    {
        int32_t wrong = 0;
        // The && runs the counter only for pixels that differ, so wrong counts all mismatches
        // while just the first three are described. The closing EXPECT_EQ then reports the total,
        // which keeps a fully wrong picture from printing 32000 messages.
        for (int32_t y = 0; y < int32_t(kTargetHeight); ++y)
            for (int32_t x = 0; x < int32_t(kTargetWidth); ++x)
                if (!SameColor(Pixel(x, y), expected(x, y)) && ++wrong <= 3)
                    ADD_FAILURE() << what << ": (" << x << ", " << y << ") is " << Describe(Pixel(x, y))
                                  << ", expected " << Describe(expected(x, y));
        EXPECT_EQ(wrong, 0) << what;
    }
};

// The ring (0 = the outermost) of a pixel of the box at (left, top) of the
// given size, or -1 outside it.
int32_t RingOf(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // The right and bottom edges are exclusive: a 10 x 10 box at (20, 30) covers x 20..29 and y
    // 30..39.
    if (x < left || y < top || x >= left + width || y >= top + height)
        return -1;
    // The ring is the distance to the nearest edge. For pixel (22, 35) of that box the distances
    // are 2, 5, 7 and 4, so it lies in ring 2, the first fill ring under two outlines.
    return std::min({ x - left, y - top, left + width - 1 - x, top + height - 1 - y });
}

TEST_F(PicturesBoxOverlay, OutlinesRoundInwardsAndTheFillTakesWhatIsLeft)
{
    // A box has as many rings as half its shorter side, rounded up: 10 x 10 gives 5, and 7 x 3
    // gives 2, the second being its middle row. Wider outlines cannot add more.
    const struct {
        const char* m_What;
        int32_t m_X, m_Y, m_Width, m_Height, m_OutlineWidth;
        uint8_t m_OutlineAlpha;
        int32_t m_ExpectedOutlines; // rings drawn in the outline colour; -1 none, fill everywhere
    } cases[] = {
        { "two outlines around a 6 x 6 fill", 20, 30, 10, 10, 2, 255, 2 },
        { "an invisible outline leaves the whole box to the fill", 20, 30, 10, 10, 2, 0, 0 },
        { "a negative size is the same box", 30, 40, -10, -10, 2, 255, 2 },
        { "outline width 0 is only the fill", 20, 30, 10, 10, 0, 255, 0 },
        { "a huge outline width ends when the box is used up", 20, 30, 10, 10, 2000000000, 255, 5 },
        { "a box of odd size is used up in the middle", 20, 30, 7, 3, 9, 255, 2 },
    };
    for (const auto& c : cases) {
        m_pTarget->FillWithColor(kPaper);
        auto box = MakeBox(c.m_X, c.m_Y, c.m_Width, c.m_Height, c.m_OutlineWidth);
        box->m_OutlineColor.SetRGBA(40, 220, 90, c.m_OutlineAlpha);
        Draw(*box);
        ExpectPixels(
            [&](int32_t x, int32_t y) {
                // The expected box is the same for all cases. Position (30, 40) with size -10 x
                // -10 spans back to (20, 30), so only the absolute sizes are needed here.
                const int32_t ring = RingOf(x, y, 20, 30, std::abs(c.m_Width), std::abs(c.m_Height));
                if (ring < 0)
                    return kPaper;
                return ring < c.m_ExpectedOutlines ? kOutline : kFill;
            },
            c.m_What);
    }
}

TEST_F(PicturesBoxOverlay, ATranslucentFillBlendsAndAnInvisibleFillLeavesTheInside)
{
    auto box = MakeBox(20, 30, 10, 10, 1);
    // The fill keeps white as its colour, so that drawing it despite alpha 0 would show clearly
    // against the dark paper.
    box->m_FillColor.SetRGBA(255, 255, 255, 0);
    Draw(*box);
    EXPECT_TRUE(SameColor(Pixel(20, 30), kOutline));
    EXPECT_TRUE(IsPaper(25, 35));

    // This draw goes over the first without repainting. That works because the invisible fill left
    // the inside as paper, which is the background the blend is worked out from.
    box->m_FillColor.SetRGBA(210, 220, 230, 128);
    Draw(*box);
    const CColor inside = Pixel(25, 35);
    // Paper red 10 and fill red 210 at alpha 128 give 28150 / 255 = 110; the tolerance of 2 allows
    // for different rounding in the blend.
    EXPECT_NEAR(inside.GetRed(), (10 * 127 + 210 * 128) / 255, 2);
    EXPECT_NEAR(inside.GetBlue(), (30 * 127 + 230 * 128) / 255, 2);
}

TEST_F(PicturesBoxOverlay, BoxesFarBeyondTheTargetEndAtOnceAndDrawOnlyWhatShows)
{
    // Each would take up to two billion outline rounds if they were all
    // drawn; only those that show are.
    const struct {
        const char* m_What;
        int32_t m_X, m_Y, m_Width, m_Height;
        int32_t m_OutlineAbove; // rows above this one are all outline, the rest paper
    } cases[] = {
        { "around the whole target", -1000000000, -1000000000, 2000000000, 2000000000, int32_t(kTargetHeight) },
        { "ending left of the target", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0 },
        { "past the largest coordinate", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, 0 },
        { "negative from the largest coordinate", INT32_MAX, 0, INT32_MIN, 100, 100 },
    };
    for (const auto& c : cases) {
        m_pTarget->FillWithColor(kPaper);
        auto box = MakeBox(c.m_X, c.m_Y, c.m_Width, c.m_Height, INT32_MAX);
        Draw(*box);
        ExpectPixels([&](int32_t, int32_t y) { return y < c.m_OutlineAbove ? kOutline : kPaper; }, c.m_What);
    }

    // A box whose left edge only shows: its outline rounds stop when they
    // leave the target, the fill right of them.
    m_pTarget->FillWithColor(kPaper);
    // Top and bottom edges lie a billion pixels away, so only the left outline, columns 190..193,
    // and the fill in 194..199 can show.
    auto edge = MakeBox(190, -1000000000, 2000000000, 2000000000, 4);
    Draw(*edge);
    ExpectPixels([](int32_t x, int32_t) { return x < 190 ? kPaper : x < 194 ? kOutline : kFill; }, "left edge");
}

TEST_F(PicturesBoxOverlay, TheTransformAndOpacityOfTheContextDoNotApply)
{
    m_Context.m_Opacity = 0.25f;
    m_Context.m_Rotation = 45.0f;
    m_Context.m_ScaleX = 3.0f;
    m_Context.m_OffsetX = 50.0f;
    auto box = MakeBox(20, 30, 10, 10, 1);
    Draw(*box);
    EXPECT_TRUE(SameColor(Pixel(20, 30), kOutline));
    EXPECT_TRUE(SameColor(Pixel(25, 35), kFill));
    // (30, 40) is the first pixel diagonally past the untransformed box, whose last one is (29,
    // 39).
    EXPECT_TRUE(IsPaper(30, 40));
}

TEST_F(PicturesBoxOverlay, StartsAsTheEditorsMakeItAndMovesByItsPositon)
{
    CBoxFrameOverlay box;
    box.ResetToDefaults();
    EXPECT_EQ(box.m_Position.x, 100);
    EXPECT_EQ(box.m_Size.y, 100);
    EXPECT_EQ(box.m_OutlineWidth, 1);
    EXPECT_EQ(box.m_FillColor.GetPixel32(), 0xFF000000u);
    EXPECT_EQ(box.m_OutlineColor.GetPixel32(), 0xFFFFFFFFu);
    box.OffsetBy(-30, 5);
    EXPECT_EQ(box.m_Position.x, 70);
    EXPECT_EQ(box.m_Position.y, 105);
    // Movement wraps round at the end of the range instead of stopping there: 2147483647 + 1
    // becomes -2147483648. Plain signed addition would be undefined for this in C++.
    box.m_Position.x = INT32_MAX;
    box.OffsetBy(1, 0);
    EXPECT_EQ(box.m_Position.x, INT32_MIN);
}

} // namespace
