// Where the edit box's text lies: the display text (wrapped for a multi-line
// edit), the mapping between text indexes and pixel positions, and the
// horizontal scroll that keeps the caret in view.
//
// The display text keeps every character of the text but its line feeds in
// order, and adds line feeds where lines wrap; each line feed of the text is
// followed by a space there. So a text index maps onto the display position
// reached after that many characters that are not line feeds.
#include "ui/controls/edit/Edit.h"

#include "ui/windows/ToolkitFont.h"

namespace {

constexpr char16_t kLineFeed = u'\n';

// The characters of a text up to its first 0, read in place. A checked
// read of the string measures it up to the index each time, which made
// every walk over a long wrapped text quadratic.
class CTextChars {
public:
    explicit CTextChars(const CJString& text)
    {
        if (text.IsWide()) {
            m_pWide = text.GetWideCString();
            while (m_pWide[m_Length])
                ++m_Length;
        } else {
            m_pNarrow = reinterpret_cast<const unsigned char*>(text.GetCString());
            while (m_pNarrow[m_Length])
                ++m_Length;
        }
    }
    // As the checked read: 0 at or past the first 0.
    char16_t operator[](uint32_t index) const
    {
        if (index >= m_Length)
            return 0;
        return m_pWide ? m_pWide[index] : char16_t(m_pNarrow[index]);
    }

private:
    const char16_t* m_pWide = nullptr;
    const unsigned char* m_pNarrow = nullptr;
    uint32_t m_Length = 0;
};

// The display position after index characters that are not line feeds.
uint32_t DisplayIndexOf(const CJString& display, uint32_t index)
{
    const uint32_t length = display.GetLength();
    const CTextChars chars(display);
    uint32_t position = 0;
    for (uint32_t counted = 0; position < length && counted < index; ++position)
        if (chars[position] != kLineFeed)
            ++counted;
    return position;
}

// The display position's text index: the line feeds before it do not count.
uint32_t TextIndexOf(const CJString& display, uint32_t position)
{
    const CTextChars chars(display);
    uint32_t index = 0;
    for (uint32_t i = 0; i < position; ++i)
        if (chars[i] != kLineFeed)
            ++index;
    return index;
}

// The start of the display line holding position.
uint32_t LineStartOf(const CJString& display, uint32_t position)
{
    const CTextChars chars(display);
    while (position > 0 && chars[position - 1] != kLineFeed)
        --position;
    return position;
}

} // namespace

void CJEdit::GetDisplayText(CJString& out)
{
    if (!m_bMultiLine) {
        out = GetTitle();
        return;
    }
    const int32_t width = GetWidth() - 2 * GetTitleLineGap();
    WrapFontText(GetFont(), out, GetTitle(), uint32_t(width > 0 ? width : 0), true);
}

void CJEdit::GetCharPosition(CPoint& out, const CJString& displayText, uint32_t index)
{
    const uint32_t position = DisplayIndexOf(displayText, index);
    const uint32_t lineStart = LineStartOf(displayText, position);
    CJString line;
    displayText.MidN(line, lineStart, position - lineStart);
    const int32_t gap = GetTitleLineGap();
    out.x = gap + GetFontStringWidth(GetFont(), line);
    const CTextChars chars(displayText);
    uint32_t lineFeedsBefore = 0;
    for (uint32_t i = 0; i < lineStart; ++i)
        if (chars[i] == kLineFeed)
            ++lineFeedsBefore;
    out.y = gap + GetLineStep() * int32_t(lineFeedsBefore);
}

uint32_t CJEdit::GetCharIndexAt(int32_t x, int32_t y)
{
    CJString display;
    GetDisplayText(display);
    const uint32_t length = display.GetLength();
    const int32_t gap = GetTitleLineGap();
    const int32_t step = GetLineStep();

    // The first line whose bottom is at or below y, else the last line.
    uint32_t lineStart = 0;
    for (int32_t k = 0;; ++k) {
        if (y <= gap + (k + 1) * step)
            break;
        const int32_t feed = display.FindChar(kLineFeed, lineStart);
        if (feed < 0)
            break;
        lineStart = uint32_t(feed) + 1;
    }

    // Along the line: past each character whose middle lies left of x.
    CFont* font = GetFont();
    uint32_t position = lineStart;
    int32_t left = gap;
    CJString character;
    const CTextChars chars(display);
    while (position < length && chars[position] != kLineFeed) {
        display.MidN(character, position, 1);
        const int32_t advance = GetFontStringWidth(font, character);
        if (x <= left + advance / 2)
            break;
        left += advance;
        ++position;
    }
    return TextIndexOf(display, position);
}

void CJEdit::ScrollToCaret(int32_t left, int32_t right, int32_t visibleWidth, int32_t textWidth)
{
    const int32_t farthest = right > textWidth ? right : textWidth;
    if (m_Scroll != 0 && farthest - m_Scroll < visibleWidth)
        m_Scroll = farthest - visibleWidth;
    if (left < m_Scroll)
        m_Scroll = left;
    if (right - m_Scroll >= visibleWidth)
        m_Scroll = right - visibleWidth + 1;
    if (textWidth < visibleWidth)
        m_Scroll = 0;
}

int32_t CJEdit::GetOverwrittenAdvance(const CJString& displayText)
{
    if (IsInsertMode() || m_Caret >= GetTitle().GetLength())
        return 0;
    const uint32_t position = DisplayIndexOf(displayText, m_Caret);
    if (position >= displayText.GetLength())
        return 0;
    CJString character;
    displayText.MidN(character, position, 1);
    return GetFontStringWidth(GetFont(), character);
}
