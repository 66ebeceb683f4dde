// CFont over DejaVu Sans: the glyph table, all caps, metrics, releasing
// glyphs on property changes and the layout cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/files/ZipFixture.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/effects/FrameEffectBlit.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/TrueTypeFace.h"

namespace {

// The table is the font's own; the tests look into it.
class CFontProbe : public CFont {
public:
    using CFont::FindGlyphEntry;
    using CFont::GetGlyphTableSize;
};

class FontTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_SavedDepth = GetFrameBitDepth();
        SetFrameBitDepth(32);
        std::filesystem::create_directories("Resources");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Resources/!default.ttf");
    }
    void TearDown() override { SetFrameBitDepth(m_SavedDepth); }

    zipfixture::ScopedWorkFolder m_Work;
    uint32_t m_SavedDepth = 32;
    CFontProbe m_Font;
};

TEST_F(FontTest, TableGrowsToTheCodeForSixteenBitCodesAndNeverBeyond)
{
    EXPECT_EQ(m_Font.GetGlyphTableSize(), 256u);
    CFontGlyph* letter = m_Font.RenderGlyph('A');
    CFontGlyph* bullet = m_Font.RenderGlyph(0x2022);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(m_Font.GetGlyphTableSize(), 8227u);
    EXPECT_EQ(bullet, m_Font.FindGlyphEntry(0x2022));
    EXPECT_NE(bullet->m_pFrame, nullptr);
    // Only the part of the table holding the code is made; entries made
    // stay where they are as the table grows.
    EXPECT_EQ(m_Font.FindGlyphEntry(0x1FFF), nullptr);
    EXPECT_EQ(m_Font.FindGlyphEntry(0x1000), nullptr);
    EXPECT_EQ(m_Font.FindGlyphEntry(0x2023), nullptr);  // past the table
    ASSERT_NE(m_Font.FindGlyphEntry(0x2000), nullptr);
    EXPECT_EQ(m_Font.FindGlyphEntry(0x2000)->m_pFrame, nullptr);

    EXPECT_EQ(m_Font.RenderGlyph(0x1F600), nullptr);
    EXPECT_EQ(m_Font.GetGlyphAdvance(0x1F600), 0);
    EXPECT_EQ(m_Font.GetGlyphFrame(0x1F600), nullptr);
    EXPECT_EQ(m_Font.GetGlyphTableSize(), 8227u);

    // Control codes have neither glyph nor advance.
    EXPECT_EQ(m_Font.GetGlyphAdvance('\n'), 0);
    EXPECT_EQ(m_Font.GetGlyphFrame(19), nullptr);
    EXPECT_EQ(m_Font.GetTextWidth("A\tB\r\n"), m_Font.GetTextWidth("AB"));

    // The last 16-bit code takes the table to its full size.
    CFontGlyph* last = m_Font.RenderGlyph(0xFFFF);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(m_Font.GetGlyphTableSize(), 0x10000u);
    EXPECT_EQ(m_Font.FindGlyphEntry(0xFFFF), last);
    EXPECT_EQ(m_Font.RenderGlyph('A'), letter);
    EXPECT_EQ(m_Font.RenderGlyph(0x2022), bullet);
    EXPECT_NE(bullet->m_pFrame, nullptr);
}

TEST_F(FontTest, AllCapsMapsSmallLettersExceptTheDivisionSign)
{
    m_Font.SetAllCaps(true);
    struct Case {
        uint32_t m_Code;
        uint32_t m_DrawnAs;
    };
    for (const Case& c : { Case { 97, 65 }, Case { 122, 90 }, Case { 233, 201 }, Case { 224, 192 },
                           Case { 254, 222 }, Case { 247, 247 }, Case { 255, 255 }, Case { 65, 65 } }) {
        SCOPED_TRACE(c.m_Code);
        const CFontGlyph* entry = m_Font.RenderGlyph(c.m_Code);
        EXPECT_EQ(entry, m_Font.FindGlyphEntry(c.m_DrawnAs));
        EXPECT_EQ(m_Font.GetGlyphFrame(c.m_Code), entry->m_pFrame);
    }
    m_Font.SetAllCaps(false);
    EXPECT_EQ(m_Font.RenderGlyph(97), m_Font.FindGlyphEntry(97));
}

