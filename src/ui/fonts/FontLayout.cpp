// CFont's paragraph layout: text cut at line feeds into paragraphs, each laid
// out in a box with first-line and following-line indents, right margins and
// justifications, a bullet giving a hanging indent. Windows ask for the same
// layout every frame, so its measures are cached for the last text.
#include "ui/fonts/Font.h"
#include "ui/fonts/FontText.h"

namespace {

// What a line is laid out with.
struct LineFrame {
    // Takes CFont's justification values; RightEdge treats a value other than centred or right as
    // left.
    uint32_t m_Justification = 0;
    int32_t m_Indent = 0;
    // The width left between indent and right margin; negative when these exceed the box.
    int32_t m_Available = 0;
};

// Running totals over all paragraphs of a text, not of one paragraph.
struct LayoutResult {
    int32_t m_Lines = 0;
    // Distance from the first line's y to the next line's, with the spacing after each line
    // included.
    int32_t m_Offset = 0;
    int32_t m_WidestRight = 0;
    int32_t m_LastRight = 0;
};

// Measured from the box's left edge. Centred text 40 wide in 100 available at indent 10 ends at 10
// + (40 + 100) / 2 = 80.
int32_t RightEdge(const LineFrame& line, int32_t textWidth)
{
    switch (line.m_Justification) {
    case CFont::kCentered:
        return line.m_Indent + (textWidth + line.m_Available) / 2;
    case CFont::kRight:
        return line.m_Indent + line.m_Available;
    default:
        return line.m_Indent + textWidth;
    }
}

// Lays out begin..end line by line and adds to result. A null target only measures, along the same
// path as drawing, so both break lines alike.
void LayoutParagraph(CFont& font, CFrameInterface* target, int32_t x, int32_t y, const FontTextView& view,
                     uint32_t begin, uint32_t end, const CFontLayoutArgs& args, LayoutResult& result)
{
    const int32_t width = int32_t(args.m_Width);
    const uint32_t first = SkipSpaces(view, begin, end);
    // The bullet is looked for behind leading spaces, and it changes the indent of the following
    // lines only; the first line keeps its own, which makes the indent hang.
    const int32_t nextIndent = first < end && view.At(first) == CFont::kBulletCode ? args.m_BulletIndent
                                                                                   : args.m_NextIndent;
    const LineFrame following { args.m_NextJustification, nextIndent, width - nextIndent - args.m_NextRightMargin };
    LineFrame current { args.m_FirstJustification, args.m_FirstIndent,
                        width - args.m_FirstIndent - args.m_FirstRightMargin };
    const int32_t step = font.GetTextHeight() + args.m_Spacing;

    CJString line;
    bool firstLine = true;
    for (uint32_t position = begin;;) {
        position = SkipSpaces(view, position, end);
        // A box narrower than its indents has room for nothing.
        const uint32_t room = current.m_Available > 0 ? uint32_t(current.m_Available) : 0;
        // A first line narrower than the following ones does not cut a word: the word moves down
        // whole to the wider line. From the second line on both widths are equal, so a word too
        // long for a line is cut.
        const bool breakInsideWords = current.m_Available >= following.m_Available;
        const uint32_t taken = FindLineBreak(font, view, position, end, room, &line, breakInsideWords);
        // Zero means that the text is used up or that not even one character fits; this is the
        // loop's only way out.
        if (taken == 0) {
            if (!firstLine || current.m_Available >= following.m_Available)
                return;
            // Nothing fits beside a wide first indent: the line stays empty.
            ++result.m_Lines;
            // The empty line moves the offset but leaves both right edges alone.
            result.m_Offset += step;
            current = following;
            firstLine = false;
            continue;
        }
        if (target) {
            // The x given to DrawString depends on the justification: left edge, middle or right
            // edge of the available width. With x 20, indent 10 and 100 available it is 30, 80 or
            // 130.
            int32_t lineX = x + current.m_Indent;
            if (current.m_Justification == CFont::kCentered)
                lineX += int32_t(uint32_t(current.m_Available) >> 1);
            else if (current.m_Justification == CFont::kRight)
                lineX += current.m_Available;
            font.DrawString(target, lineX, y + result.m_Offset, line, current.m_Justification, 0);
        }
        // FindLineBreak has trimmed the line, so its trailing blanks do not widen it.
        const int32_t right = RightEdge(current, font.GetStringWidth(line));
        // The first line of the whole text sets the value even when its edge is negative, as a
        // negative indent can make it.
        if (result.m_Lines == 0 || right > result.m_WidestRight)
            result.m_WidestRight = right;
        result.m_LastRight = right;
        ++result.m_Lines;
        result.m_Offset += step;
        // Counts the blanks trimmed from the line too, so the next line starts behind them.
        position += taken;
        current = following;
        firstLine = false;
    }
}

LayoutResult LayoutText(CFont& font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text,
                        const CFontLayoutArgs& args)
{
    // Static, as the view made from it only borrows its characters.
    static const CJString s_LineFeed("\n");
    const FontTextView view = FontTextView::Of(text);
    const FontTextView lineFeed = FontTextView::Of(s_LineFeed);
    LayoutResult result;
    for (uint32_t begin = 0;;) {
        const uint32_t end = view.Find('\n', begin, view.m_Length);
        // An empty paragraph is laid out as a lone line feed: one empty line.
        if (end == begin)
            LayoutParagraph(font, target, x, y, lineFeed, 0, lineFeed.m_Length, args, result);
        else
            LayoutParagraph(font, target, x, y, view, begin, end, args, result);
        // Tested after the paragraph is laid out, so an empty text still gets one paragraph, and
        // "a\n" gets two, the second empty.
        if (end >= view.m_Length)
            return result;
        begin = end + 1;
    }
}

} // namespace

