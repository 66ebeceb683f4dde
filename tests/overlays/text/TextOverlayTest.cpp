// The text overlay in DejaVu Sans: the font it picks, the box it wraps in,
// shrinking to fit, cutting off, centring and the editing guides.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TextOverlayTestSet.h"
#include "objects/files/ObjectTextReader.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/base/OverlayTestStreams.h"
#include "overlays/text/OverlayJustification.h"
#include "overlays/text/TextFitScale.h"
#include "overlays/text/TextMadeOfImagesOverlay.h"
#include "overlays/text/TextOverlay.h"

using namespace text_test;

namespace {

// Long enough to take more than three lines at a width of 160, so it overflows the boxes of 40 and
// 60 pixels used below.
const char* const kLongText = "The quick brown fox jumps over the lazy dog while the five boxing wizards "
                              "jump quickly and a wizard's job is to vex chumps quickly in fog.";

// Stored layouts name these classes and keys: none of them may change.
TEST(TextOverlayClasses, AreRegisteredWithTheKeysOfStoredLayouts)
{
    // The keys stand in the order in which the class lists them, with the parent's ID and Opacity
    // first. A grouped key is written as its group, a slash and its name.
    const struct {
        const char* m_Name;
        std::vector<std::string> m_Keys;
    } classes[] = {
        { "CFrameOverlayTextOverlay",
            { "ID", "Opacity", "Text Font", "Text Bounds Left", "Text Bounds Width", "Text Bounds Height",
                "Scale Text To Fit Box", "Pixels Between Lines", "Justification", "Text String",
                "Center Vertically", "Margins and Folding/Initial Left Margin",
                "Margins and Folding/Initial Right Margin", "Margins and Folding/Folded Left Margin",
                "Margins and Folding/Folded Right Margin", "Margins and Folding/Bullet Margin" } },
        { "CFrameOverlayTextMadeOfImagesOverlay",
            { "ID", "Opacity", "Picture Of An A", "Space Between Letters", "Text Bounds Left",
                "Text Bounds Width", "Justification", "Text String" } },
    };
    for (const auto& c : classes) {
        CClassInfo* info = CClassInfoList::GetInstance().FindByName(c.m_Name);
        // The checks after this one use the pointer, so the test has to stop here on an unknown
        // name.
        ASSERT_NE(info, nullptr) << c.m_Name;
        ASSERT_NE(info->GetParent(), nullptr);
        EXPECT_STREQ(info->GetParent()->GetName(), "CFrameOverlay");
        EXPECT_FALSE(info->IsAbstract());
        std::vector<std::string> keys;
        // The index starts after the properties that every CObject has, so the list begins with
        // those of CFrameOverlay.
        for (uint32_t i = CObject::SGetClassInfo()->GetPropertyCount(); i < info->GetPropertyCount(); ++i) {
            const CProperty* property = info->GetPropertyAt(i);
            const std::string group = property->GetGroup();
            keys.emplace_back((group.empty() ? "" : group + "/") + property->GetName());
        }
        // Compares whole lists, so a key added, removed, renamed or moved fails here.
        EXPECT_EQ(keys, c.m_Keys) << c.m_Name;
    }
}

using TextOverlayFiles = TextOverlayTest;

TEST_F(TextOverlayFiles, DefaultsAndOlderKeyNamesRead)
{
    CFrameOverlayTextOverlay text;
    text.ResetToDefaults();
    EXPECT_EQ(text.m_BoxWidth, 350u);
    EXPECT_EQ(text.m_BoxHeight, 0u);
    EXPECT_EQ(text.m_LineSpacing, 2u);
    EXPECT_EQ(text.m_Justification, uint32_t(kJustifyLeft));
    EXPECT_EQ(text.GetText(), "* Some cool message to show");
    CFrameOverlayTextMadeOfImagesOverlay letters;
    letters.ResetToDefaults();
    EXPECT_EQ(letters.m_LetterSpacing, 2);
    EXPECT_EQ(letters.m_Width, 350u);
    EXPECT_EQ(letters.GetText(), "* Some cool message to put in the slideshow!");

    // Nearly every value set here differs from its default, so a key that is lost in reading comes
    // back as the default and changes the written form. The height stays 0 because that is the
    // value stored as "Unlimited".
    text.m_Font = 5;
    text.m_BoxTopLeft = { -4, 9 };
    text.m_BoxWidth = 200;
    text.m_BoxHeight = 0;
    text.m_bFitToBox = true;
    text.m_bCenterVertically = true;
    text.m_Justification = kJustifyRight;
    std::string form = overlaytest::TextFormOf(text);
    EXPECT_NE(form.find("\tText Bounds Height=Unlimited\r\n"), std::string::npos) << form;
    EXPECT_NE(form.find("\tJustification=Justify Right\r\n"), std::string::npos) << form;
    EXPECT_NE(form.find("\tText Font=Fonts/Five\r\n"), std::string::npos) << form;
    // Files written before the keys were renamed.
    const std::string written = form;
    // Swaps four keys of the written form for their older names and leaves the values alone. The
    // equals sign in the search text keeps it from matching a longer key.
    for (const auto& [now, before] :
        { std::pair<std::string, std::string> { "Text Bounds Left=", "Text HotSpot Coordinates=" },
            { "Text Bounds Width=", "Text Wrapping Width=" },
            { "Scale Text To Fit Box=", "Scale Text To Fit Height=" },
            { "Center Vertically=", "m_CenterVertically=" } }) {
        const size_t at = form.find(now);
        ASSERT_NE(at, std::string::npos) << now;
        form.replace(at, now.size(), before);
    }
    std::unique_ptr<CObject> again(overlaytest::ReadTextForm(form));
    ASSERT_NE(again, nullptr) << form;
    // Written again, the object must give the current names and the same values. This covers the
    // reading of the old keys and the writing of the new ones in one comparison.
    EXPECT_EQ(overlaytest::TextFormOf(*again), written);

    CJString description;
    // The description shows the text with its placeholder unreplaced, after a space.
    text.SetText(CJString("Score: %s[Score]"));
    EXPECT_NE(std::string(text.GetDescription(description, nullptr).GetCString()).find(" Score: %s[Score]"),
        std::string::npos);
}

TEST(TextOverlayFitScale, IsTheLowerBoundAfterSixLayouts)
{
    // A text whose area is kept: height x wrapping width = area.
    const struct {
        // The largest fitting scales are about 0.707, 0.483 and 0.001. The last is so small that
        // all six tries fail and the lower end of the search is returned.
        uint32_t m_BoxWidth;
        uint32_t m_BoxHeight;
        int32_t m_Area;
    } cases[] = { { 200, 100, 40000 }, { 350, 60, 90000 }, { 100, 1, 100000000 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_BoxHeight);
        std::vector<uint32_t> widths;
        // Stands in for the font's layout: it notes each width asked for and returns the height
        // that keeps the area. At width 400 an area of 40000 gives a height of 100, which scaled
        // by 0.5 is 50.
        const float scale = ComputeTextFitScale(c.m_BoxWidth, c.m_BoxHeight, [&](uint32_t width) {
            widths.push_back(width);
            return int32_t(c.m_Area / int64_t(width));
        });
        ASSERT_EQ(widths.size(), 6u);
        // The search runs between 0.0001 and 1, so its first try is the middle, 0.50005. A box 200
        // wide is then wrapped at 200 / 0.50005, rounded to 400.
        EXPECT_EQ(widths[0], uint32_t(std::lround(c.m_BoxWidth / 0.50005)));
        // Within one bisection step below the largest scale that fits
        // (area x s^2 / box width = box height), and fitting.
        const double best = std::sqrt(double(c.m_BoxHeight) * c.m_BoxWidth / c.m_Area);
        EXPECT_LE(scale, best + 0.001);
        // Six halvings leave an interval of 0.9999 / 64, a little under 1/64. The extra 0.001
        // allows for widths and heights being whole pixels.
        EXPECT_GT(scale, best - 1.0 / 64.0 - 0.001);
        // The returned scale must itself fit. A middle of the last interval could be closer to the
        // best scale and still overflow the box.
        EXPECT_LE(float(c.m_Area / int64_t(WrappingWidthAtScale(c.m_BoxWidth, scale))) * scale,
            float(c.m_BoxHeight));
    }
    // Nothing fits: the smallest scale.
    EXPECT_EQ(ComputeTextFitScale(100, 10, [](uint32_t) { return 1000000; }), 0.0001f);
}

class TextOverlayDraw : public TextOverlayTest {
protected:
    void SetUp() override
    {
        TextOverlayTest::SetUp();
        m_Text.ResetToDefaults();
        m_Text.m_BoxTopLeft = { kLeft, kTop };
        m_Text.m_BoxWidth = 160;
        m_Text.SetText(CJString(kLongText));
        m_Options.m_TextFont = 3;
        // The context holds only a pointer to the options. The font test sets it to null to draw
        // without an option file.
        m_Context.m_pOptions = &m_Options;
    }
    CFont& Font(uint32_t index) { return *GetFontList().GetAt(index); }
    // The text as the font lays it out in the box, drawn alone.
    std::unique_ptr<CStandAloneFrame> PlainLayout(uint32_t width)
    {
        // Gives the picture to compare with: the same text and layout arguments as the overlay
        // uses, but no fitting, cutting, guides or transform. A difference from it therefore comes
        // from what the overlay does around the layout.
        std::unique_ptr<CStandAloneFrame> frame = NewTarget();
        int32_t y = kTop;
        Font(3).DrawTextInBounds(
            frame.get(), kLeft, y, m_Text.GetTranslatedText(), m_Text.GetLayoutArgs(width));
        return frame;
    }

