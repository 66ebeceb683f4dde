// The font editor's glyph sheet, pixel by pixel, against FreeType alone: the
// cells' size, the corner marks, the four measuring lines of every row and
// each glyph of both fonts where the sheet puts it. DejaVu Sans at 20
// points is the edited font, the same face at 10 points the editor's own.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "editors/objecteditor/AssetEditorHooks.h"
#include "editors/objecteditor/AssetPreviewEditors.h"
#include "editors/objecteditor/FontGlyphSheet.h"
#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyPane.h"
#include "editors/support/EditorScene.h"
#include "foundation/files/ZipFixture.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/effects/FrameEffectExpand.h"
#include "support/GoldenImage.h"
#include "ui/controls/Static.h"
#include "ui/dialogs/PictureWindow.h"
#include "ui/fonts/Font.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPoints = 20.0f;
constexpr float kPanePoints = 10.0f;
// Levels a blended pixel may differ from the exact mix.
constexpr int kBlendSlack = 4;

// One code as FreeType renders it, placed in a glyph box the way the font
// keeps it: as wide as the bitmap or the advance, ascender plus descender
// high, the ascender on row 0.
struct ReferenceGlyph {
    bool m_bExists = false;
    int32_t m_BoxWidth = 0;
    int32_t m_BoxHeight = 0;
    int32_t m_Left = 0;
    int32_t m_Top = 0; // the bitmap's first row in the box
    int32_t m_Width = 0;
    int32_t m_Rows = 0;
    std::vector<uint8_t> m_Coverage;

    int32_t CoverageAt(int32_t boxX, int32_t boxY) const
    {
        const int32_t x = boxX - m_Left;
        const int32_t y = boxY - m_Top;
        if (x < 0 || y < 0 || x >= m_Width || y >= m_Rows)
            return 0;
        return m_Coverage[size_t(y) * size_t(m_Width) + size_t(x)];
    }
};

struct ReferenceFont {
    int32_t m_Ascender = 0;
    std::vector<ReferenceGlyph> m_Glyphs; // codes 0 to 255
};

ReferenceFont RenderWithFreeType(float points)
{
    ReferenceFont font;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, kFace, 0, &face), 0);
    const FT_F26Dot6 size = FT_F26Dot6(points * 64.0f);
    FT_Set_Char_Size(face, size, size, 72, 72);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    const FT_Size_Metrics& metrics = face->size->metrics;
    font.m_Ascender = int32_t(metrics.ascender >> 6);
    const int32_t descender = int32_t(-(metrics.descender >> 6));
    font.m_Glyphs.resize(256);
    // Control codes have no glyph; any other code has one, the face's
    // missing-glyph box when it lacks the character.
    for (uint32_t code = 20; code < 256; ++code) {
        ReferenceGlyph& glyph = font.m_Glyphs[code];
        if (FT_Load_Glyph(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_BITMAP)
            || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL))
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        glyph.m_bExists = true;
        glyph.m_BoxWidth = std::max({ int32_t(bitmap.width), int32_t(face->glyph->advance.x >> 6), 1 });
        glyph.m_BoxHeight = std::max({ font.m_Ascender + descender, int32_t(bitmap.rows), 1 });
        glyph.m_Left = face->glyph->bitmap_left;
        glyph.m_Top = font.m_Ascender - face->glyph->bitmap_top;
        glyph.m_Width = int32_t(bitmap.width);
        glyph.m_Rows = int32_t(bitmap.rows);
        for (uint32_t y = 0; y < bitmap.rows; ++y)
            for (uint32_t x = 0; x < bitmap.width; ++x)
                glyph.m_Coverage.push_back(bitmap.buffer[int64_t(y) * bitmap.pitch + x]);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return font;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

Rgb Blend(const Rgb& under, int coverage)
{
    const auto mix = [coverage](int top, int bottom) { return (top * coverage + bottom * (255 - coverage) + 127) / 255; };
    return { mix(255, under.r), mix(255, under.g), mix(255, under.b) };
}

// The sheet as the four steps of each row would leave it, from FreeType's
// glyphs: lines, then per cell the corner, the font's glyph and the pane
// font's glyph, each glyph kept inside its box.
std::vector<Rgb> ExpectedSheet(const ReferenceFont& font, const ReferenceFont& pane, int32_t cell, int32_t row,
    int32_t d, int32_t lineHeight, int32_t pointSize, int32_t width, int32_t height)
{
    std::vector<Rgb> sheet(size_t(width) * size_t(height));
    const auto at = [&](int32_t x, int32_t y) -> Rgb* {
        return x >= 0 && y >= 0 && x < width && y < height ? &sheet[size_t(y) * size_t(width) + size_t(x)] : nullptr;
    };
    const auto line = [&](int32_t y, const Rgb& color) {
        for (int32_t x = 0; x < width; ++x)
            if (Rgb* pixel = at(x, y))
                *pixel = color;
    };
    const auto glyph = [&](const ReferenceGlyph& g, int32_t left, int32_t top) {
        if (!g.m_bExists)
            return;
        const int32_t x0 = left + int32_t(uint32_t(cell - g.m_BoxWidth) / 2);
        for (int32_t y = 0; y < g.m_BoxHeight; ++y)
            for (int32_t x = 0; x < g.m_BoxWidth; ++x)
                if (Rgb* pixel = at(x0 + x, top + y); pixel && g.CoverageAt(x, y) > 0)
                    *pixel = Blend(*pixel, g.CoverageAt(x, y));
    };
    for (int32_t r = 0; r < 16; ++r) {
        const int32_t y = r * row;
        line(y + d, { 255, 100, 100 });
        line(y, { 200, 200, 200 });
        line(y + d + lineHeight, { 100, 255, 100 });
        line(y + d + pointSize, { 100, 100, 255 });
        for (int32_t c = 0; c < 16; ++c) {
            const uint32_t code = uint32_t(16 * r + c);
            *at(c * cell, y) = { 255, 255, 255 };
            glyph(font.m_Glyphs[code], c * cell, y);
            glyph(pane.m_Glyphs[code], c * cell, y + pointSize + 3);
        }
    }
    return sheet;
}

