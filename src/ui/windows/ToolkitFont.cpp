/*
 * Answers the toolkit's font questions through one table of function pointers, g_pServices, which
 * starts at the fonts' own functions and can be swapped by SetToolkitFontServices. The single-line
 * functions test the font for null before they reach the table. The multi-line functions build on
 * them: ForEachLine cuts the text at line feeds, and each piece is measured or drawn by itself.
 * Word wrap goes to the table's own entry if there is one, otherwise to WrapTextMeasured with
 * widths that come back through the same table.
 */
#include "ui/windows/ToolkitFont.h"

#include "foundation/text/String.h"
#include "ui/fonts/FontText.h"

// The fonts are written beside the toolkit; until their header exists the
// default services measure nothing.
#if __has_include("ui/fonts/Font.h")
#include "ui/fonts/Font.h"
#define DROVA_TOOLKIT_HAS_FONTS 1
#endif

namespace {

// Calls visit at least once, so empty text counts as one empty line. The same string object is
// refilled for each line; visit must not keep a reference to it.
template <class Visit> void ForEachLine(const CJString& text, Visit visit)
{
    const uint32_t length = text.GetLength();
    CJString line;
    for (uint32_t begin = 0;;) {
        const int32_t feed = text.FindChar(u'\n', begin);
        const uint32_t end = feed < 0 ? length : uint32_t(feed);
        text.MidN(line, begin, end - begin);
        visit(line);
        // Without a further feed, end is length and the loop stops. A feed as last character has
        // end = length - 1, so "a\n" goes round again and yields "a" and then an empty line.
        if (end >= length)
            return;
        begin = end + 1;
    }
}

#ifdef DROVA_TOOLKIT_HAS_FONTS
int32_t FontLineHeight(CFont* font) { return font->GetLineHeight(); }
int32_t FontTextHeight(CFont* font) { return font->GetTextHeight(); }
int32_t FontStringWidth(CFont* font, const CJString& text, int32_t count) { return font->GetStringWidth(text, count); }
void FontDrawString(CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text)
{
    font->DrawString(target, x, y, text, 0, 0);
}
int32_t FontPointSizeInPixels(CFont* font) { return font->GetPointSizeInPixels(); }
void FontWrapText(CFont* font, CJString& out, const CJString& text, uint32_t width, bool keepSpaces)
{
    font->WrapText(out, text, width, keepSpaces);
}
#else
int32_t FontLineHeight(CFont*) { return 0; }
int32_t FontTextHeight(CFont*) { return 0; }
int32_t FontStringWidth(CFont*, const CJString&, int32_t) { return 0; }
void FontDrawString(CFont*, CFrameInterface*, int32_t, int32_t, const CJString&) { }
int32_t FontPointSizeInPixels(CFont*) { return 0; }
void FontWrapText(CFont*, CJString& out, const CJString& text, uint32_t, bool) { out = text; }
#endif

const ToolkitFontServices kFontServices
    = { FontLineHeight, FontTextHeight, FontStringWidth, FontDrawString, FontPointSizeInPixels, FontWrapText };
// Never null, since the setter puts the default table in place of null; the functions below rely
// on that.
const ToolkitFontServices* g_pServices = &kFontServices;

} // namespace

void SetToolkitFontServices(const ToolkitFontServices* services)
{
    g_pServices = services ? services : &kFontServices;
}

int32_t GetFontLineHeight(CFont* font)
{
    return font ? g_pServices->m_LineHeight(font) : 0;
}

int32_t GetFontTextHeight(CFont* font)
{
    return font ? g_pServices->m_TextHeight(font) : 0;
}

int32_t GetFontStringWidth(CFont* font, const CJString& text, int32_t count)
{
    return font ? g_pServices->m_StringWidth(font, text, count) : 0;
}

int32_t GetTitleSizingWidth(CFont* font, const CJString& title)
{
    return GetFontStringWidth(font, title.IsEmpty() ? CJString("XXX") : title);
}

void DrawFontString(CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text)
{
    if (font)
        g_pServices->m_DrawString(font, target, x, y, text);
}

int32_t GetFontPointSizeInPixels(CFont* font)
{
    if (!font)
        return 0;
    return g_pServices->m_PointSizeInPixels ? g_pServices->m_PointSizeInPixels(font) : g_pServices->m_LineHeight(font);
}

namespace {

// Widths from the installed services' string width, so that services with
// fixed metrics wrap by the fonts' own rules.
class ServicesMeasure final : public FontRangeMeasure {
public:
    explicit ServicesMeasure(CFont* font)
        : m_pFont(font)
    {
    }
    int32_t Measure(const FontTextView& text, uint32_t begin, uint32_t end) override
    {
        return GetFontStringWidth(m_pFont, text.Slice(m_Piece, begin, end));
    }

private:
    CFont* m_pFont;
    // Scratch string handed to Slice on each call, so one object serves all the ranges measured.
    CJString m_Piece;
};

} // namespace

void WrapFontText(CFont* font, CJString& out, const CJString& text, uint32_t width, bool keepSpaces)
{
    // A null font takes the path below as well, where ServicesMeasure gives 0 for each range.
    if (font && g_pServices->m_WrapText) {
        g_pServices->m_WrapText(font, out, text, width, keepSpaces);
        return;
    }
    ServicesMeasure measure(font);
    WrapTextMeasured(measure, out, FontTextView::Of(text), width, keepSpaces);
}

int32_t GetMultiLineTextWidth(CFont* font, const CJString& text)
{
    int32_t widest = 0;
    ForEachLine(text, [&](const CJString& line) {
        const int32_t width = GetFontStringWidth(font, line);
        if (width > widest)
            widest = width;
    });
    return widest;
}

int32_t GetMultiLineTextHeight(CFont* font, const CJString& text, int32_t spacing)
{
    // Spacing counts after the last line too: text height 12, spacing 2 and three lines give 42,
    // not 40. With a null font the spacing alone remains.
    return (GetFontTextHeight(font) + spacing) * int32_t(text.CountLines());
}

void DrawMultiLineText(CFont* font, CFrameInterface* frame, int32_t x, int32_t y, const CJString& text,
    int32_t spacing, int32_t alignment)
{
    const int32_t step = GetFontTextHeight(font) + spacing;
    ForEachLine(text, [&](const CJString& line) {
        int32_t left = x;
        if (alignment == 1 || alignment == 2) {
            const int32_t width = GetFontStringWidth(font, line);
            // For x = 100 and a width of 31, alignment 1 starts the line at 85 and alignment 2 at
            // 69. Each line is shifted by its own width.
            left -= alignment == 1 ? width / 2 : width;
        }
        DrawFontString(font, frame, left, y, line);
        y += step;
    });
}
