// CFont's line breaking and word wrapping. A word runs up to and including
// the space or line feed that ends it; a line takes words while it stays
// narrower than the maximum width.
#include "ui/fonts/Font.h"
#include "ui/fonts/FontText.h"

namespace {

// Tabs and carriage returns are trimmed here although they do not end a word in
// FindLineBreakMeasured.
bool IsTrailingBlank(uint32_t code)
{
    return code == ' ' || code == '\t' || code == '\r' || code == '\n';
}

// The end of begin..end without its trailing tabs, spaces, CR and LF.
uint32_t TrimmedEnd(const FontTextView& text, uint32_t begin, uint32_t end)
{
    while (end > begin && IsTrailingBlank(text.At(end - 1)))
        --end;
    return end;
}

} // namespace

namespace {

// The font's own glyph advances.
class GlyphAdvanceMeasure final : public FontRangeMeasure {
public:
    explicit GlyphAdvanceMeasure(CFont& font)
        : m_Font(font)
    {
    }
    int32_t Measure(const FontTextView& text, uint32_t begin, uint32_t end) override
    {
        return MeasureTextRange(m_Font, text, begin, end);
    }

private:
    CFont& m_Font;
};

} // namespace

// Takes whole words first, then single characters if no word fits and breakInsideWords allows it.
// Returns the characters used up, blanks and line feed included, while outLine gets them trimmed.
// With every advance 10 and maxWidth 45, "ab cd" takes "ab " (30), as "cd" would reach 50: the
// result is 3 and the line "ab".
uint32_t FindLineBreakMeasured(FontRangeMeasure& measure, const FontTextView& text, uint32_t begin, uint32_t end,
                               uint32_t maxWidth, CJString* outLine, bool breakInsideWords)
{
    // In 64 bits the unsigned maximum and the signed widths compare correctly, and long sums do
    // not overflow.
    const int64_t limit = maxWidth;
    int64_t lineWidth = 0;
    uint32_t taken = begin;
    while (taken < end) {
        uint32_t wordEnd = taken;
        int64_t wordWidth = 0;
        uint32_t ending = 0;
        if (text.At(taken) == ' ') {
            // A lone space: it counts only as the ending space once taken.
            wordEnd = taken + 1;
            ending = ' ';
        } else {
            // Tabs and carriage returns stay inside the word and are measured with it.
            while (wordEnd < end && text.At(wordEnd) != ' ' && text.At(wordEnd) != '\n')
                ++wordEnd;
            wordWidth = measure.Measure(text, taken, wordEnd);
            if (wordEnd < end)
                ending = text.At(wordEnd++);
        }
        // The line must stay narrower than the limit: a word 50 wide does not fit 50. The ending
        // character is left out of the test, so a space may overhang the limit, after which no
        // further word fits.
        if (lineWidth + wordWidth >= limit)
            break;
        // The ending character is the last one of the word taken.
        lineWidth += wordWidth + (ending ? measure.Measure(text, wordEnd - 1, wordEnd) : 0);
        taken = wordEnd;
        // The line feed belongs to the line it ends, so the next call starts behind it.
        if (ending == '\n')
            break;
    }

    // Reached with nothing taken when the first word is too wide. With advances of 10 and a limit
    // of 35, "abcdef" gives up 3 characters, as the fourth would reach 40.
    if (taken == begin && breakInsideWords) {
        int64_t width = 0;
        while (taken < end) {
            width += measure.Measure(text, taken, taken + 1);
            if (width >= limit)
                break;
            ++taken;
        }
    }
    // Zero stands for an empty range as well as for no room, and outLine keeps its old content.
    // Callers that loop must handle it, or they would never advance.
    if (taken == begin)
        return 0;
    if (outLine)
        text.Slice(*outLine, begin, TrimmedEnd(text, begin, taken));
    return taken - begin;
}

uint32_t FindLineBreak(CFont& font, const FontTextView& text, uint32_t begin, uint32_t end, uint32_t maxWidth,
                       CJString* outLine, bool breakInsideWords)
{
    GlyphAdvanceMeasure measure(font);
    return FindLineBreakMeasured(measure, text, begin, end, maxWidth, outLine, breakInsideWords);
}