// A font whose glyphs all fail to render.
class CGlyphlessFont : public CFont {
public:
    CFontGlyph* RenderGlyph(uint32_t) override { return &m_None; }
    CFontGlyph m_None;
};

class FontGlyphSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        std::filesystem::create_directories("Resources");
        std::filesystem::copy_file(kFace, "Resources/!default.ttf");
        m_Font.ResetToDefaults();
        m_Font.SetPointSize(kFontPoints);
        m_Pane.ResetToDefaults();
        m_Pane.SetPointSize(kPanePoints);
    }
    void TearDown() override { SetFrameBitDepth(m_SavedDepth); }

    zipfixture::ScopedWorkFolder m_Work;
    uint32_t m_SavedDepth = 32;
    CFont m_Font;
    CFont m_Pane;
};

TEST_F(FontGlyphSheetTest, EveryPixelIsTheLinesCornersAndFreeTypesGlyphsInTheirCells)
{
    const ReferenceFont font = RenderWithFreeType(kFontPoints);
    const ReferenceFont pane = RenderWithFreeType(kPanePoints);
    int32_t cell = 1;
    for (const ReferenceFont* f : { &font, &pane })
        for (const ReferenceGlyph& g : f->m_Glyphs)
            cell = std::max(cell, g.m_bExists ? g.m_BoxWidth : 0);
    const int32_t row = 10 + 20 + 6;

    std::unique_ptr<CFrame> sheet = BuildGlyphSheet(m_Font, &m_Pane);
    ASSERT_NE(sheet, nullptr);
    const CGlyphSheetGeometry geometry = MeasureGlyphSheet(m_Font, &m_Pane);
    EXPECT_EQ(int32_t(geometry.m_CellWidth), cell);
    EXPECT_EQ(int32_t(geometry.m_RowHeight), row);
    ASSERT_EQ(sheet->GetWidth(), 16 * cell);
    ASSERT_EQ(sheet->GetHeight(), 16 * row);
    EXPECT_EQ(sheet->GetBitDepth(), 32u);

    // The line height is FreeType's ascender; the glyph frames carry no
    // offset, so the text height above it adds nothing.
    const int32_t d = m_Font.GetTextHeight() - m_Font.GetLineHeight();
    EXPECT_EQ(m_Font.GetLineHeight(), font.m_Ascender);
    EXPECT_EQ(d, 0);
    const std::vector<Rgb> expected = ExpectedSheet(
        font, pane, cell, row, d, font.m_Ascender, 20, sheet->GetWidth(), sheet->GetHeight());
    int mismatches = 0;
    for (int32_t y = 0; y < sheet->GetHeight(); ++y) {
        for (int32_t x = 0; x < sheet->GetWidth(); ++x) {
            CColor actual;
            ASSERT_TRUE(sheet->GetPixelColor(x, y, actual));
            const Rgb& want = expected[size_t(y) * sheet->GetWidth() + size_t(x)];
            // The blit's own blend: coverage below 4 skipped, from 251 copied,
            // the rest mixed at half precision.
            const bool same = std::abs(int(actual.GetRed()) - want.r) <= kBlendSlack
                && std::abs(int(actual.GetGreen()) - want.g) <= kBlendSlack
                && std::abs(int(actual.GetBlue()) - want.b) <= kBlendSlack;
            if (!same && ++mismatches <= 10)
                ADD_FAILURE() << "pixel " << x << "," << y << " (code " << (y / row) * 16 + x / cell << ") is "
                              << int(actual.GetRed()) << "," << int(actual.GetGreen()) << ","
                              << int(actual.GetBlue()) << ", FreeType says " << want.r << "," << want.g << ","
                              << want.b;
        }
    }
    EXPECT_EQ(mismatches, 0);

    // The control codes' cells: the corner and the lines alone.
    CColor corner;
    sheet->GetPixelColor(0, 0, corner);
    EXPECT_EQ(corner.GetRed(), 255);
    EXPECT_EQ(corner.GetAlpha(), 255);
    EXPECT_TRUE(golden::MatchesGolden(golden::PictureOfFrameColors(*sheet), "editors/font_sheet"));
}

