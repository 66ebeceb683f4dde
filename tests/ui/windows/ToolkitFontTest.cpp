// The toolkit's word wrap: the fonts' line breaking measured through the
// installed font services, and the hint box that wraps with it.
#include "WindowTestSupport.h"

#include <string>

#include "graphics/frames/Frame.h"
#include "ui/windows/ScreenWindow.h"

namespace windows_test {
namespace {

std::u16string Wide(const CJString& text)
{
    std::u16string out;
    for (uint32_t i = 0; i < text.GetLength(); ++i)
        out.push_back(char16_t(text.GetAtChecked(i)));
    return out;
}

// Fixed font: every character 6 pixels wide, line feeds 0.
TEST_F(WindowTest, WrapFontTextBreaksAsTheFontsDo)
{
    struct Case {
        const char* m_Text;
        uint32_t m_Width;
        bool m_bKeepSpaces;
        const char* m_Wrapped;
    };
    const Case cases[] = {
        { "aaaa bbbb", 60, false, "aaaa bbbb\n" },
        // A line exactly as wide as the limit does not take the word.
        { "aaaa bbbb", 54, false, "aaaa\nbbbb\n" },
        // A word wider than the limit is broken inside.
        { "abcdefgh", 20, false, "abc\ndef\ngh\n" },
        { "ab\ncd", 100, false, "ab\ncd\n" },
        { "aa bb", 20, true, "aa \nbb\n" },
        { "ab\ncd", 100, true, "ab\n cd\n" },
        // Not even one character fits: kept whole rather than lost.
        { "abc", 5, false, "abc\n" },
        { "", 50, false, "" },
    };
    for (const Case& c : cases) {
        CJString out;
        WrapFontText(AsFont(m_Font), out, CJString(c.m_Text), c.m_Width, c.m_bKeepSpaces);
        EXPECT_STREQ(out.GetCString(), c.m_Wrapped) << '"' << c.m_Text << "\" at " << c.m_Width;
    }
}

TEST_F(WindowTest, WrapFontTextKeepsSixteenBitCharacters)
{
    CJString out;
    WrapFontText(AsFont(m_Font), out, CJString(u"\u0416\u0416\u0416 \u20AC\u20AC"), 30, false);
    EXPECT_EQ(Wide(out), u"\u0416\u0416\u0416\n\u20AC\u20AC\n");
}

TEST_F(WindowTest, HintBoxWrapsThroughTheToolkitAndKeepsItsText)
{
    CFrame frame;
    frame.Create(100, 100, 32);
    auto* screen = new CScreenWindow(&frame, nullptr);
    auto* source = new ProbeWindow(&m_Log, "source");
    source->SetRect(Rect(0, 0, 50, 50));
    screen->AddChild(source, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow);

    // Wrapped at 80: the first word and its space take 30, the second (54) goes below.
    const CJString text(u"\u0416\u0416\u0416\u0416 \u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC");
    source->ShowHint(1, text, 10, 10);
    EXPECT_EQ(Wide(screen->GetWrappedHintText()), u"\u0416\u0416\u0416\u0416\n\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC");
    CRect box;
    ASSERT_TRUE(screen->GetHintRect(box));
    // Grown by one: 9 x 6 pixels wide, two lines of 10 with the gap of 5.
    EXPECT_EQ(box.GetWidth(), 9 * 6 + 2);
    EXPECT_EQ(box.GetHeight(), 2 * 10 + CScreenWindow::kHintLineGap + 2);
    delete screen;
}

} // namespace
} // namespace windows_test
