// CFont's text measures.
#include "ui/fonts/Font.h"
#include "ui/fonts/FontText.h"

namespace {

// The first n characters (n < 0: all of them).
uint32_t LimitCount(const FontTextView& text, int32_t n)
{
    // The sign is tested before the cast, which would turn -1 into a huge count. A count past the
    // end is cut to the length.
    return n < 0 || uint32_t(n) > text.m_Length ? text.m_Length : uint32_t(n);
}

} // namespace

int32_t CFont::GetTextWidth(const char* text, int32_t n)
{
    const FontTextView view = FontTextView::Of(text);
    return MeasureTextRange(*this, view, 0, LimitCount(view, n));
}

int32_t CFont::GetTextWidthWide(const char16_t* text, int32_t n)
{
    // Built by hand, as FontTextView::Of takes no 16-bit pointer. The text must end in a zero
    // character; null is read as empty.
    FontTextView view;
    view.m_pWide = text ? text : u"";
    while (view.m_pWide[view.m_Length])
        ++view.m_Length;
    return MeasureTextRange(*this, view, 0, LimitCount(view, n));
}

int32_t CFont::GetStringWidth(const CJString& text, int32_t n)
{
    const FontTextView view = FontTextView::Of(text);
    return MeasureTextRange(*this, view, 0, LimitCount(view, n));
}

int32_t CFont::GetMultiLineWidth(const CJString& text)
{
    const FontTextView view = FontTextView::Of(text);
    int32_t widest = 0;
    for (uint32_t begin = 0;;) {
        const uint32_t end = view.Find('\n', begin, view.m_Length);
        // The range stops before the line feed, but spaces at the line's end count, unlike in the
        // wrapped layouts.
        const int32_t width = MeasureTextRange(*this, view, begin, end);
        if (width > widest)
            widest = width;
        if (end >= view.m_Length)
            return widest;
        begin = end + 1;
    }
}

int32_t CFont::GetMultiLineHeight(const CJString& text, int32_t spacing)
{
    const FontTextView view = FontTextView::Of(text);
    int32_t lines = 1;
    for (uint32_t i = 0; i < view.m_Length; ++i) {
        if (view.At(i) == '\n')
            ++lines;
    }
    // Spacing follows the last line too: 3 lines of height 10 with spacing 2 give 36, where
    // GetLayoutHeight gives 34. An empty text is one line high.
    return (GetTextHeight() + spacing) * lines;
}

uint32_t CFont::CountVisibleCharacters(const CJString& text)
{
    const FontTextView view = FontTextView::Of(text);
    // Spaces count as visible here; tabs and line feeds do not.
    return CountVisibleRange(view, 0, view.m_Length);
}
