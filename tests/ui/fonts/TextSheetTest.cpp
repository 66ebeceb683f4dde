// The text sheet: one scene of everything fonts draw (a wrapped, bulleted,
// centred paragraph, a right-aligned line, numbers in cells, all caps and a
// bitmap font with a TrueType fallback), drawn into a 32-bit frame and onto
// the headless screen, both compared with the golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "FontBitmapTestImage.h"
#include "FontListTestSupport.h"
#include "foundation/files/ZipFixture.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/ScreenFrameTestSupport.h"
#include "support/GoldenImage.h"
#include "ui/fonts/FontBitmap.h"

namespace {

using namespace fontbitmap_test;

// Both passes draw on this area: the frame has exactly this size, while the screen may be larger
// and is cropped to it.
constexpr int32_t kSheetWidth = 320;
constexpr int32_t kSheetHeight = 200;
const CColor kBackground(20, 28, 44, 255);

// Box outlines between the text top (row 4) and the line (row 30).
CColor OutlinedBox(uint32_t glyph, int32_t column, int32_t row, int32_t width)
{
    const bool edge = column == 0 || column == width - 1 || row == 4 || row == 29;
    // The side columns count as edge at every row, so without the row test the sides would run the
    // full 34 rows of the image.
    if (row < 4 || row > 29 || !edge)
        return CColor(0, 0, 0, 0);
    // Green runs from 120 for glyph 0 to 228 for glyph 9, so each box has its own colour and a
    // swapped glyph shows.
    return CColor(255, 120 + 12 * glyph, 40, 255);
}

class TextSheetTest : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        fontlist_test::CopyDefaultFontHere();
        m_pBody = std::make_unique<CFont>();
        m_pCaps = std::make_unique<CFont>();
        m_pBitmap = std::make_unique<CFontBitmap>();
        CFont& body = *m_pBody;
        CFont& caps = *m_pCaps;
        CFontBitmap& bitmap = *m_pBitmap;

        body.ResetToDefaults();
        body.SetPointSize(13.0f);
        caps.ResetToDefaults();
        caps.SetPointSize(13.0f);
        caps.SetGeneratedColor(CColor(255, 220, 64, 255));
        caps.SetAllCaps(true);

        // One width for each code from A to J; a change here must keep step with the code range
        // below.
        m_Layout.widths = { 9, 12, 6, 14, 8, 10, 5, 11, 7, 13 };
        m_Layout.height = 34;
        // The callback reads the widths from m_Layout, so they must be filled in before this call.
        // It needs them to find the right edge: glyph 0 is 9 wide, which puts that edge in column
        // 8.
        m_BitmapImage = MakeProportionalImage(m_Layout, [this](uint32_t glyph, int32_t column, int32_t row) {
            return OutlinedBox(glyph, column, row, m_Layout.widths[glyph]);
        });
        bitmap.ResetToDefaults();
        bitmap.SetCodeRange('A', 'J');
        // A failure here skips the test body, but TearDown still runs and puts the bit depth back.
        ASSERT_TRUE(bitmap.CutGlyphs(*m_BitmapImage));
    }
    void TearDown() override
    {
        SetFrameBitDepth(m_SavedDepth);
        ScreenFixture::TearDown();
    }

    void DrawSheet(CFrameInterface& target)
    {
        CFont& body = *m_pBody;
        CFont& caps = *m_pCaps;
        CFontBitmap& bitmap = *m_pBitmap;
        // The opaque fill gives the glyphs' faint edges the same colour to blend with on either
        // target.
        target.FillRect(CRect { 0, 0, kSheetWidth, kSheetHeight }, kBackground);
        int32_t y = 6;
        CFontLayoutArgs centred;
        // From x 10 this reaches 310, the right edge the next line is aligned to, leaving 10
        // pixels on both sides.
        centred.m_Width = 300;
        centred.m_Spacing = 2;
        centred.m_FirstJustification = CFont::kCentered;
        centred.m_NextJustification = CFont::kCentered;
        centred.m_BulletIndent = 16;
        const CJString paragraph(u"\u2022 Every glyph is rendered once, kept in the screen format and drawn "
                                 u"as one blit, so a page of text costs a row of copies.");
        body.DrawTextInBounds(&target, 10, y, paragraph, centred);
        y += 6;
        body.DrawString(&target, 310, y, CJString("Right-aligned at 310"), CFont::kRight);
        y += body.GetTextHeight() + 4;
        body.DrawString(&target, 10, y, CJString("1 11 111 2024 7.5"), CFont::kLeft, '0');
        y += body.GetTextHeight() + 4;
        // Kept so that the second test can wipe and redraw just this line.
        m_CapsLineY = y;
        // The accented letters have capitals, while codes 247 and 255 are drawn unchanged. A hex
        // escape takes in every hex digit after it, so a letter from a to f must not follow one
        // directly.
        caps.DrawString(&target, 10, y, CJString("all caps: d\xe9j\xe0 vu, \xf7 and \xff"));
        y += caps.GetTextHeight() + 6;
        bitmap.DrawString(&target, 10, y, CJString("ABC DEFGHIJ"));
    }

    zipfixture::ScopedWorkFolder m_Work;
    uint32_t m_SavedDepth = 8;
    // Made once the default family is in the font file list.
    std::unique_ptr<CFont> m_pBody;
    std::unique_ptr<CFont> m_pCaps;
    std::unique_ptr<CFontBitmap> m_pBitmap;
    SProportionalLayout m_Layout;
    std::unique_ptr<CFrame> m_BitmapImage;
    // Holds a real position only after DrawSheet has run.
    int32_t m_CapsLineY = 0;
};