int32_t CFont::DrawTextInBounds(CFrameInterface* target, int32_t x, int32_t& y, const CJString& text,
                                const CFontLayoutArgs& args)
{
    const LayoutResult result = LayoutText(*this, target, x, y, text, args);
    // Moves the caller's y below the text, spacing after the last line included, so that another
    // text can follow directly.
    y += result.m_Offset;
    return result.m_Lines;
}

void CFont::UpdateLayoutCache(const CJString& text, const CFontLayoutArgs& args)
{
    // The address alone proves nothing, since a string may change in place or another may take its
    // address; the copy settles it. The character comparison comes last as the costliest. Glyph
    // advances and text height are not part of the key, so whatever changes them must clear
    // m_bLayoutValid.
    if (m_bLayoutValid && m_pLayoutText == &text && args == m_LayoutArgs && text.IsWide() == m_LayoutTextCopy.IsWide()
        && text == m_LayoutTextCopy)
        return;
    const LayoutResult result = LayoutText(*this, nullptr, 0, 0, text, args);
    m_pLayoutText = &text;
    m_LayoutTextCopy = text;
    m_LayoutArgs = args;
    m_LayoutLines = result.m_Lines;
    // Spacing counts only between lines, unlike in m_Offset: 3 lines of height 10 with spacing 2
    // give 34, not 36.
    m_LayoutHeight = result.m_Lines > 0 ? result.m_Lines * GetTextHeight() + (result.m_Lines - 1) * args.m_Spacing : 0;
    m_LayoutWidestRight = result.m_WidestRight;
    m_LayoutLastRight = result.m_LastRight;
    m_bLayoutValid = true;
}

int32_t CFont::GetLayoutHeight(const CJString& text, const CFontLayoutArgs& args)
{
    UpdateLayoutCache(text, args);
    return m_LayoutHeight;
}

int32_t CFont::GetLayoutWidth(const CJString& text, const CFontLayoutArgs& args)
{
    UpdateLayoutCache(text, args);
    return m_LayoutWidestRight;
}