TEST_F(FontGlyphSheetTest, AFontWithoutGlyphsGivesCellsOfOnePixel)
{
    CGlyphlessFont none;
    none.ResetToDefaults();
    std::unique_ptr<CFrame> sheet = BuildGlyphSheet(none, nullptr);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetWidth(), 16);
    EXPECT_EQ(sheet->GetHeight(), 16 * (12 + 6));
    for (int32_t r = 0; r < 16; ++r) {
        CColor pixel;
        sheet->GetPixelColor(0, r * 18, pixel);
        EXPECT_EQ(pixel.GetPixel32(), CColor(255, 255, 255, 255).GetPixel32()) << r;
    }
}

TEST_F(FontGlyphSheetTest, RowLinesFollowTheTextHeightAboveTheLineHeight)
{
    // An outline grown round every glyph moves its frames' tops, so the
    // text height no longer equals the line height.
    auto* outline = new CFrameEffectExpand();
    outline->ResetToDefaults();
    m_Font.SetFrameEffect(outline);
    std::unique_ptr<CFrame> sheet = BuildGlyphSheet(m_Font, nullptr);
    ASSERT_NE(sheet, nullptr);
    const int32_t lineHeight = m_Font.GetLineHeight();
    const int32_t d = m_Font.GetTextHeight() - lineHeight;
    ASSERT_NE(d, 0);
    const int32_t row = int32_t(MeasureGlyphSheet(m_Font, nullptr).m_RowHeight);
    // Row 0 holds control codes only: nothing but the lines (and corners).
    struct Line {
        int32_t m_Y;
        uint32_t m_Rgb;
    };
    for (const Line& line : { Line { d, 0xFF6464u }, Line { 0, 0xC8C8C8u }, Line { d + lineHeight, 0x64FF64u },
             Line { d + 20, 0x6464FFu } }) {
        SCOPED_TRACE(line.m_Y);
        ASSERT_GE(line.m_Y, 0);
        ASSERT_LT(line.m_Y, row);
        CColor pixel;
        sheet->GetPixelColor(1, line.m_Y, pixel);
        EXPECT_EQ(uint32_t(pixel.GetRed()) << 16 | uint32_t(pixel.GetGreen()) << 8 | pixel.GetBlue(), line.m_Rgb);
        EXPECT_EQ(pixel.GetAlpha(), 150);
    }
}

// The sheet in the font's object editor: on "Load", beside "Preview:" at the
// top-left of a page without rows, made with the pane's font (the scene's
// toolkit runs on a real font here).
class FontEditorTest : public editors_test::EditorSceneTest {
protected:
    void SetUp() override
    {
        EditorSceneTest::SetUp();
        InstallAssetEditorHooks();
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        std::filesystem::create_directories("Resources");
        std::filesystem::copy_file(kFace, "Resources/!default.ttf");
        m_Pane.ResetToDefaults();
        m_Pane.SetPointSize(kPanePoints);
        m_Font.ResetToDefaults();
        m_Font.SetPointSize(kFontPoints);
        m_SavedFont = GetToolkitState().m_pDefaultFont;
        GetToolkitState().m_pDefaultFont = &m_Pane;
        SetToolkitFontServices(nullptr);
    }
    void TearDown() override
    {
        EditorSceneTest::TearDown();
        GetToolkitState().m_pDefaultFont = m_SavedFont;
        SetFrameBitDepth(m_SavedDepth);
    }
    zipfixture::ScopedWorkFolder m_Work;
    uint32_t m_SavedDepth = 32;
    CFont* m_SavedFont = nullptr;
    CFont m_Pane;
    CFont m_Font;
};

TEST_F(FontEditorTest, TheLoadPageShowsTheSheetOfTheFontBesideTheEditorsFont)
{
    m_Font.GetGlyphFrame('A');
    CObjectEditor* editor = Open(&m_Font);
    ASSERT_NE(editor, nullptr);
    CPropertyPane* load = nullptr;
    for (uint32_t i = 0; i < editor->GetCategoryCount(); ++i)
        if (editor->GetCategoryAt(i)->m_Name == "Load")
            load = editor->GetCategoryAt(i)->m_pPane;
    ASSERT_NE(load, nullptr);
    CJStatic* label = nullptr;
    CJPictureWindow* picture = nullptr;
    for (CJWindow* child = load->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (auto* found = dynamic_cast<CJStatic*>(child))
            label = found;
        if (auto* found = dynamic_cast<CJPictureWindow*>(child))
            picture = found;
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_STREQ(label->GetTitleText(), "Preview:");
    EXPECT_EQ(label->GetRect().top, picture->GetRect().top);
    EXPECT_LT(label->GetRect().right, picture->GetRect().left + 1);
    const CGlyphSheetGeometry geometry = MeasureGlyphSheet(m_Font, &m_Pane);
    ASSERT_NE(picture->GetPicture(), nullptr);
    EXPECT_EQ(picture->GetPicture()->GetWidth(), 16 * geometry.m_CellWidth);
    EXPECT_EQ(picture->GetPicture()->GetHeight(), 16 * geometry.m_RowHeight);
    editor->Close();
}

} // namespace
