// Wrapping and laying out a message dialog, measured with a font of fixed
// width (8 pixels a character) so every break is known in advance.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/DialogFont.h"
#include "platform/dialogs/DialogLayout.h"

namespace {

using platform::DialogTextStyle;
using platform::MessageDialogLayout;

constexpr int kCell = 8;

// Each call to NextDialogCharacter moves pos past one whole character, so the width counts
// characters rather than bytes: "\xC3\xA9" measures 8 pixels, not 16.
int FixedWidth(std::string_view text)
{
    int characters = 0;
    for (size_t pos = 0; pos < text.size(); ++characters)
        platform::NextDialogCharacter(text, pos);
    return characters * kCell;
}

const DialogTextStyle kStyle { 12, 16, FixedWidth };

TEST(DialogLayoutTest, WrapsAtLineBreaksSpacesAndInsideLongWords)
{
    struct Case {
        const char* m_Text;
        int m_Columns;
        std::vector<std::string> m_Lines;
    };
    // A line exactly as wide as the limit is kept whole: "one two" fits 7 columns, and 9 are still
    // too few for the 13 of "one two three". A run of spaces between words shrinks to one, empty
    // text still gives one line, and a final line break gives an empty last line. After the path
    // is cut every 12 characters, its 11-character tail has no room left for " is".
    const Case cases[] = {
        { "", 10, { "" } },
        { "one two three", 9, { "one two", "three" } },
        { "one two three", 7, { "one two", "three" } },
        { "a   b", 10, { "a b" } },
        { "a\n\nb", 10, { "a", "", "b" } },
        { "a\r\nb\n", 10, { "a", "b", "" } },
        // An indented line keeps its indent.
        { "Bad font\n  error = 0x0002", 30, { "Bad font", "  error = 0x0002" } },
        // A path longer than a line is broken between characters.
        { "File /data/Resources/Overlays/Splash.FOO is cut", 12,
            { "File", "/data/Resour", "ces/Overlays", "/Splash.FOO", "is cut" } },
        // Never inside a UTF-8 sequence.
        { "\xC3\xA9\xC3\xA9\xC3\xA9", 2, { "\xC3\xA9\xC3\xA9", "\xC3\xA9" } },
    };
    for (const Case& test : cases)
        EXPECT_EQ(platform::WrapDialogText(test.m_Text, test.m_Columns * kCell, FixedWidth), test.m_Lines)
            << test.m_Text;
}

TEST(DialogLayoutTest, EveryPartLiesInsideTheDialogAndTheButtonBelowTheText)
{
    // With no space to break at, the 200 characters fall into lines of 70, 70 and 60.
    const std::string text(200, 'x');
    const MessageDialogLayout layout
        = platform::LayOutMessageDialog("Fatal Error", text, kStyle, kStyle, 1000);
    // These two checks are ASSERTs because a line is indexed below, which needs the list to be
    // filled.
    ASSERT_EQ(layout.m_TitleLines, std::vector<std::string> { "Fatal Error" });
    // 560 pixels a line at most: 70 characters.
    ASSERT_EQ(layout.m_TextLines.size(), 3u);
    EXPECT_EQ(layout.m_TextLines[0].size(), 70u);
    // m_TextLeft counts twice, as the margin on the left and again on the right.
    EXPECT_GE(layout.m_Width, 70 * kCell + 2 * layout.m_TextLeft);

    // The third line's baseline lies two line heights below the first.
    const int lastBaseline = layout.m_TextBaseline + 2 * kStyle.m_LineHeight;
    EXPECT_GT(layout.m_TextBaseline, layout.m_TitleBaseline);
    EXPECT_GE(layout.m_Button.m_Y, lastBaseline);
    EXPECT_LE(layout.m_Button.m_X + layout.m_Button.m_Width, layout.m_Width - layout.m_TextLeft);
    EXPECT_LE(layout.m_Button.m_Y + layout.m_Button.m_Height, layout.m_Height);
    EXPECT_GT(layout.m_ButtonBaseline, layout.m_Button.m_Y);
    EXPECT_LT(layout.m_ButtonBaseline, layout.m_Button.m_Y + layout.m_Button.m_Height);

    // A short message still gets a dialog of a usable width.
    EXPECT_EQ(platform::LayOutMessageDialog("T", "x", kStyle, kStyle, 1000).m_Width, 320);
}

TEST(DialogLayoutTest, TextTallerThanTheScreenIsCutWithAnEllipsis)
{
    std::string text;
    for (int line = 0; line < 100; ++line)
        text += "line " + std::to_string(line) + "\n";
    const MessageDialogLayout layout = platform::LayOutMessageDialog("Error", text, kStyle, kStyle, 400);
    EXPECT_LE(layout.m_Height, 400);
    ASSERT_GT(layout.m_TextLines.size(), 5u);
    EXPECT_LT(layout.m_TextLines.size(), 100u);
    EXPECT_EQ(layout.m_TextLines.front(), "line 0");
    EXPECT_EQ(layout.m_TextLines.back(), "line " + std::to_string(layout.m_TextLines.size() - 1) + "...");

    // A full-width last line is shortened so that its "..." fits.
    const MessageDialogLayout wide
        = platform::LayOutMessageDialog("Error", std::string(2000, 'w'), kStyle, kStyle, 200);
    // Of the 70 characters a line holds, the dots take three and leave 67.
    EXPECT_EQ(wide.m_TextLines.back(), std::string(67, 'w') + "...");
}

TEST(DialogLayoutTest, CharactersAreReadAsUtf8OrElseAsLatin1)
{
    struct Case {
        std::string m_Bytes;
        char32_t m_Character;
        size_t m_Length;
    };
    // Bytes that form no valid UTF-8 sequence are read one at a time, the byte's value being the
    // character. \xE9 would lead a three-byte sequence, but the "t" after it cannot continue one,
    // so it is U+00E9 with length 1.
    const Case cases[] = {
        { "A", U'A', 1 }, { "\xC3\xA9", U'\u00E9', 2 }, { "\xE2\x80\xA6", U'\u2026', 3 },
        { "\xF0\x9F\x98\x80", U'\U0001F600', 4 }, { "\xE9t\xE9", U'\u00E9', 1 }, // Latin-1 text
        { "\xE2\x80", U'\u00E2', 1 }, // cut short
        { "\xC0\x80", U'\u00C0', 1 }, // overlong
        { "\xED\xA0\x80", U'\u00ED', 1 }, // a surrogate
        { "\xF4\x90\x80\x80", U'\u00F4', 1 }, // past U+10FFFF
    };
    for (const Case& test : cases) {
        // The position starts at 0, so after the call it equals the number of bytes read.
        size_t pos = 0;
        EXPECT_EQ(platform::NextDialogCharacter(test.m_Bytes, pos), test.m_Character) << test.m_Bytes;
        EXPECT_EQ(pos, test.m_Length) << test.m_Bytes;
    }
}

} // namespace
