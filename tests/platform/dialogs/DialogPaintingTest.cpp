// A dialog painted with the real font: the text's ink lands in the lines the
// layout gave it, and nowhere but there, the button and the frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs/DialogFont.h"
#include "platform/dialogs/DialogLayout.h"
#include "platform/dialogs/DialogPainting.h"

namespace {

using platform::DialogFont;
using platform::DialogRect;
using platform::DialogTextStyle;

const std::string kFace = std::string(DROVA_TEST_FONT_DATA_DIR) + "/Resources/!default.ttf";

// Dark enough to be ink, not panel, button face or the frame's grey.
bool IsInk(uint32_t pixel)
{
    const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r < 0x70 && g < 0x70 && b < 0x70;
}

// The box a list of lines fills: from the first line's ascent down one line
// height a line.
DialogRect LinesBox(int left, int width, int firstBaseline, const DialogTextStyle& style, size_t lines)
{
    const int top = firstBaseline - style.m_Ascent;
    return { left, top, width, int(lines) * style.m_LineHeight };
}

TEST(DialogPaintingTest, InkStaysInTheTitleTheTextAndTheButton)
{
    DialogFont title;
    DialogFont text;
    ASSERT_TRUE(title.Open(kFace, 17));
    ASSERT_TRUE(text.Open(kFace, 14));
    EXPECT_LT(text.Measure("iiii"), text.Measure("WWWW"));

    const platform::MessageDialogLayout layout = platform::LayOutMessageDialog("Fatal Error",
        "Corrupt file Resources/Overlays/Splash.FOO\n\nThe data folder is damaged.",
        platform::TextStyleOf(title), platform::TextStyleOf(text), 1000);
    const platform::DialogPixels pixels = platform::PaintMessageDialog(layout, title, text, false);
    ASSERT_EQ(pixels.m_Width, layout.m_Width);
    ASSERT_EQ(pixels.m_Height, layout.m_Height);

    const int textWidth = layout.m_Width - 2 * layout.m_TextLeft;
    const DialogRect titleBox = LinesBox(layout.m_TextLeft, textWidth, layout.m_TitleBaseline,
        platform::TextStyleOf(title), layout.m_TitleLines.size());
    const DialogRect textBox = LinesBox(layout.m_TextLeft, textWidth, layout.m_TextBaseline,
        platform::TextStyleOf(text), layout.m_TextLines.size());
    // The blank second line of the text stays blank.
    const DialogRect blankLine { textBox.m_X, textBox.m_Y + text.LineHeight(), textBox.m_Width,
        text.LineHeight() };
    int titleInk = 0, textInk = 0, buttonInk = 0, strayInk = 0, blankInk = 0;
    for (int y = 0; y < pixels.m_Height; ++y) {
        for (int x = 0; x < pixels.m_Width; ++x) {
            if (!IsInk(pixels.At(x, y)))
                continue;
            if (titleBox.Contains(x, y))
                ++titleInk;
            else if (blankLine.Contains(x, y))
                ++blankInk;
            else if (textBox.Contains(x, y))
                ++textInk;
            else if (layout.m_Button.Contains(x, y))
                ++buttonInk;
            else
                ++strayInk;
        }
    }
    EXPECT_GT(titleInk, 100);
    EXPECT_GT(textInk, 200);
    EXPECT_GT(buttonInk, 20);
    EXPECT_EQ(blankInk, 0);
    EXPECT_EQ(strayInk, 0);

    // Held down, the button's face darkens.
    const DialogRect& button = layout.m_Button;
    const platform::DialogPixels held = platform::PaintMessageDialog(layout, title, text, true);
    EXPECT_NE(held.At(button.m_X + 4, button.m_Y + 4), pixels.At(button.m_X + 4, button.m_Y + 4));
}

TEST(DialogPaintingTest, AFileThatIsNoFontIsRefused)
{
    DialogFont font;
    EXPECT_FALSE(font.Open(std::string(DROVA_TEST_DATA_DIR) + "/does-not-exist.ttf", 14));
    EXPECT_FALSE(font.IsOpen());
    EXPECT_EQ(font.Measure("text"), 0);
}

} // namespace
