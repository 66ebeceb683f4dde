// Drawing a label: every line of a multi-line one, each placed by the
// alignment; a line too long for its label cut at its end.
#include "ui/controls/Static.h"

#include "ui/windows/TextFitting.h"

#include "ui/skins/SkinWindowSupport.h"

namespace skins_test {
namespace {

using StaticDrawTest = SkinToolkitTest;

// Fixed font: text height 14, advance 6; glyphs are ink from 2 below the line top.
TEST_F(StaticDrawTest, MultiLineTitleDrawsEveryLineAligned)
{
    struct Case {
        int32_t m_Alignment;
        int32_t m_FirstLineLeft;
        int32_t m_SecondLineLeft;
    };
    // "ab\nc" is 12 + 2 x 4 + 2 = 22 wide; each line starts at the gap, is
    // centred on 11, or ends at 22 - 4 - 1.
    const Case cases[] = { { 0, 4, 4 }, { 1, 5, 8 }, { 2, 5, 11 } };
    for (const Case& c : cases) {
        m_pScreen->FillWithColor(kPaper);
        CJStatic label(nullptr, "ab\nc");
        ASSERT_EQ(label.GetWidth(), 22);
        label.SetAlignment(c.m_Alignment);
        m_pProxy->SetOffset(0, 0);
        m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        label.Draw(m_pProxy.get());
        // Second line: one line and the title line gap below the first (top 5, ink from 25).
        const int32_t left = c.m_SecondLineLeft;
        EXPECT_FALSE(IsPaper(left, 25)) << "alignment " << c.m_Alignment;
        EXPECT_TRUE(IsPaper(left - 1, 25)) << "alignment " << c.m_Alignment;
        EXPECT_TRUE(IsPaper(left + 6, 25)) << "alignment " << c.m_Alignment;
        // First line two glyphs wide, above it.
        EXPECT_FALSE(IsPaper(c.m_FirstLineLeft, 7)) << "alignment " << c.m_Alignment;
        EXPECT_TRUE(IsPaper(c.m_FirstLineLeft - 1, 7)) << "alignment " << c.m_Alignment;
        EXPECT_TRUE(IsPaper(left, 24));
    }
}

TEST_F(StaticDrawTest, ALineTooLongIsCutAtItsEndWithAnEllipsisInEveryAlignment)
{
    // 8 glyphs (48 pixels) in a label 40 wide: 32 inside the gaps of 4, room
    // for "ab..." (30); glyph blocks are one pixel narrower than the advance.
    for (const int32_t alignment : { 0, 1, 2 }) {
        SCOPED_TRACE(alignment);
        m_pScreen->FillWithColor(kPaper);
        CJStatic label(nullptr, "abcdefgh");
        label.SetWidth(40);
        label.SetAlignment(alignment);
        m_pProxy->SetOffset(0, 0);
        m_pProxy->SetClipRectangle(CRect { 0, 0, int32_t(kScreenWidth), int32_t(kScreenHeight) });
        label.Draw(m_pProxy.get());
        int32_t first = -1;
        int32_t last = -1;
        for (int32_t x = 0; x < 80; ++x) {
            if (!IsPaper(x, 7)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        EXPECT_GE(first, 4);
        EXPECT_LE(last, 35);
        EXPECT_EQ(last - first + 1, 4 * 6 + 5);
    }
}

TEST_F(StaticDrawTest, ShorteningKeepsWhatFitsOrGivesTheEllipsisAloneOrNothing)
{
    CJStatic label(nullptr, "");
    const struct {
        int32_t m_Width;
        const char* m_Shown;
    } cases[] = { { 30, "Speed" }, { 29, "S..." }, { 24, "S..." }, { 18, "..." }, { 17, "" } };
    for (const auto& c : cases) {
        EXPECT_STREQ(ShortenToWidth(label.GetFont(), CJString("Speed"), c.m_Width).GetCString(), c.m_Shown)
            << c.m_Width;
    }
}

} // namespace
} // namespace skins_test
