// Bitmap fonts cut from images the tests make: glyph widths from the marker
// row, the text top and line height from column 0, fixed cells, the empty
// cells past the image, and the image found beside the font's own file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "FontBitmapTestImage.h"
#include "FontListTestSupport.h"
#include "foundation/files/FileBuf.h"
#include "foundation/files/ZipFixture.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/FrameList.h"
#include "support/GoldenImage.h"
#include "ui/fonts/FontBitmap.h"
#include "ui/fonts/FontList.h"

namespace {

using namespace fontbitmap_test;

// Glyphs are kept at the screen's depth; 32 bits keeps them exact.
class FontBitmapTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        fontlist_test::LoadTestFontFileList();
    }
    void TearDown() override { SetFrameBitDepth(m_SavedDepth); }

    // The glyph of code drawn alone (hot spot at (0, -offset)) into a fresh
    // 32-bit frame, so its pixels read the same whatever its coding.
    static std::unique_ptr<CFrame> Unpack(CFontBitmap& font, uint32_t code)
    {
        CFrame* glyph = font.GetGlyphFrame(code);
        auto out = std::make_unique<CFrame>();
        if (!glyph || glyph->GetWidth() == 0)
            return out;
        out->Create(glyph->GetWidth(), glyph->GetHeight(), 32);
        out->BlitAt(glyph, -glyph->GetOffsetX(), -glyph->GetOffsetY(), &CBlitNormal::GetInstance());
        return out;
    }

    static uint32_t Argb(const CFrame& frame, int32_t x, int32_t y)
    {
        CColor c;
        frame.GetPixelColor(x, y, c);
        return uint32_t(c.GetAlpha()) << 24 | uint32_t(c.GetRed()) << 16 | uint32_t(c.GetGreen()) << 8 | c.GetBlue();
    }

    uint32_t m_SavedDepth = 8;
};

uint32_t ArgbOf(const CColor& c)
{
    return uint32_t(c.GetAlpha()) << 24 | uint32_t(c.GetRed()) << 16 | uint32_t(c.GetGreen()) << 8 | c.GetBlue();
}

TEST_F(FontBitmapTest, ProportionalGlyphsSpanTheMarkerGapsAndSitOnTheTextTop)
{
    SProportionalLayout layout;
    layout.widths = { 3, 5, 1, 4, 6, 2, 7, 3, 5, 4 };
    std::unique_ptr<CFrame> image = MakeProportionalImage(layout);
    CFontBitmap font;
    font.SetCodeRange('0', '9');
    ASSERT_TRUE(font.CutGlyphs(*image));

    EXPECT_EQ(font.GetLineHeight(), 30);
    EXPECT_EQ(font.GetTextHeight(), 26);
    for (uint32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const uint32_t code = '0' + i;
        EXPECT_EQ(font.GetGlyphAdvance(code), layout.widths[i]);
        CFrame* glyph = font.GetGlyphFrame(code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->GetWidth(), layout.widths[i]);
        EXPECT_EQ(glyph->GetHeight(), layout.height - 1);
        EXPECT_EQ(glyph->GetOffsetY(), -4);
        // Every pixel is the glyph's own: no marker column, nothing shifted.
        std::unique_ptr<CFrame> pixels = Unpack(font, code);
        for (int32_t y = 0; y < layout.height - 1; ++y)
            for (int32_t x = 0; x < layout.widths[i]; ++x)
                ASSERT_EQ(Argb(*pixels, x, y), ArgbOf(DistinctColor(i, x, y))) << x << "," << y;
    }
}

