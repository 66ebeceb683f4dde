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
