#include "ui/windows/ToolkitFont.h"

#include "foundation/text/String.h"

// The fonts are written beside the toolkit; until their header exists the
// default services measure nothing.
#if __has_include("ui/fonts/Font.h")
#include "ui/fonts/Font.h"
#define DROVA_TOOLKIT_HAS_FONTS 1
#endif

namespace {

#ifdef DROVA_TOOLKIT_HAS_FONTS
int32_t FontLineHeight(CFont* font) { return font->GetLineHeight(); }
int32_t FontTextHeight(CFont* font) { return font->GetTextHeight(); }
int32_t FontStringWidth(CFont* font, const CJString& text, int32_t count) { return font->GetStringWidth(text, count); }
void FontDrawString(CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text)
{
    font->DrawString(target, x, y, text, 0, 0);
}
#else
int32_t FontLineHeight(CFont*) { return 0; }
int32_t FontTextHeight(CFont*) { return 0; }
int32_t FontStringWidth(CFont*, const CJString&, int32_t) { return 0; }
void FontDrawString(CFont*, CFrameInterface*, int32_t, int32_t, const CJString&) { }
#endif

const ToolkitFontServices kFontServices = { FontLineHeight, FontTextHeight, FontStringWidth, FontDrawString };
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