TEST_F(FontBitmapTest, ColumnZeroMarkersSetTextTopAndLineHeight)
{
    struct SCase {
        int32_t top, line, expectedLine, expectedText;
    };
    // Height 40: the first marker is searched in rows 0..19; without it the
    // second is searched from row 19; without either the line is the
    // marker row.
    for (const SCase& c : { SCase { 4, 30, 30, 26 }, SCase { 0, 12, 12, 12 }, SCase { -1, 25, 25, 25 },
             SCase { 19, 20, 20, 1 }, SCase { -1, -1, 39, 39 }, SCase { 6, -1, 39, 33 } }) {
        SCOPED_TRACE(testing::Message() << "markers " << c.top << ", " << c.line);
        SProportionalLayout layout;
        layout.widths = { 2, 3 };
        layout.topMarker = c.top;
        layout.lineMarker = c.line;
        std::unique_ptr<CFrame> image = MakeProportionalImage(layout);
        CFontBitmap font;
        font.SetCodeRange('A', 'B');
        ASSERT_TRUE(font.CutGlyphs(*image));
        EXPECT_EQ(font.GetLineHeight(), c.expectedLine);
        EXPECT_EQ(font.GetTextHeight(), c.expectedText);
    }
}

TEST_F(FontBitmapTest, FixedWidthCutsEqualCellsOfTheWholeHeight)
{
    auto image = std::make_unique<CFrame>();
    image->Create(100, 12, 32);
    for (int32_t x = 0; x < 100; ++x)
        for (int32_t y = 0; y < 12; ++y)
            image->SetPixel(x, y, DistinctColor(uint32_t(x / 10), x % 10, y));
    CFontBitmap font;
    font.SetCodeRange(48, 57);
    font.SetFixedWidth(true);
    ASSERT_TRUE(font.CutGlyphs(*image));
    EXPECT_EQ(font.GetLineHeight(), 12);
    EXPECT_EQ(font.GetTextHeight(), 12);
    for (uint32_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(font.GetGlyphAdvance(48 + i), 10);
        std::unique_ptr<CFrame> pixels = Unpack(font, 48 + i);
        ASSERT_EQ(pixels->GetWidth(), 10);
        ASSERT_EQ(pixels->GetHeight(), 12);
        EXPECT_EQ(Argb(*pixels, 0, 0), ArgbOf(DistinctColor(i, 0, 0)));
        EXPECT_EQ(Argb(*pixels, 9, 11), ArgbOf(DistinctColor(i, 9, 11)));
    }
}

TEST_F(FontBitmapTest, CodesPastTheGlyphsPresentGetEmptyCellsOfCellWidth)
{
    // Three glyphs drawn, six codes: the cell width is 13 / 6 = 2.
    SProportionalLayout layout;
    layout.widths = { 3, 2, 4 };
    layout.height = 10;
    layout.topMarker = -1;
    layout.lineMarker = 8;
    std::unique_ptr<CFrame> image = MakeProportionalImage(layout);
    ASSERT_EQ(image->GetWidth(), 13);
    CFontBitmap font;
    font.SetCodeRange('a', 'f');
    ASSERT_TRUE(font.CutGlyphs(*image));
    EXPECT_EQ(font.GetGlyphAdvance('c'), 4);
    for (uint32_t code : { 'd', 'e', 'f' }) {
        SCOPED_TRACE(char(code));
        EXPECT_EQ(font.GetGlyphAdvance(code), 2);
        CFrame* glyph = font.GetGlyphFrame(code);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->GetHeight(), 9);
        std::unique_ptr<CFrame> pixels = Unpack(font, code);
        for (int32_t y = 0; y < 9; ++y)
            for (int32_t x = 0; x < 2; ++x)
                EXPECT_EQ(Argb(*pixels, x, y) >> 24, 0u);
    }
}

TEST_F(FontBitmapTest, AMarkerAtAGlyphsStartColumnGivesItWidthZero)
{
    SProportionalLayout layout;
    layout.widths = { 3, 0, 2 };
    std::unique_ptr<CFrame> image = MakeProportionalImage(layout);
    CFontBitmap font;
    font.SetCodeRange('A', 'C');
    ASSERT_TRUE(font.CutGlyphs(*image));
    EXPECT_EQ(font.GetGlyphAdvance('A'), 3);
    EXPECT_EQ(font.GetGlyphAdvance('B'), 0);
    EXPECT_EQ(font.GetGlyphAdvance('C'), 2);
    std::unique_ptr<CFrame> pixels = Unpack(font, 'C');
    ASSERT_EQ(pixels->GetWidth(), 2);
    EXPECT_EQ(Argb(*pixels, 1, 7), ArgbOf(DistinctColor(2, 1, 7)));
}

