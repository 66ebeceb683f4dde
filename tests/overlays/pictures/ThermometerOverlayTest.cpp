/*
 * Draws a bar overlay that fills part of its picture, in the ratio of a value text to a range
 * text, and measures the filled run of pixels on the target. The fixture registers a lying bar, an
 * upright bar and a background, and each drawing test sets up its own overlay with their indices.
 * The texts go through the context's substitutions and are then read as numbers; while editing,
 * the clock sets the fill instead. The last test checks the number reading on its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "PictureOverlayTestSet.h"
#include "overlays/pictures/ThermometerFrameOverlay.h"
#include "overlays/text/TextSubstitution.h"

using namespace pictures_test;

namespace {

const CColor kBar(250, 200, 0, 255);
const CColor kBackground(60, 60, 160, 255);

class PicturesBarOverlay : public PictureOverlayTest {
protected:
    void SetUp() override
    {
        PictureOverlayTest::SetUp();
        m_Across = AddSequence("Bars/Across", MakeSequence({ SolidFrame(40, 10, kBar) }));
        m_Upright = AddSequence("Bars/Upright", MakeSequence({ SolidFrame(10, 40, kBar) }));
        // The trailing 2, 2 shifts the picture up and left, so a background of 44 x 14 leaves a
        // border of 2 pixels around the 40 x 10 bar.
        m_Background = AddSequence("Bars/Background", MakeSequence({ MakeFrame(44, 14, [](int32_t, int32_t) {
            return kBackground;
        }, 2, 2) }));
    }

    uint32_t m_Across = 0;
    uint32_t m_Upright = 0;
    uint32_t m_Background = 0;
};

TEST_F(PicturesBarOverlay, FillsInProportionToTheSubstitutedValueOverTheRange)
{
    // This is 10^400, more than even a double can hold.
    const std::string huge = "1" + std::string(400, '0');
    // Each bar is 40 pixels long, so 75 of 100 fills 30 and "-30", read as 30, fills 12. While
    // editing, the milliseconds within the second count: 2250 leaves 250, a quarter or 10 pixels,
    // and 5500 leaves 500, or 20. The values 100 and 0 given there would fill all or nothing,
    // which shows that they are not used.
    const struct {
        const char* m_What;
        std::string m_Value;
        std::string m_Range;
        const char* m_Substituted; // the text of "%s[Value]"
        bool m_Vertical;
        bool m_Editing;
        uint32_t m_Tick;
        int32_t m_Expected; // pixels filled from the bar's start
    } cases[] = {
        { "letters are stripped", "%s[Value] apples", "%s[MaxValue]", "75", false, false, 0, 30 },
        { "a range of 0 is empty", "%s[Value]", "0", "75", false, false, 0, 0 },
        { "a value above the range is full", "%s[Value]", "%s[MaxValue]", "150", false, false, 0, 40 },
        { "a value beyond any number counts as 0", huge, "100", "", false, false, 0, 0 },
        { "a range beyond any number counts as 0", "50", huge, "", false, false, 0, 0 },
        { "a minus sign is stripped with the letters", "-30", "100", "", false, false, 0, 12 },
        { "a vertical bar fills from the bottom", "%s[Value]", "%s[MaxValue]", "25", true, false, 0, 10 },
        { "editing sweeps once a second", "%s[Value]", "%s[MaxValue]", "100", false, true, 2250, 10 },
        { "editing sweeps a vertical bar too", "0", "100", "", true, true, 5500, 20 },
    };
    for (const auto& c : cases) {
        // A longer bar from the case before would otherwise show beyond this one's end.
        m_pTarget->FillWithColor(kPaper);
        CTextSubstitutionList substitutions;
        substitutions.Add("%s[Value]", c.m_Substituted);
        substitutions.Add("%s[MaxValue]", "100");
        // The context keeps only the address, so the list has to live until the draw is done and
        // is set again in each round.
        m_Context.m_pSubstitutions = &substitutions;
        m_Context.m_bEditing = c.m_Editing;
        s_Tick = c.m_Tick;
        CThermometerFrameOverlay bar;
        bar.m_Value = c.m_Value.c_str();
        bar.m_Range = c.m_Range.c_str();
        bar.m_FillSequence = c.m_Vertical ? m_Upright : m_Across;
        bar.m_bVertical = c.m_Vertical;
        bar.m_Position = { 20, 30 };
        Draw(bar);
        if (c.m_Vertical) {
            // The upright bar covers rows 30 to 69, so the count starts at its lowest row and goes
            // up. The pixel after the run must be paper, which shows that the fill ended there and
            // did not change to another colour.
            EXPECT_EQ(RunLength(25, 69, 0, -1, kBar), c.m_Expected) << c.m_What;
            EXPECT_TRUE(IsPaper(25, 69 - c.m_Expected)) << c.m_What;
        } else {
            EXPECT_EQ(RunLength(20, 35, 1, 0, kBar), c.m_Expected) << c.m_What;
            EXPECT_TRUE(IsPaper(20 + c.m_Expected, 35)) << c.m_What;
        }
    }
}

TEST_F(PicturesBarOverlay, DrawsItsBackgroundUnlessItIsEntryZeroAndIgnoresTheTransform)
{
    // Each of these would show if applied: the turn and the scale would move or stretch the bar,
    // and half opacity would blend its colour so that the run of exact kBar pixels came out as 0.
    m_Context.m_Rotation = 90.0f;
    m_Context.m_Opacity = 0.5f;
    m_Context.m_ScaleY = 2.0f;
    CThermometerFrameOverlay bar;
    bar.m_Value = "1";
    bar.m_Range = "2";
    bar.m_FillSequence = m_Across;
    bar.m_Position = { 20, 30 };
    Draw(bar);
    // Entry 0 means no background: the placeholder is not drawn.
    EXPECT_TRUE(IsPaper(19, 29));
    EXPECT_EQ(RunLength(20, 35, 1, 0, kBar), 20);

    bar.m_BackgroundSequence = m_Background;
    Draw(bar);
    EXPECT_TRUE(SameColor(Pixel(18, 28), kBackground));
    // The last background pixel: 18 + 44 - 1 = 61 across and 28 + 14 - 1 = 41 down.
    EXPECT_TRUE(SameColor(Pixel(61, 41), kBackground));
    EXPECT_EQ(RunLength(20, 35, 1, 0, kBar), 20);
    EXPECT_TRUE(SameColor(Pixel(40, 35), kBackground));
}

TEST_F(PicturesBarOverlay, ExtremePositionsAndBoundsDrawNothingAmiss)
{
    CThermometerFrameOverlay bar;
    bar.m_Value = "1";
    bar.m_Range = "1";
    bar.m_FillSequence = m_Across;
    // In the last position the left edge still fits in 32 bits, but adding the bar's width of 40
    // does not.
    for (const CPoint position : { CPoint { INT32_MAX, INT32_MAX }, CPoint { INT32_MIN, INT32_MIN },
             CPoint { INT32_MAX - 5, 0 } }) {
        bar.m_Position = position;
        Draw(bar);
    }
    // An empty fill sequence keeps its start bounds, which cover nothing.
    bar.m_FillSequence = AddSequence("Bars/Empty", MakeSequence({}));
    bar.m_Position = { 0, 0 };
    Draw(bar);
    // Nothing clears the target in this test, so this covers every draw above. Rows 7 apart cannot
    // miss a whole bar 10 pixels tall.
    for (int32_t y = 0; y < int32_t(kTargetHeight); y += 7)
        EXPECT_EQ(RunLength(0, y, 1, 0, kPaper), int32_t(kTargetWidth)) << y;
}

TEST_F(PicturesBarOverlay, ReadsNumbersFromTheDigitsAndPointsOnly)
{
    // Other characters are dropped before the text is read, so "1e3" becomes "13" and not a
    // thousand. "v1.2.3" becomes "1.2.3", where reading stops at the second point. The 61 nines
    // would fit a double but not a float, and count as 0.
    EXPECT_EQ(ReadBarNumber(CJString("12.5 of them")), 12.5f);
    EXPECT_EQ(ReadBarNumber(CJString("v1.2.3")), 1.2f);
    EXPECT_EQ(ReadBarNumber(CJString("1e3")), 13.0f);
    EXPECT_EQ(ReadBarNumber(CJString("no digits")), 0.0f);
    EXPECT_EQ(ReadBarNumber(CJString(("9" + std::string(60, '9')).c_str())), 0.0f);
}

} // namespace
