/*
 * Lets the font code read 8-bit and 16-bit text alike: Of sets one of the view's two pointers, and
 * the range functions fetch characters through At, which picks the pointer that is set. A view
 * owns nothing, so its text must outlive it unchanged. Ranges include begin and exclude end.
 */
#include "ui/fonts/FontText.h"

#include <cstring>

#include "ui/fonts/Font.h"

FontTextView FontTextView::Of(const CJString& text)
{
    FontTextView view;
    view.m_Length = text.GetLength();
    if (text.IsWide())
        view.m_pWide = text.GetWideCString();
    else
        view.m_pNarrow = text.GetCString();
    return view;
}

FontTextView FontTextView::Of(const char* text)
{
    FontTextView view;
    view.m_pNarrow = text ? text : "";
    view.m_Length = uint32_t(std::strlen(view.m_pNarrow));
    return view;
}

CJString& FontTextView::Slice(CJString& out, uint32_t begin, uint32_t end) const
{
    if (end > m_Length)
        end = m_Length;
    // A begin at or past end gives an empty string; the plain unsigned difference would wrap to a
    // huge count.
    const uint32_t count = begin < end ? end - begin : 0;
    if (m_pWide)
        out.AssignWideCharsN(m_pWide + begin, count);
    else
        out = CJString(m_pNarrow + (count ? begin : 0), count);
    return out;
}

uint32_t FontTextView::Find(uint32_t code, uint32_t begin, uint32_t end) const
{
    while (begin < end && At(begin) != code)
        ++begin;
    // A begin already at end comes straight back, which the line loops rely on after a final line
    // feed.
    return begin;
}

int32_t MeasureTextRange(CFont& font, const FontTextView& text, uint32_t begin, uint32_t end)
{
    int32_t width = 0;
    for (uint32_t i = begin; i < end; ++i)
        width += font.GetGlyphAdvance(text.At(i));
    return width;
}

uint32_t CountVisibleRange(const FontTextView& text, uint32_t begin, uint32_t end)
{
    uint32_t count = 0;
    for (uint32_t i = begin; i < end; ++i) {
        if (text.At(i) >= ' ')
            ++count;
    }
    return count;
}

uint32_t SkipSpaces(const FontTextView& text, uint32_t begin, uint32_t end)
{
    while (begin < end && text.At(begin) == ' ')
        ++begin;
    return begin;
}