TEST_F(FontBitmapTest, ImagesThatCannotHoldGlyphsCutNothing)
{
    auto flat = std::make_unique<CFrame>();
    flat->Create(20, 1, 32);
    auto empty = std::make_unique<CFrame>();
    CFontBitmap font;
    EXPECT_FALSE(font.CutGlyphs(*flat));
    EXPECT_FALSE(font.CutGlyphs(*empty));
    // A last code below the first would divide the width by zero cells.
    auto image = std::make_unique<CFrame>();
    image->Create(20, 8, 32);
    font.SetCodeRange(50, 49);
    EXPECT_FALSE(font.CutGlyphs(*image));
    font.SetFixedWidth(true);
    EXPECT_FALSE(font.CutGlyphs(*image));
}

TEST_F(FontBitmapTest, APointSizeChangeKeepsTheCutGlyphs)
{
    SProportionalLayout layout;
    layout.widths = { 3, 5 };
    std::unique_ptr<CFrame> image = MakeProportionalImage(layout);
    CFontBitmap font;
    font.SetCodeRange('A', 'B');
    ASSERT_TRUE(font.CutGlyphs(*image));
    CFrame* before = font.GetGlyphFrame('B');
    font.SetPointSize(30.0f);
    EXPECT_EQ(font.GetGlyphFrame('B'), before);
    EXPECT_EQ(font.GetLineHeight(), 30);
}

// The image kept beside the font file: "Resources/Fonts/Score.png" is the
// frame library's "Fonts/Score", while the file name gives the bare "Score".
TEST_F(FontBitmapTest, TheImageBesideTheFontFileIsFound)
{
    zipfixture::ScopedWorkFolder work;
    SProportionalLayout layout;
    layout.widths = { 3, 5, 2 };
    std::unique_ptr<CFrame> image = MakeProportionalImage(layout);
    std::filesystem::create_directories("Resources/Fonts");
    ASSERT_TRUE(golden::WritePng(golden::PictureOfFrame(*image), "Resources/Fonts/Score.png"));
    {
        CFontBitmap authored;
        authored.ResetToDefaults();
        authored.SetCodeRange('A', 'C');
        ASSERT_TRUE(authored.SaveToFile("Resources/Fonts/Score.FONT.TXT", kFileCreateFolders));
    }

    // The process-wide libraries answer the file-name hooks; they are
    // registered once and pointed at this folder.
    static const bool s_registered = (InitialiseFrameList(), InitialiseFontList(), true);
    (void)s_registered;
    GetFrameList().Initialise(nullptr, "Resources", 0);
    GetFontList().Initialise(nullptr, "Resources|Fonts", 0);

    const int32_t index = GetFontList().Find("Fonts/Score", -1);
    ASSERT_GE(index, 0);
    auto* font = dynamic_cast<CFontBitmap*>(GetFontList().GetAt(uint32_t(index)));
    ASSERT_NE(font, nullptr);
    EXPECT_GE(GetFrameList().Find("Fonts/Score", -1), 0);
    EXPECT_EQ(font->GetGlyphAdvance('A'), 3);
    EXPECT_TRUE(font->AreGlyphsCut());
    EXPECT_EQ(font->GetGlyphAdvance('B'), 5);
    EXPECT_EQ(font->GetGlyphAdvance('C'), 2);
    EXPECT_EQ(font->GetLineHeight(), 30);

    // Left pending for whoever needs them next, with nothing of this folder.
    GetFrameList().Initialise(nullptr, "Resources", 0);
    GetFontList().Initialise(nullptr, "Resources|Fonts", 0);
}

} // namespace