TEST_F(TextSheetTest, InAFrameAndOnTheScreenTheSheetMatchesItsGolden)
{
    CFrame frame;
    frame.Create(kSheetWidth, kSheetHeight, 32);
    DrawSheet(frame);
    // The screen has no alpha to compare: what is shown is the colour.
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(frame), "ui/text_sheet", "frame"));

    UseSdlUnderneath();
    CScreenFrame& screen = GetScreenFrame();
    ASSERT_TRUE(screen.SetFullScreen(false));
    DrawSheet(screen);
    std::vector<uint32_t> back;
    uint32_t width = 0, height = 0;
    ASSERT_TRUE(ReadBack(back, width, height));
    // The copy below relies on these two checks: a smaller picture would send its iterators past
    // the end.
    ASSERT_GE(width, uint32_t(kSheetWidth));
    ASSERT_GE(height, uint32_t(kSheetHeight));
    std::vector<uint32_t> sheet;
    // Rows in the screen's picture are width pixels apart. At a width of 640, row 2 starts at 1280
    // and only pixels 1280 to 1599 are taken, so the sheet ends up tightly packed.
    for (uint32_t y = 0; y < uint32_t(kSheetHeight); ++y)
        sheet.insert(sheet.end(), back.begin() + ptrdiff_t(y * width), back.begin() + ptrdiff_t(y * width + kSheetWidth));
    // The golden is the frame's picture; the screen is only compared with it.
    if (golden::UpdatingGoldens())
        return;
    EXPECT_TRUE(golden::MatchesGolden(
        golden::PictureOfOpaquePixels(sheet, kSheetWidth, kSheetHeight), "ui/text_sheet", "screen"));
}

// The check itself: a sheet with its all-caps line moved two pixels right
// fails and leaves the scene and its differences for looking at.
TEST_F(TextSheetTest, AMovedLineFailsTheCheckAndLeavesItsPictures)
{
    // The picture made here is wrong on purpose and goes by the real golden's name, so it must not
    // reach the check while goldens are being written.
    if (golden::UpdatingGoldens())
        GTEST_SKIP() << "writing goldens";
    CFrame frame;
    frame.Create(kSheetWidth, kSheetHeight, 32);
    DrawSheet(frame);
    const int32_t y = m_CapsLineY;
    // The wipe ends 2 rows below the text height and the bitmap line starts 6 below it, so that
    // line stays whole.
    frame.FillRect(CRect { 0, y, kSheetWidth, y + m_pCaps->GetTextHeight() + 2 }, kBackground);
    m_pCaps->DrawString(&frame, 12, y, CJString("all caps: d\xe9j\xe0 vu, \xf7 and \xff"));
    golden::Picture moved = golden::PictureOfFrame(frame);
    // Alpha is made opaque so that the mismatch comes from the moved line and not from the frame's
    // alpha.
    for (uint32_t& pixel : moved.pixels)
        pixel |= 0xFF000000u;

    const char* saved = std::getenv("DROVA_TEST_OUTPUT_DIR");
    // The value is copied because setenv may invalidate the pointer getenv returned; afterwards
    // the pointer is only tested for null, which tells an unset variable from an empty one.
    const std::string savedValue = saved ? saved : "";
    setenv("DROVA_TEST_OUTPUT_DIR", (m_Work.Path() + "/out").c_str(), 1);
    // The result is kept and checked only after the environment is restored, since a failed ASSERT
    // would return early and leave later tests writing to this folder.
    const testing::AssertionResult result = golden::MatchesGolden(moved, "ui/text_sheet");
    if (saved)
        setenv("DROVA_TEST_OUTPUT_DIR", savedValue.c_str(), 1);
    else
        unsetenv("DROVA_TEST_OUTPUT_DIR");

    EXPECT_FALSE(result);
    golden::Picture diff;
    ASSERT_TRUE(golden::ReadPng(m_Work.Path() + "/out/text_sheet.diff.png", diff));
    EXPECT_EQ(diff.width, kSheetWidth);
    golden::Picture actual;
    ASSERT_TRUE(golden::ReadPng(m_Work.Path() + "/out/text_sheet.actual.png", actual));
    // The saved picture must hold exactly the pixels that were checked, forced alpha included.
    EXPECT_EQ(actual.pixels, moved.pixels);
}

} // namespace