TEST_F(FontTest, LineHeightIsTheAscenderAndGlyphsAreOpaqueInTheGeneratedColour)
{
    m_Font.SetGeneratedColor(CColor(10, 20, 30, 100));
    const int32_t lineHeight = m_Font.GetLineHeight();
    CTrueTypeFace reference("Resources/!default.ttf", 12.0f);
    CFrame frame;
    ASSERT_TRUE(reference.RenderGlyph(frame, 'A', CColor(0, 0, 0, 255)));
    EXPECT_EQ(lineHeight, reference.GetAscender());
    EXPECT_EQ(m_Font.GetTextHeight(), lineHeight);
    EXPECT_EQ(m_Font.GetPointSizeInPixels(), 12);
    EXPECT_EQ(m_Font.GetMultiLineHeight(CJString("a\nb\nc"), 2), 3 * (lineHeight + 2));

    // The colour's own alpha does not thin the glyph: coverage decides.
    m_Font.SetPointSize(40.0f);
    CFrame* glyph = m_Font.GetGlyphFrame('H');
    ASSERT_NE(glyph, nullptr);
    uint32_t fullyCovered = 0;
    for (int y = 0; y < glyph->GetHeight(); ++y) {
        for (int x = 0; x < glyph->GetWidth(); ++x) {
            CColor pixel;
            glyph->GetPixelColor(x, y, pixel);
            if (pixel.GetAlpha() == 255) {
                ++fullyCovered;
                EXPECT_EQ(pixel.GetRed(), 10);
                EXPECT_EQ(pixel.GetBlue(), 30);
            }
        }
    }
    EXPECT_GT(fullyCovered, 0u);
}

TEST_F(FontTest, PropertyChangesReleaseGlyphsAndTheNextGlyphUsesTheNewSize)
{
    const int32_t small = m_Font.GetGlyphAdvance('W');
    const int32_t smallHeight = m_Font.GetLineHeight();
    m_Font.SetPointSize(24.0f);
    EXPECT_EQ(m_Font.FindGlyphEntry('W')->m_pFrame, nullptr);
    EXPECT_GT(m_Font.GetGlyphAdvance('W'), small);
    EXPECT_GT(m_Font.GetLineHeight(), smallHeight);
    EXPECT_EQ(m_Font.GetPointSizeInPixels(), 24);
    m_Font.SetPointSize(10.5f);
    EXPECT_EQ(m_Font.GetPointSizeInPixels(), 11);

    // Loading a font prepares the glyph of '1'.
    m_Font.ReleaseGlyphs();
    m_Font.LoadReferencedItems();
    EXPECT_NE(m_Font.FindGlyphEntry('1')->m_pFrame, nullptr);
}

TEST_F(FontTest, ReleaseAndTextHeightSeeGlyphsMadeInAnyOrder)
{
    // A high code first, then lower and higher ones: the walks over the
    // glyphs must reach every one of them.
    for (uint32_t code : {0x2022u, uint32_t('A'), 0x20ACu})
        m_Font.RenderGlyph(code);  // the table grows: entries are looked up afterwards
    for (uint32_t code : {uint32_t('A'), 0x2022u, 0x20ACu})
        ASSERT_NE(m_Font.FindGlyphEntry(code)->m_pFrame, nullptr) << code;
    const CFrame* low = m_Font.FindGlyphEntry('A')->m_pFrame;
    EXPECT_EQ(m_Font.GetTextHeight(), m_Font.GetLineHeight() + low->GetOffsetY());
    m_Font.ReleaseGlyphs();
    for (uint32_t code : {uint32_t('A'), 0x2022u, 0x20ACu}) {
        EXPECT_EQ(m_Font.FindGlyphEntry(code)->m_pFrame, nullptr) << code;
        EXPECT_EQ(m_Font.FindGlyphEntry(code)->m_Advance, 0) << code;
    }
    // With no glyph left the height is the line's.
    EXPECT_EQ(m_Font.GetTextHeight(), m_Font.GetLineHeight());
}

TEST_F(FontTest, GlyphBottomIsTheLowestVisibleRowOfItsFrame)
{
    for (float points : { 3.0f, 12.0f, 40.0f }) {
        m_Font.SetPointSize(points);
        for (uint32_t code : { uint32_t('A'), uint32_t('g'), uint32_t(' '), uint32_t('_'), 0xC7u, 0x2022u }) {
            SCOPED_TRACE(testing::Message() << points << " " << code);
            const CFontGlyph* entry = m_Font.RenderGlyph(code);
            ASSERT_NE(entry, nullptr);
            ASSERT_NE(entry->m_pFrame, nullptr);
            EXPECT_EQ(entry->m_Bottom, entry->m_pFrame->FindContentBottom());
        }
    }
}