    static constexpr int32_t kLeft = 40;
    static constexpr int32_t kTop = 30;
    CFrameOverlayTextOverlay m_Text;
    CFrameOverlayOptions m_Options;
};

TEST_F(TextOverlayDraw, TakesTheOptionFilesFontUnlessItHasItsOwn)
{
    // The overlay's own font wins over the option file's, and 0 means that it has none. With
    // neither there is no font, which the table writes as -1.
    const struct {
        bool m_bOptions;
        uint32_t m_OwnFont;
        int32_t m_Expected; // -1: none
    } cases[] = { { true, 0, 3 }, { true, 5, 5 }, { false, 5, 5 }, { false, 0, -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_OwnFont);
        m_Text.m_Font = c.m_OwnFont;
        m_Context.m_pOptions = c.m_bOptions ? &m_Options : nullptr;
        CFont* font = m_Text.ChooseFont(m_Context);
        EXPECT_EQ(font, c.m_Expected < 0 ? nullptr : GetFontList().GetAt(uint32_t(c.m_Expected)));
    }
    // The drawing shows it: font 3's colour, then font 5's, then nothing.
    m_Context.m_pOptions = &m_Options;
    // The upright strokes of the letter cross the middle row, where the colour is looked for.
    m_Text.SetText(CJString("IIII"));
    for (const uint32_t own : { 0u, 5u }) {
        m_pTarget->FillWithColor(kPaper);
        m_Text.m_Font = own;
        Draw(m_Text);
        const CRect ink = InkBounds(*m_pTarget);
        ASSERT_LT(ink.left, ink.right);
        bool found = false;
        // Searches for one pixel of the exact font colour, since the edges of the strokes may be
        // blended with the paper.
        for (int32_t x = ink.left; x < ink.right && !found; ++x)
            found = Same(Pixel(x, (ink.top + ink.bottom) / 2), FontColor(own ? 5 : 3));
        EXPECT_TRUE(found) << own;
    }
    m_pTarget->FillWithColor(kPaper);
    m_Text.m_Font = 0;
    m_Context.m_pOptions = nullptr;
    Draw(m_Text);
    // Bounds with a right end of 0 mean that nothing was drawn.
    EXPECT_EQ(InkBounds(*m_pTarget).right, 0);
}

TEST_F(TextOverlayDraw, WithoutABoxHeightNeverShrinksOrCuts)
{
    // Set on purpose: with a box height of 0 there is nothing to fit into, so the flag must have
    // no effect.
    m_Text.m_bFitToBox = true;
    Draw(m_Text);
    EXPECT_TRUE(SamePixels(*m_pTarget, *PlainLayout(160)));
    // Shows that the text is long enough for the comparison above to mean something, since it runs
    // past three lines.
    EXPECT_GT(InkBounds(*m_pTarget).bottom, kTop + 3 * Font(3).GetTextHeight());

    // The editing guide: a dot at the corner and a line one text line tall
    // at the box's right.
    m_pTarget->FillWithColor(kPaper);
    // With no text the guides are the only ink, so the bounds below measure them alone.
    m_Text.SetText(CJString(""));
    m_Context.m_bEditing = true;
    Draw(m_Text);
    const CColor red(255, 0, 0, 255);
    EXPECT_TRUE(Same(Pixel(kLeft, kTop), red));
    EXPECT_TRUE(Same(Pixel(kLeft + 1, kTop), kPaper));
    EXPECT_TRUE(Same(Pixel(kLeft + 160, kTop), red));
    // The line includes both of its ends, from kTop to kTop plus the text height, and the row
    // after it is paper.
    EXPECT_TRUE(Same(Pixel(kLeft + 160, kTop + Font(3).GetTextHeight()), red));
    EXPECT_TRUE(Same(Pixel(kLeft + 160, kTop + Font(3).GetTextHeight() + 1), kPaper));
    const CRect ink = InkBounds(*m_pTarget);
    EXPECT_EQ(ink.left, kLeft);
    // The guide stands at column 40 + 160 = 200, just outside the box, and the bounds exclude
    // their right end.
    EXPECT_EQ(ink.right, kLeft + 161);
}

// Fitting changes the wrapping as well as the size. At scale 0.5 a text still wrapped at 160 would
// fill only 80 pixels, while one wrapped at 320 fills the box, so the check for three quarters of
// the width tells them apart.
TEST_F(TextOverlayDraw, ATallTextShrinksIntoTheBoxAndWrapsWider)
{
    m_Text.m_BoxHeight = 60;
    m_Text.m_bFitToBox = true;
    const int32_t plainHeight
        = Font(3).GetLayoutHeight(m_Text.GetTranslatedText(), m_Text.GetLayoutArgs(160));
    // The test would prove nothing if the text already fitted at full size.
    ASSERT_GT(plainHeight, 60);
    Draw(m_Text);
    const CRect ink = InkBounds(*m_pTarget);
    EXPECT_GE(ink.top, kTop);
    EXPECT_LE(ink.bottom, kTop + 60);
    EXPECT_GE(ink.left, kLeft);
    EXPECT_LE(ink.right, kLeft + 160 + 1);
    // Wrapped at the box width over the scale, the lines fill the box's
    // width once scaled down, and the text its height.
    EXPECT_GT(ink.right, kLeft + 160 * 3 / 4);
    // Without this check a scale far too small would pass as well, because the limits above only
    // say that the ink stays inside.
    EXPECT_GT(ink.bottom, kTop + 60 / 2);
}

TEST_F(TextOverlayDraw, WithoutFitEverythingBelowTheBoxIsCutAway)
{
    for (const bool centred : { false, true }) {
        SCOPED_TRACE(centred);
        m_pTarget->FillWithColor(kPaper);
        m_Text.m_BoxHeight = 40;
        m_Text.m_bCenterVertically = centred;
        Draw(m_Text);
        const CRect ink = InkBounds(*m_pTarget);
        // Centred, the cut is at the box's middle, as stored layouts expect.
        const int32_t cut = kTop + (centred ? 20 : 40);
        EXPECT_LE(ink.bottom, cut);
        // The text goes on below the cut, so the ink has to come close to it. Two rows are allowed
        // for a cut that falls in a gap between or within the lines.
        EXPECT_GE(ink.bottom, cut - 2);
    }
}

TEST_F(TextOverlayDraw, ATransformedTextIsNeitherShrunkNorCut)
{
    m_Text.m_BoxHeight = 40;
    for (const bool fit : { false, true }) {
        SCOPED_TRACE(fit);
        m_pTarget->FillWithColor(kPaper);
        m_Text.m_bFitToBox = fit;
        // A shift down of 20 pixels is enough to count as a transform, even with no rotation or
        // scale. The box of 40 pixels then no longer limits the text, with fitting on or off.
        m_Context.m_OffsetX = 0.0f;
        m_Context.m_OffsetY = 20.0f;
        Draw(m_Text);
        // Only moved: the whole text, 20 pixels lower.
        EXPECT_EQ(InkBounds(*m_pTarget).bottom, InkBounds(*PlainLayout(160)).bottom + 20);
    }
}

TEST_F(TextOverlayDraw, CentredAndFittedStaysCentredOnTheBox)
{
    // Every line starts and ends with the same symmetric letter, so the ink
    // is as centred as the lines are.
    m_Text.SetText(CJString("H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H H"));
    // Centring and fitting have to agree on the width: lines wrapped at the box width over the
    // scale must be centred in that wider box, or they end up off the middle once scaled.
    m_Text.m_Justification = kJustifyCenter;
    m_Text.m_BoxWidth = 100;
    m_Text.m_BoxHeight = 30;
    m_Text.m_bFitToBox = true;
    Draw(m_Text);
    const CRect ink = InkBounds(*m_pTarget);
    ASSERT_LT(ink.left, ink.right);
    EXPECT_LE(ink.bottom, kTop + 30);
    // The box's middle is 40 + 100 / 2 = 90. One pixel is allowed for rounding in the scaled
    // drawing.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kLeft + 50.0, 1.0);
}

TEST_F(TextOverlayDraw, EditingGuidesOutlineTheBoxAndMarkItsMiddle)
{
    m_Text.SetText(CJString(""));
    m_Text.m_BoxHeight = 50;
    m_Text.m_bCenterVertically = true;
    m_Context.m_bEditing = true;
    m_Context.m_Rotation = 45.0f; // not applied while editing
    Draw(m_Text);
    const CColor red(255, 0, 0, 255);
    const CColor green(0, 255, 0, 255);
    EXPECT_TRUE(Same(Pixel(kLeft, kTop), red));
    EXPECT_TRUE(Same(Pixel(kLeft + 80, kTop), red));
    EXPECT_TRUE(Same(Pixel(kLeft, kTop + 10), red));
    // With a box height the outline lies inside the box, with its right side at column 40 + 159 =
    // 199. The box without a height has its guide one column further out.
    EXPECT_TRUE(Same(Pixel(kLeft + 159, kTop + 10), red));
    EXPECT_TRUE(Same(Pixel(kLeft + 80, kTop + 49), red));
    // The middle line lies at half the height, row 30 + 25 = 55, in its own colour. Row 40,
    // between it and the top edge, stays paper.
    EXPECT_TRUE(Same(Pixel(kLeft + 80, kTop + 25), green));
    EXPECT_TRUE(Same(Pixel(kLeft + 80, kTop + 10), kPaper));
}

TEST_F(TextOverlayDraw, TransformsAboutTheMiddleOfTheTextAsJustified)
{
    m_Text.SetText(CJString("HHHH HHHH"));
    const CJString& text = m_Text.GetTranslatedText();
    for (const uint32_t justification :
        { uint32_t(kJustifyLeft), uint32_t(kJustifyCenter), uint32_t(kJustifyRight) }) {
        SCOPED_TRACE(justification);
        m_Text.m_Justification = justification;
        // The font's laid-out width is the right edge of the widest line in
        // the box (the whole width when right-justified).
        const int32_t width = Font(3).GetLayoutWidth(text, m_Text.GetLayoutArgs(160));
        const int32_t height = Font(3).GetLayoutHeight(text, m_Text.GetLayoutArgs(160));
        // The hot spot is the middle of the text and not of the box, except when centred, where
        // both are at 40 + 80 = 120. For the left it is half the text's width in from the left
        // edge, and for the right half of it in from the right edge.
        const double hotSpotX = justification == kJustifyLeft ? kLeft + width / 2
            : justification == kJustifyCenter                 ? kLeft + 160 / 2
                                                              : kLeft + 160 - width / 2;
        const double hotSpotY = kTop + height / 2;
        m_pTarget->FillWithColor(kPaper);
        // The round before leaves the scale at 1.5, so it has to be put back before the plain
        // drawing is measured.
        m_Context.m_ScaleX = m_Context.m_ScaleY = 1.0f;
        Draw(m_Text);
        const CRect plain = InkBounds(*m_pTarget);
        m_pTarget->FillWithColor(kPaper);
        m_Context.m_ScaleX = m_Context.m_ScaleY = 1.5f;
        Draw(m_Text);
        const CRect scaled = InkBounds(*m_pTarget);
        // Grown about the hot spot: each edge half as far again from it.
        EXPECT_NEAR(scaled.left, hotSpotX + 1.5 * (plain.left - hotSpotX), 2.0);
        // An edge 40 pixels from the hot spot should land 60 pixels from it. The comparison uses
        // the ink of the plain drawing, because letters do not fill their layout box exactly, and
        // allows 2 pixels for the blurring of scaled edges.
        EXPECT_NEAR(scaled.right, hotSpotX + 1.5 * (plain.right - hotSpotX), 2.0);
        EXPECT_NEAR(scaled.top, hotSpotY + 1.5 * (plain.top - hotSpotY), 2.0);
    }
}

} // namespace
