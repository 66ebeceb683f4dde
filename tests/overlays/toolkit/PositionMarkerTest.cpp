/*
 * Checks a position marker by drawing it or asking for its texts, then comparing pixels and
 * strings with worked-out values. The fixture prepares one marker, an options object that names a
 * font and a substitution list, and hangs the last two on the draw context. The drawing tests vary
 * the marker, the edit flag or the pointer and read back the target's pixels or the context's
 * hover text. The label and description tests draw nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/math/Rect.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/text/TextOverlayTestSet.h"
#include "overlays/text/TextSubstitution.h"
#include "overlays/toolkit/FrameOverlayPositionMarker.h"

using namespace text_test;

namespace {

// LabelBounds skips pixels of exactly this colour, so a box one shade off would be counted as
// label.
const CColor kGrey { 127, 127, 127, 255 };

class PositionMarker : public TextOverlayTest {
protected:
    void SetUp() override
    {
        TextOverlayTest::SetUp();
        m_Options.m_TextFont = 1;
        m_Context.m_pOptions = &m_Options;
        m_Substitutions.Add("%s[Pilot]", "Ada");
        m_Context.m_pSubstitutions = &m_Substitutions;
        // With the size below, the marker covers x 100 to 139 and y 80 to 139; the edges at 140
        // are already outside.
        m_Marker.m_Position = { 100, 80 };
        m_Marker.m_Size = { 40, 60 };
        m_Marker.SetToolTip(CJString("Launch %s[Pilot]"));
    }

    // The bounds of the label: pixels that are neither paper nor the box.
    CRect LabelBounds() const
    {
        // Starts inside out, so the first label pixel replaces all four edges through min and max.
        CRect ink { INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN };
        for (int32_t y = 0; y < int32_t(kTargetHeight); ++y)
            for (int32_t x = 0; x < int32_t(kTargetWidth); ++x) {
                const CColor c = Pixel(x, y);
                if (Same(c, kPaper) || Same(c, kGrey))
                    continue;
                // Right and bottom take x + 1 and y + 1 because they are exclusive: a single pixel
                // at 5,5 gives 5,5 to 6,6.
                ink = { std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                    std::max(ink.bottom, y + 1) };
            }
        // A left edge that never moved means no pixel was found; the inside-out rectangle must not
        // reach callers, who use IsEmpty and the width.
        return ink.left == INT32_MAX ? CRect() : ink;
    }

    CFrameOverlayOptions m_Options;
    CTextSubstitutionList m_Substitutions;
    CFrameOverlayPositionMarker m_Marker;
};

// In play a marker draws nothing, yet its tool tip (translated, then
// substituted) becomes the hover text while the pointer is inside it.
TEST_F(PositionMarker, IsInvisibleInPlayButGivesItsToolTipUnderThePointer)
{
    const struct {
        int32_t m_X;
        int32_t m_Y;
        const char* m_HoverText;
    } cases[] = {
        { 100, 80, "Launch Ada" },
        { 139, 139, "Launch Ada" },
        { 140, 100, "before" }, // right and bottom edges are outside
        { 120, 140, "before" },
        { 99, 100, "before" },
        { -1, 100, "before" }, // no pointer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_X << "," << c.m_Y);
        m_Context.m_PointerX = c.m_X;
        m_Context.m_PointerY = c.m_Y;
        // Reset for each case, so a leftover "Launch Ada" cannot pass for a new hit and "before"
        // proves the draw wrote nothing.
        m_Context.m_HoverText = "before";
        Draw(m_Marker);
        EXPECT_STREQ(m_Context.m_HoverText.GetCString(), c.m_HoverText);
    }
    EXPECT_TRUE(InkBounds(*m_pTarget).IsEmpty());

    // An empty tool tip leaves the hover text alone.
    m_Marker.SetToolTip(CJString());
    // This point is inside the rectangle and the hover text is still "before" from the last case,
    // so the empty tip alone decides the outcome.
    m_Context.m_PointerX = 110;
    m_Context.m_PointerY = 90;
    Draw(m_Marker);
    EXPECT_STREQ(m_Context.m_HoverText.GetCString(), "before");
}

// While editing: the opaque grey box over the rectangle, and the label in
// the option file's font, only when the file names one.
TEST_F(PositionMarker, WhileEditingShowsAGreyBoxAndItsLabelInTheFilesFont)
{
    m_Context.m_bEditing = true;
    m_Marker.m_ID = "Start";
    // Font 0 means the file names none. The ID is set, so there is a label to write and the
    // missing font is what suppresses it.
    m_Options.m_TextFont = 0;
    Draw(m_Marker);
    const CRect box = InkBounds(*m_pTarget);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.top, 80);
    EXPECT_EQ(box.right, 140);
    EXPECT_EQ(box.bottom, 140);
    EXPECT_TRUE(Same(Pixel(100, 80), kGrey));
    EXPECT_TRUE(Same(Pixel(139, 139), kGrey));
    EXPECT_EQ(Pixel(120, 100).GetAlpha(), 255);
    EXPECT_TRUE(LabelBounds().IsEmpty());

    m_Options.m_TextFont = 1;
    // Drawn over the first picture without clearing; that does no harm, as LabelBounds ignores the
    // grey box.
    Draw(m_Marker);
    const CRect label = LabelBounds();
    EXPECT_FALSE(label.IsEmpty());
    // Font 1's colour shows which font wrote it.
    bool fontColourSeen = false;
    // One exact match inside the label's bounds is enough; the other label pixels may have
    // different colours.
    for (int32_t y = label.top; y < label.bottom; ++y)
        for (int32_t x = label.left; x < label.right; ++x)
            fontColourSeen = fontColourSeen || Same(Pixel(x, y), FontColor(1));
    EXPECT_TRUE(fontColourSeen);
}

// Narrower than 30 pixels: one line centred on (x + width / 2,
// y + (height - point size) / 2). From 30 pixels: wrapped to the width from
// the top-left corner, 2 pixels between lines.
TEST_F(PositionMarker, ANarrowMarkerCentresOneLineAndAWideOneWrapsIt)
{
    m_Context.m_bEditing = true;
    m_Marker.SetTitle(CJString("Go on"));
    CFont* font = GetFontList().GetAt(1);
    ASSERT_NE(font, nullptr);
    const int32_t lineHeight = font->GetLineHeight();
    const int32_t pointSize = font->GetPointSizeInPixels();

    // Width 20 is below the limit of 30, so the line is centred on x = 100 + 20 / 2 = 110.
    m_Marker.m_Size = { 20, 60 };
    Draw(m_Marker);
    const CRect oneLine = LabelBounds();
    ASSERT_FALSE(oneLine.IsEmpty());
    // The two pixels of slack allow for halves lost in integer division and for ink that does not
    // fill the text's measured width.
    EXPECT_LE(std::abs((oneLine.left + oneLine.right) / 2 - 110), 2) << oneLine.left << ".." << oneLine.right;
    EXPECT_GT(oneLine.GetWidth(), 40); // wider than the marker: not wrapped
    const int32_t lineTop = 80 + (60 - pointSize) / 2;
    EXPECT_GE(oneLine.top, lineTop);
    EXPECT_LE(oneLine.bottom, lineTop + lineHeight);

    // The single line is over 40 pixels wide around 110, so it starts left of 100; left on the
    // target, it would break the bounds checked next.
    m_pTarget->FillWithColor(kPaper);
    m_Marker.m_Size = { 40, 60 };
    Draw(m_Marker);
    const CRect wrapped = LabelBounds();
    ASSERT_FALSE(wrapped.IsEmpty());
    EXPECT_GE(wrapped.left, 100);
    EXPECT_LE(wrapped.left, 103);
    EXPECT_LE(wrapped.right, 140);
    EXPECT_GE(wrapped.top, 80);
    // Two lines, "Go" above "on", 2 pixels apart.
    EXPECT_GT(wrapped.GetHeight(), lineHeight);
    // The top at 80, two line heights and the gap of 2 between them.
    EXPECT_LE(wrapped.bottom, 80 + 2 * lineHeight + 2);
}

// The title is cut to ten characters, so "A long title here" becomes "A long tit". An ID equal to
// the title stands alone, a different title follows ": " even when it is empty, and without an ID
// the cut title has no prefix.
TEST_F(PositionMarker, TheLabelNamesTheIdAndTheStartOfADifferentTitle)
{
    const struct {
        const char* m_Id;
        const char* m_Title;
        const char* m_Label;
    } cases[] = {
        { "Start", "Start", "Start" },
        { "Start", "start", "Start: start" }, // compared case-sensitively
        { "", "Press to begin", "Press to b" },
        { "Go", "A long title here", "Go: A long tit" },
        { "Go", "", "Go: " },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        m_Marker.m_ID = c.m_Id;
        m_Marker.SetTitle(CJString(c.m_Title));
        EXPECT_STREQ(m_Marker.GetLabel().GetCString(), c.m_Label) << c.m_Id << " / " << c.m_Title;
    }
}

// Unlike the label, an empty title drops the ": " here, while an empty ID keeps it. The cut is
// again ten characters, counted on the stored text: "%s[Pilot] " is exactly ten with its space.
TEST_F(PositionMarker, DescribesItselfByIdAndTheStartOfItsStoredTitle)
{
    CJString name;
    m_Marker.GetClassInfo()->GetFriendlyName(name);
    const struct {
        const char* m_Id;
        const char* m_Title;
        const char* m_Appended;
    } cases[] = {
        { "Launch", "Seventeen letters", " Launch: Seventeen " },
        { "Launch", "", " Launch" },
        { "", "Short", " : Short" },
        { "Launch", "%s[Pilot] ready", " Launch: %s[Pilot] " }, // stored, not substituted
    };
    for (const auto& c : cases) {
        m_Marker.m_ID = c.m_Id;
        m_Marker.SetTitle(CJString(c.m_Title));
        // Starts with other text to show that the description replaces what the caller's string
        // held.
        CJString description("stale");
        EXPECT_EQ(std::string(m_Marker.GetDescription(description, nullptr).GetCString()),
            std::string(name.GetCString()) + c.m_Appended);
    }
}

TEST_F(PositionMarker, MovesByWholePixelsAndKeepsFarRectanglesOffTheFrame)
{
    m_Marker.OffsetBy(-5, 12);
    EXPECT_EQ(m_Marker.m_Position.x, 95);
    EXPECT_EQ(m_Marker.m_Position.y, 92);

    m_Context.m_bEditing = true;
    // The pointer is on the frame and the fixture's tool tip is set, so a rectangle wrongly taken
    // to contain 5,5 would show up as hover text.
    m_Context.m_PointerX = 5;
    m_Context.m_PointerY = 5;
    m_Marker.m_ID = "Far away";
    // In turn: a far edge whose sum does not fit in 32 bits, a rectangle ending far left of and
    // above the frame, a negative size at the origin, and one that starts at x = 400, which the
    // test takes to be past the target's right edge.
    const struct {
        CPoint m_Position;
        CPoint m_Size;
    } far[] = {
        { { INT32_MAX, INT32_MAX }, { INT32_MAX, INT32_MAX } },
        { { INT32_MIN, INT32_MIN }, { 10, 10 } },
        { { 0, 0 }, { -40, -40 } },
        { { 400, 0 }, { 10, 300 } },
    };
    for (const auto& c : far) {
        m_Marker.m_Position = c.m_Position;
        m_Marker.m_Size = c.m_Size;
        Draw(m_Marker);
    }
    EXPECT_TRUE(InkBounds(*m_pTarget).IsEmpty());
    EXPECT_TRUE(m_Context.m_HoverText.IsEmpty());
}

} // namespace
