// What windows ask of their font: line height, text height, text width and
// drawing one line. The fonts answer by default; a test installs its own
// services to lay windows out with fixed metrics. A null font measures 0 and
// draws nothing.
#pragma once

#include <cstdint>

class CFont;
class CFrameInterface;
class CJString;

struct ToolkitFontServices {
    int32_t (*m_LineHeight)(CFont* font);
    int32_t (*m_TextHeight)(CFont* font);
    // Width of the first count characters (-1: all).
    int32_t (*m_StringWidth)(CFont* font, const CJString& text, int32_t count);
    // Left-aligned at (x, y), through the font's blit type.
    void (*m_DrawString)(CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text);

    // The entries below may be left null (tables that only give fixed
    // metrics); the toolkit then answers from the entries above.
    // The point size rounded up to whole pixels; null: the line height.
    int32_t (*m_PointSizeInPixels)(CFont* font) = nullptr;
    // The font's word wrap (see WrapFontText); null: the fonts' line
    // breaking with widths from m_StringWidth.
    void (*m_WrapText)(CFont* font, CJString& out, const CJString& text, uint32_t width, bool keepSpaces) = nullptr;
};

// Null returns to the fonts' own services. The table is not copied.
void SetToolkitFontServices(const ToolkitFontServices* services);

int32_t GetFontLineHeight(CFont* font);
int32_t GetFontTextHeight(CFont* font);
int32_t GetFontStringWidth(CFont* font, const CJString& text, int32_t count = -1);
// A control's title width for sizing: an empty title measures as "XXX", so
// an untitled control keeps a size the player can click.
int32_t GetTitleSizingWidth(CFont* font, const CJString& title);
void DrawFontString(CFont* font, CFrameInterface* target, int32_t x, int32_t y, const CJString& text);
int32_t GetFontPointSizeInPixels(CFont* font);

// Word wrap as the fonts do it: the text cut into lines narrower than width,
// each line's trailing blanks removed and a line feed after every line
// (keepSpaces keeps the blanks and follows a line that ended with a line
// feed by a space instead). A word wider than width is broken; text too
// narrow for one character stays whole.
void WrapFontText(CFont* font, CJString& out, const CJString& text, uint32_t width, bool keepSpaces = false);

// Multi-line text: lines are split at line feeds; each line is the text
// height plus spacing high.
int32_t GetMultiLineTextWidth(CFont* font, const CJString& text);
int32_t GetMultiLineTextHeight(CFont* font, const CJString& text, int32_t spacing);
// Alignment 0 left of x, 1 centred on x, 2 right of x.
void DrawMultiLineText(CFont* font, CFrameInterface* frame, int32_t x, int32_t y, const CJString& text,
    int32_t spacing, int32_t alignment);
