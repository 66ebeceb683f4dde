/*
 * Breaks a dialog's title and text into lines and works out where they and the button go, in
 * pixels. Widths come from the measuring functions passed in, so nothing here holds a font. The
 * order matters: text is wrapped first, then cut to the height available, and only the lines that
 * remain decide the dialog's width and the button's place.
 */
#include "platform/dialogs/DialogLayout.h"

#include <algorithm>

#include "platform/dialogs/DialogFont.h"

namespace platform {

namespace {

// With both margins, lines wrapped at 560 give a dialog from 320 to 600 wide, unless a single
// character is wider than a line.
constexpr int kMargin = 20;
constexpr int kMaxTextWidth = 560;
constexpr int kMinWidth = 320;
constexpr int kTitleGap = 10;
constexpr int kButtonGap = 18;
constexpr int kButtonMinWidth = 88;
constexpr int kButtonPadding = 6;
constexpr const char* kEllipsis = "...";

// Where the character that starts at pos ends.
size_t CharacterEnd(std::string_view text, size_t pos)
{
    NextDialogCharacter(text, pos);
    return pos;
}

// Appends the word to the line being filled, breaking the line (and the word
// itself when it is wider than a line) where it does not fit.
void AddWord(std::string_view word, std::string& line, std::vector<std::string>& lines, int maxWidth,
    const MeasureDialogText& measure)
{
    // The joined line is measured as a whole, with its space, rather than as a sum of parts.
    if (!line.empty()) {
        std::string joined = line + " ";
        joined += word;
        if (measure(joined) <= maxWidth) {
            line = std::move(joined);
            return;
        }
        lines.push_back(std::move(line));
        line.clear();
    }
    // The line is empty from here on. If ten characters fit, a word of 25 fills two lines and
    // leaves its last five in the line, where the next word may join them.
    while (measure(word) > maxWidth) {
        // As many characters as fit, and at least one so the text moves on.
        size_t end = CharacterEnd(word, 0);
        while (end < word.size()) {
            const size_t next = CharacterEnd(word, end);
            if (measure(word.substr(0, next)) > maxWidth)
                break;
            end = next;
        }
        lines.emplace_back(word.substr(0, end));
        word.remove_prefix(end);
    }
    line = word;
}

void WrapParagraph(std::string_view paragraph, int maxWidth, const MeasureDialogText& measure,
    std::vector<std::string>& lines)
{
    // Leading spaces (an indented line) stay with the first word.
    const size_t indent = paragraph.find_first_not_of(' ');
    // A blank paragraph still gives one empty line, so blank lines in the message survive.
    if (indent == std::string_view::npos) {
        lines.emplace_back();
        return;
    }
    std::string line;
    size_t start = 0;
    // start differs from wordStart for the first word only, which is how the indent gets in: "  ab
    // cd" yields "  ab" and then "cd".
    size_t wordStart = indent;
    while (wordStart <= paragraph.size()) {
        size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos)
            wordEnd = paragraph.size();
        // Runs of spaces give empty words, which are skipped, so words end up one space apart.
        if (wordEnd > wordStart)
            AddWord(paragraph.substr(start, wordEnd - start), line, lines, maxWidth, measure);
        start = wordStart = wordEnd + 1;
    }
    // Empty only when a single character wider than a line ended it.
    if (!line.empty())
        lines.push_back(std::move(line));
}

// The line with "..." after it, shortened until both fit.
std::string WithEllipsis(std::string line, int maxWidth, const MeasureDialogText& measure)
{
    while (!line.empty() && measure(line + kEllipsis) > maxWidth) {
        size_t last = line.size() - 1;
        // Steps back over continuation bytes so that a whole UTF-8 character is removed, not half
        // of one.
        while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80)
            --last;
        line.erase(last);
    }
    // When not even the dots fit, the line has been emptied and the dots stand alone.
    return line + kEllipsis;
}

int WidestLine(const std::vector<std::string>& lines, const MeasureDialogText& measure)
{
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, measure(line));
    return widest;
}

} // namespace

std::vector<std::string> WrapDialogText(std::string_view text, int maxWidth, const MeasureDialogText& measure)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string_view paragraph
            = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Drops the carriage return of a Windows line end, which would otherwise be measured and
        // drawn as a space.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.remove_suffix(1);
        WrapParagraph(paragraph, maxWidth, measure, lines);
        // The last paragraph is added before this test, so empty text still gives one line, and a
        // closing newline adds an empty one.
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

MessageDialogLayout LayOutMessageDialog(std::string_view title, std::string_view text,
    const DialogTextStyle& titleStyle, const DialogTextStyle& textStyle, int maxHeight)
{
    MessageDialogLayout layout;
    layout.m_TextLeft = kMargin;
    layout.m_TitleLines = WrapDialogText(title, kMaxTextWidth, titleStyle.m_Measure);
    layout.m_TextLines = WrapDialogText(text, kMaxTextWidth, textStyle.m_Measure);

    const int buttonHeight = textStyle.m_LineHeight + 2 * kButtonPadding;
    const int titleHeight = int(layout.m_TitleLines.size()) * titleStyle.m_LineHeight;
    // Everything but the text lines. With line heights of 24 for a one-line title and 20 for text,
    // this is 20 + 24 + 10 + 18 + 32 + 20 = 124, and a maxHeight of 480 leaves room for 356 / 20 =
    // 17 lines. The title is not shortened.
    const int fixedHeight = kMargin + titleHeight + kTitleGap + kButtonGap + buttonHeight + kMargin;
    // At least one line of text, however small the screen.
    const int lineRoom = std::max((maxHeight - fixedHeight) / std::max(textStyle.m_LineHeight, 1), 1);
    if (int(layout.m_TextLines.size()) > lineRoom) {
        layout.m_TextLines.resize(size_t(lineRoom));
        layout.m_TextLines.back()
            = WithEllipsis(layout.m_TextLines.back(), kMaxTextWidth, textStyle.m_Measure);
    }

    const int textWidth = std::max(WidestLine(layout.m_TitleLines, titleStyle.m_Measure),
        WidestLine(layout.m_TextLines, textStyle.m_Measure));
    layout.m_Width = std::max(textWidth + 2 * kMargin, kMinWidth);

    layout.m_TitleBaseline = kMargin + titleStyle.m_Ascent;
    const int textTop = kMargin + titleHeight + kTitleGap;
    layout.m_TextBaseline = textTop + textStyle.m_Ascent;
    const int buttonTop = textTop + int(layout.m_TextLines.size()) * textStyle.m_LineHeight + kButtonGap;
    // Two paddings on each side of the label.
    const int buttonWidth
        = std::max(textStyle.m_Measure(kDialogButtonLabel) + 4 * kButtonPadding, kButtonMinWidth);
    // Set against the right margin, so the width must be final by now.
    layout.m_Button = { layout.m_Width - kMargin - buttonWidth, buttonTop, buttonWidth, buttonHeight };
    layout.m_ButtonBaseline = buttonTop + kButtonPadding + textStyle.m_Ascent;
    // This equals fixedHeight plus the text lines kept, so it exceeds maxHeight only when a single
    // line was already too much.
    layout.m_Height = buttonTop + buttonHeight + kMargin;
    return layout;
}

} // namespace platform
