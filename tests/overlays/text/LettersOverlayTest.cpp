// The text made of letter pictures over 26 solid letters 20 x 10, each in a
// colour of its own.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "TextOverlayTestSet.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/text/TextMadeOfImagesOverlay.h"
#include "overlays/text/TextSubstitution.h"

using namespace text_test;

namespace {

TEST(LettersOverlaySpacing, ShrinksOnePixelAtATimeUntilTheLettersFitOrTakeNoRoom)
{
    // The total is count x 20 + (count - 1) x spacing. Five letters at -2 take 92, still over 90,
    // and at -3 they take 88. The spacing stops at -20, minus a letter's width, where the total is
    // 20 however many letters there are. One letter has no gap to shrink, so a width of 15 drives
    // it to that stop. A spacing already below the stop is kept when the total fits.
    const struct {
        uint32_t m_Count;
        int32_t m_Spacing;
        uint32_t m_Width;
        int64_t m_FittedSpacing;
        // Needs 64 bits: the last case totals -6442450864.
        int64_t m_Total;
    } cases[] = {
        { 5, 2, 90, -3, 88 }, // 108 wide at first
        { 3, 2, 100, 2, 64 }, // fits as it is
        { 5, 2, 10, -20, 20 }, // stops with letters on top of each other
        { 1, 2, 15, -20, 20 }, // one letter: only the stop ends it
        { 2, INT32_MAX, 100, 60, 100 }, // a spacing from a file two billion steps off
        { 4, INT32_MIN, 10, INT32_MIN, 80 + 3 * int64_t(INT32_MIN) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Count);
        const CLetterSpacing fitted = FitLetterSpacing(c.m_Count, kLetterWidth, c.m_Spacing, c.m_Width);
        EXPECT_EQ(fitted.m_Spacing, c.m_FittedSpacing);
        EXPECT_EQ(fitted.m_Total, c.m_Total);
    }
}

class LettersOverlay : public TextOverlayTest {
protected:
    void SetUp() override
    {
        TextOverlayTest::SetUp();
        m_Letters.ResetToDefaults();
        m_Letters.m_LetterA = m_LetterA;
        // With the default spacing of 2, letters start 22 pixels apart, at columns 40, 62, 84 and
        // 106.
        m_Letters.m_TopLeft = { 40, 30 };
    }
    // The letter whose picture covers (x, 30 + 5), or 0 for paper.
    char LetterAt(int32_t x) const
    {
        // Row 35 runs through the middle of the letters, which cover rows 30 to 39.
        const CColor color = Pixel(x, 35);
        for (uint32_t i = 0; i < 26; ++i)
            if (Same(color, LetterColor(i)))
                return char('A' + i);
        // A colour that is neither a letter's nor paper gives '?', so a blended pixel fails checks
        // for a letter and for paper alike.
        return Same(color, kPaper) ? 0 : '?';
    }

