// A window's title: text with its shortcut underlined, the arrow and cross
// glyphs of scroll and close buttons, and the dimmed look of disabled windows.
#include "graphics/frames/FrameInterface.h"
#include "ui/windows/DimmedBlitTypes.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// Draws the text line by line, aligning each line by its own width. Two newlines in a row give an
// empty line that still moves down one step, and an empty title ends after one pass.
void DrawTitleLines(
    CFont* font, CFrameInterface* frame, int32_t x, int32_t y, const CJString& title, int32_t alignment)
{
    // Lines as the skins measure them: the text height and 2 pixels apart.
    const int32_t step = GetFontTextHeight(font) + 2;
    const char* line = title.GetCString();
    for (int32_t top = y;; top += step) {
        const char* end = line;
        while (*end && *end != '\n')
            ++end;
        const CJString part(line, uint32_t(end - line));
        int32_t left = x;
        if (alignment == 1 || alignment == 2) {
            const int32_t width = GetFontStringWidth(font, part, -1);
            left -= alignment == 1 ? width / 2 : width;
        }
        DrawFontString(font, frame, left, top, part);
        if (!*end)
            return;
        line = end + 1;
    }
}

} // namespace

void CJWindow::DrawTitle(CFrameInterface* frame, int32_t x, int32_t y, int32_t alignment)
{
    const bool dimmed = !IsEnabledInTree() || IsTracking();
    // Lives until the method returns, so the early returns below also put the shared opacities
    // back.
    DimmedBlitTypes dimming(dimmed);
    if (m_Title.IsEmpty())
        return;
    const CColor& glyphColor = m_Colors[2];
    // These titles stand for pictures, not text. The arrow is a stem from y - 2 to y + 1 with a
    // pixel on both sides, one row below the tip for up and one row above it for down.
    if (m_Title == "/\\" || m_Title == "\\/") {
        const bool up = m_Title == "/\\";
        for (int32_t dy = -2; dy <= 1; ++dy)
            frame->SetPixel(x, y + dy, glyphColor);
        frame->SetPixel(x - 1, up ? y - 1 : y, glyphColor);
        frame->SetPixel(x + 1, up ? y - 1 : y, glyphColor);
        return;
    }
    if (m_Title == "><") {
        frame->DrawLine(x - 3, y - 2, x + 1, y + 2, glyphColor);
        frame->DrawLine(x + 1, y - 2, x - 3, y + 2, glyphColor);
        return;
    }
    // Titles split into lines return here and get no shortcut underline. A wide title goes on as a
    // single run, newline or not.
    if (!m_Title.IsWide() && m_Title.FindChar(u'\n') >= 0) {
        DrawTitleLines(m_pFont, frame, x, y, m_Title, alignment);
        return;
    }
    if (alignment == 1 || alignment == 2) {
        const int32_t width = GetFontStringWidth(m_pFont, m_Title, -1);
        x -= alignment == 1 ? width / 2 : width;
    }
    if (m_ShortcutIndex != 255 && m_ShortcutLength != 0 && !dimmed) {
        const int32_t before = GetFontStringWidth(m_pFont, m_Title, m_ShortcutIndex);
        const int32_t through = GetFontStringWidth(m_pFont, m_Title, m_ShortcutIndex + m_ShortcutLength);
        // The shortcut's place is the difference of two text widths, drawn in by a pixel at both
        // ends. With x 50, before 12 and through 20, the line runs from 63 to 69.
        const int32_t left = x + before + 1;
        const int32_t right = left + (through - before) - 2;
        int32_t underline = y + GetFontTextHeight(m_pFont) + m_TitleLineGap / 2;
        // Kept on the window's last row when the text sits too low for the line to fit.
        if (underline > GetHeight() - 1)
            underline = GetHeight() - 1;
        CColor color = glyphColor;
        // The line takes the opacity of the blit type the glyphs use, so both fade alike.
        color.SetRGBA(
            color.GetRed(), color.GetGreen(), color.GetBlue(), CBlitTrans::GetInstance().GetOpacityIndex());
        frame->FillRectangle(left, underline, right, underline + 1, color);
    }
    DrawFontString(m_pFont, frame, x, y, m_Title);
}