// With an em of 16 units (head unitsPerEm) every glyph of the face is far
// beyond what a glyph frame may hold (the space's advance too), so the face
// refuses them all.
TEST_F(FontTest, GlyphsTheFaceCannotMakeStayEmptyUntilReleased)
{
    std::string font;
    {
        std::ifstream in("Resources/!default.ttf", std::ios::binary);
        font.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_GT(font.size(), 64u);
    const std::string good = font;
    // The table directory's record of "head": its offset, then the field.
    const auto u16 = [&](size_t at) { return uint32_t(uint8_t(font[at])) << 8 | uint8_t(font[at + 1]); };
    bool patched = false;
    for (uint32_t table = 0; table < u16(4); ++table) {
        const size_t record = 12 + 16 * size_t(table);
        if (font.compare(record, 4, "head") != 0)
            continue;
        const size_t field = (size_t(u16(record + 8)) << 16 | u16(record + 10)) + 18;
        font[field] = 0;
        font[field + 1] = 16;
        patched = true;
    }
    ASSERT_TRUE(patched);
    m_Work.Write("Resources/!default.ttf", font);

    const uint64_t rendered = CFont::GetRenderedGlyphCount();
    CFontGlyph* letter = m_Font.RenderGlyph('W');
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->m_pFrame, nullptr);
    EXPECT_EQ(letter->m_Advance, 0);
    EXPECT_TRUE(letter->m_bUnrenderable);
    // Later uses answer the same empty entry; text measures without it.
    for (int use = 0; use < 2; ++use) {
        EXPECT_EQ(m_Font.RenderGlyph('W'), letter);
        EXPECT_EQ(m_Font.GetGlyphFrame('W'), nullptr);
        EXPECT_EQ(m_Font.GetGlyphAdvance('W'), 0);
        EXPECT_EQ(m_Font.GetTextWidth("W W"), 0);
        EXPECT_EQ(m_Font.GetTextHeight(), m_Font.GetLineHeight());
    }
    EXPECT_TRUE(m_Font.RenderGlyph(' ')->m_bUnrenderable);
    EXPECT_EQ(CFont::GetRenderedGlyphCount(), rendered);

    // Releasing closes the face: the next face is asked again.
    m_Work.Write("Resources/!default.ttf", good);
    m_Font.ReleaseGlyphs();
    EXPECT_FALSE(letter->m_bUnrenderable);
    EXPECT_EQ(m_Font.RenderGlyph('W'), letter);
    EXPECT_NE(letter->m_pFrame, nullptr);
    EXPECT_GT(m_Font.GetGlyphAdvance('W'), 0);
}

TEST_F(FontTest, FrameEffectReplacesTheFrameButTheAdvanceStaysTheGlyphs)
{
    const int32_t plainAdvance = m_Font.GetGlyphAdvance('H');
    const uint16_t plainWidth = m_Font.GetGlyphFrame('H')->GetWidth();
    auto* shadow = new CFrameEffectBlit;
    shadow->m_Offset = CFPoint { 3.0f, 3.0f };
    m_Font.SetFrameEffect(shadow);
    m_Font.ReleaseGlyphs();
    EXPECT_EQ(m_Font.GetGlyphAdvance('H'), plainAdvance);
    const CFrame* decorated = m_Font.GetGlyphFrame('H');
    ASSERT_NE(decorated, nullptr);
    EXPECT_NE(decorated->GetWidth(), plainWidth);
}

TEST_F(FontTest, SecondLayoutRendersNoGlyphAndReleasedGlyphsDropTheCachedLayout)
{
    const CJString text("\xE9t\xE9 \xE0 la plage: quelques mots qui passent \xE0 la ligne");
    CFontLayoutArgs args;
    args.m_Width = 120;
    args.m_Spacing = 2;
    const int32_t height = m_Font.GetLayoutHeight(text, args);
    const int32_t width = m_Font.GetLayoutWidth(text, args);
    EXPECT_GT(height, 2 * m_Font.GetTextHeight());
    EXPECT_LE(width, 120);

    const uint64_t rendered = CFont::GetRenderedGlyphCount();
    EXPECT_EQ(m_Font.GetLayoutHeight(text, args), height);
    EXPECT_EQ(m_Font.GetLayoutWidth(text, args), width);
    EXPECT_EQ(CFont::GetRenderedGlyphCount(), rendered);

    // Released glyphs drop the cached layout with them: the next ask
    // measures with the glyphs as they are now.
    m_Font.ReleaseGlyphs();
    EXPECT_EQ(m_Font.GetLayoutHeight(text, args), height);
    EXPECT_GT(CFont::GetRenderedGlyphCount(), rendered);

    // Another width is a new layout.
    args.m_Width = 400;
    EXPECT_LT(m_Font.GetLayoutHeight(text, args), height);
}

} // namespace