    CFrameOverlayTextMadeOfImagesOverlay m_Letters;
};

TEST_F(LettersOverlay, QuizDrawsQIAndZWithTheAdvanceOfThreeCharacters)
{
    // The "u" after the "q" takes neither a picture nor room. Three pictures and two gaps make 64
    // pixels, so Z ends at column 103.
    m_Letters.SetText(CJString("quiz"));
    Draw(m_Letters);
    EXPECT_EQ(LetterAt(40), 'Q');
    EXPECT_EQ(LetterAt(59), 'Q');
    EXPECT_EQ(LetterAt(60), 0); // the spacing
    EXPECT_EQ(LetterAt(62), 'I');
    EXPECT_EQ(LetterAt(84), 'Z');
    EXPECT_EQ(LetterAt(103), 'Z');
    // A fourth letter would start here if the "u" had its own advance.
    EXPECT_EQ(LetterAt(106), 0);
    EXPECT_EQ(LetterAt(39), 0);
}

TEST_F(LettersOverlay, OtherCharactersAdvanceWithoutDrawing)
{
    m_Letters.SetText(CJString("A-b"));
    Draw(m_Letters);
    EXPECT_EQ(LetterAt(40), 'A');
    EXPECT_EQ(LetterAt(62), 0);
    // The small letter uses the same picture as the capital, and the dash has taken 20 + 2 pixels
    // before it.
    EXPECT_EQ(LetterAt(84), 'B');
}

TEST_F(LettersOverlay, FiveLettersSqueezeIntoNinetyPixels)
{
    m_Letters.SetText(CJString("ABCDE"));
    m_Letters.m_Width = 90;
    Draw(m_Letters);
    // Spacing -3: each letter starts 17 pixels after the last and covers
    // its last three columns.
    EXPECT_EQ(LetterAt(40), 'A');
    // A's picture reaches column 59, so B shows here only because later letters are drawn over
    // earlier ones.
    EXPECT_EQ(LetterAt(57), 'B');
    EXPECT_EQ(LetterAt(40 + 4 * 17), 'E');
    EXPECT_EQ(LetterAt(40 + 88 - 1), 'E');
    EXPECT_EQ(LetterAt(40 + 88), 0);
}

TEST_F(LettersOverlay, StartsWhereTheJustificationPutsTheTotal)
{
    // "MMM" is 3 x 20 + 2 x 2 = 64 pixels wide and fits in 100, so it starts at 40, 58 or 76. The
    // single "M" stays 20 wide in a box of 15 and starts 2 pixels left of it.
    const struct {
        uint32_t m_Justification;
        uint32_t m_Width;
        int32_t m_FirstColumn;
    } cases[] = {
        { kJustifyLeft, 100, 40 },
        { kJustifyCenter, 100, 40 + (100 - 64) / 2 },
        { kJustifyRight, 100, 40 + 100 - 64 },
        // One letter wider than the box: (15 - 20) / 2 rounds toward 0.
        { kJustifyCenter, 15, 38 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_FirstColumn);
        m_pTarget->FillWithColor(kPaper);
        m_Letters.m_Justification = c.m_Justification;
        m_Letters.m_Width = c.m_Width;
        m_Letters.SetText(CJString(c.m_Width == 15 ? "M" : "MMM"));
        Draw(m_Letters);
        EXPECT_EQ(LetterAt(c.m_FirstColumn), 'M');
        // Paper just before the letter shows that this is its first column and not one further in.
        EXPECT_EQ(LetterAt(c.m_FirstColumn - 1), 0);
    }
}

TEST_F(LettersOverlay, AnEmptyTextDrawsOnlyTheGuides)
{
    m_Letters.SetText(CJString(""));
    m_Letters.m_Width = 100;
    m_Context.m_bEditing = true;
    Draw(m_Letters);
    const CColor white(255, 255, 255, 255);
    EXPECT_TRUE(Same(Pixel(40, 30), white));
    EXPECT_TRUE(Same(Pixel(40, 40), white));
    EXPECT_TRUE(Same(Pixel(140, 35), white));
    // The bounds exclude their right and bottom ends, so the guides reach column 140, which is 40
    // + 100, and row 40, one letter height below the top.
    const CRect ink = InkBounds(*m_pTarget);
    EXPECT_EQ(ink.left, 40);
    EXPECT_EQ(ink.right, 141);
    EXPECT_EQ(ink.top, 30);
    EXPECT_EQ(ink.bottom, 41);
    EXPECT_TRUE(Same(Pixel(90, 35), kPaper));
}

TEST_F(LettersOverlay, IgnoresTheContextsOpacityAndTransform)
{
    m_Letters.SetText(CJString("Overlay"));
    Draw(m_Letters);
    std::unique_ptr<CStandAloneFrame> plain = NewTarget();
    // The first drawing stays on m_pTarget. The second, with the changed context, goes to a frame
    // of its own so that the two can be compared.
    m_Context.m_pTarget = plain.get();
    m_Context.m_Opacity = 0.25f;
    m_Context.m_Rotation = 30.0f;
    m_Context.m_ScaleX = m_Context.m_ScaleY = 2.0f;
    m_Context.m_OffsetX = 7.0f;
    Draw(m_Letters);
    EXPECT_TRUE(SamePixels(*plain, *m_pTarget));
}

TEST_F(LettersOverlay, TranslatesThenSubstitutes)
{
    CTextSubstitutionList substitutions;
    substitutions.Add("%s[Name]", "ZZ");
    m_Context.m_pSubstitutions = &substitutions;
    m_Letters.SetText(CJString("%s[Name]"));
    Draw(m_Letters);
    // Without the substitution column 40 would be blank, since "%" has no picture, and "S" would
    // follow at 62.
    EXPECT_EQ(LetterAt(40), 'Z');
    EXPECT_EQ(LetterAt(62), 'Z');
    EXPECT_EQ(LetterAt(84), 0);
}

} // namespace