uint32_t CFont::GetLineBreak(const CJString& text, uint32_t maxWidth, CJString* outLine, bool breakInsideWords)
{
    const FontTextView view = FontTextView::Of(text);
    return FindLineBreak(*this, view, 0, view.m_Length, maxWidth, outLine, breakInsideWords);
}

namespace {

// Returns the height of all lines, each with its spacing, the last one included. A null target
// only measures.
int32_t DrawWrapped(CFont& font, CFrameInterface* target, int32_t x, int32_t y, const FontTextView& view,
                    uint32_t maxWidth, int32_t spacing, uint32_t justification)
{
    int32_t height = 0;
    CJString line;
    for (uint32_t begin = 0;;) {
        // Spaces left over from the previous break would otherwise indent the new line.
        begin = SkipSpaces(view, begin, view.m_Length);
        const uint32_t taken = FindLineBreak(font, view, begin, view.m_Length, maxWidth, &line, true);
        // Ends at the end of the text, and also when the width does not hold one character.
        if (taken == 0)
            return height;
        if (target)
            font.DrawString(target, x, y + height, line, justification, 0);
        height += font.GetTextHeight() + spacing;
        begin += taken;
    }
}

} // namespace

int32_t CFont::DrawWrappedText(CFrameInterface* target, int32_t x, int32_t y, const CJString& text, uint32_t maxWidth,
                               int32_t spacing, uint32_t justification)
{
    return DrawWrapped(*this, target, x, y, FontTextView::Of(text), maxWidth, spacing, justification);
}

int32_t CFont::DrawWrappedTextChars(CFrameInterface* target, int32_t x, int32_t y, const char* text,
                                    uint32_t maxWidth, int32_t spacing, uint32_t justification)
{
    return DrawWrapped(*this, target, x, y, FontTextView::Of(text), maxWidth, spacing, justification);
}

// Breaks as WrapTextMeasured does, without skipping spaces at a line's start as DrawWrapped does.
// An empty text has 0 lines.
uint32_t CFont::CountWrappedLines(const char* text, uint32_t width)
{
    const FontTextView view = FontTextView::Of(text);
    uint32_t lines = 0;
    for (uint32_t begin = 0; begin < view.m_Length;) {
        const uint32_t taken = FindLineBreak(*this, view, begin, view.m_Length, width, nullptr, true);
        ++lines;
        if (taken == 0)
            break;  // not even one character fits: the rest is one line
        begin += taken;
    }
    return lines;
}

// Every line gets a separator, the last one too. With advances of 10 and width 45, "ab cd" becomes
// "ab\ncd\n", or "ab \ncd\n" with keepSpaces.
void WrapTextMeasured(FontRangeMeasure& measure, CJString& out, const FontTextView& view, uint32_t width,
                      bool keepSpaces)
{
    // Collected apart from out, which may be the very string that view reads from.
    CJString result;
    CJString piece;
    for (uint32_t begin = 0; begin < view.m_Length;) {
        uint32_t taken = FindLineBreakMeasured(measure, view, begin, view.m_Length, width, nullptr, true);
        // Text too narrow for even one character is kept whole as the last
        // line rather than dropped.
        if (taken == 0)
            taken = view.m_Length - begin;
        const uint32_t end = begin + taken;
        // With keepSpaces the piece still holds its own line feed, so a space follows it instead
        // of a second line break: "ab\ncd" becomes "ab\n cd\n". The index is valid because taken
        // is at least 1 here.
        const bool endedWithLineFeed = view.At(end - 1) == '\n';
        view.Slice(piece, begin, keepSpaces ? end : TrimmedEnd(view, begin, end));
        result += piece;
        if (!keepSpaces)
            result += "\n";
        else
            result += endedWithLineFeed ? " " : "\n";
        begin = end;
    }
    out = result;
}

void CFont::WrapText(CJString& out, const CJString& text, uint32_t width, bool keepSpaces)
{
    GlyphAdvanceMeasure measure(*this);
    WrapTextMeasured(measure, out, FontTextView::Of(text), width, keepSpaces);
}
