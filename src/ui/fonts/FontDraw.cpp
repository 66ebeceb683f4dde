// CFont's line drawing: one glyph blit per character, no kerning.
#include <cstdio>

#include "graphics/frames/Frame.h"
#include "ui/fonts/Font.h"
#include "ui/fonts/FontText.h"

// Draws the codes [begin, end) as one line: justification first moves the start left by the
// measured width, then a pen walks right.
void DrawTextRange(CFont& font, CFrameInterface* target, int32_t x, int32_t y, const FontTextView& text,
                   uint32_t begin, uint32_t end, uint32_t justification, uint32_t cellCharacter)
{
    // A cell character whose advance is 0 also leaves cellWidth 0, which means proportional
    // spacing.
    const int32_t cellWidth = cellCharacter >= CFont::kFirstGlyphCode ? font.GetGlyphAdvance(cellCharacter) : 0;
    if (!target || begin >= end)
        return;
    if (justification == CFont::kCentered || justification == CFont::kRight) {
        const int32_t width = cellWidth ? cellWidth * int32_t(CountVisibleRange(text, begin, end))
                                        : MeasureTextRange(font, text, begin, end);
        // With x = 100 and a width of 31, centred text starts at 85 and right-justified text at
        // 69.
        x -= justification == CFont::kCentered ? int32_t(uint32_t(width) >> 1) : width;
    }
    int32_t pen = x;
    for (uint32_t i = begin; i < end; ++i) {
        const uint32_t code = text.At(i);
        if (code < CFont::kFirstGlyphCode)
            continue;
        // One look-up gives the glyph's picture and its advance.
        const CFontGlyph* glyph = font.RenderGlyph(code);
        // A 7-wide frame in a 10-wide cell shifts by 1; a 13-wide one shifts by -1 and overhangs
        // its cell on both sides.
        if (CFrame* frame = glyph ? glyph->m_pFrame : nullptr) {
            // Fixed cells centre each glyph in its cell.
            const int32_t shift = cellWidth ? (cellWidth - int32_t(frame->GetWidth())) / 2 : 0;
            target->BlitAt(frame, pen + shift, y, font.GetBlitType());
        }
        // In fixed spacing a code without a glyph still takes a full cell; in proportional spacing
        // a null entry takes no room.
        pen += cellWidth ? cellWidth : glyph ? glyph->m_Advance : 0;
    }
}

void CFont::DrawString(CFrameInterface* target, int32_t x, int32_t y, const CJString& text, uint32_t justification,
                       uint32_t cellCharacter)
{
    const FontTextView view = FontTextView::Of(text);
    DrawTextRange(*this, target, x, y, view, 0, view.m_Length, justification, cellCharacter);
}

void CFont::DrawStringChars(CFrameInterface* target, int32_t x, int32_t y, const char* text, uint32_t justification,
                            uint32_t cellCharacter)
{
    const FontTextView view = FontTextView::Of(text);
    DrawTextRange(*this, target, x, y, view, 0, view.m_Length, justification, cellCharacter);
}

void CFont::DrawNumber(CFrameInterface* target, int32_t x, int32_t y, uint32_t number, uint32_t justification)
{
    char digits[16];
    // A 32-bit number has at most 10 digits, so 16 bytes hold it with its terminator.
    std::snprintf(digits, sizeof(digits), "%u", number);
    DrawString(target, x, y, CJString(digits), justification, 0);
}

namespace {

void DrawLines(CFont& font, CFrameInterface* target, int32_t x, int32_t y, const FontTextView& view, int32_t spacing,
               uint32_t justification, int32_t* outY)
{
    // The end is tested after drawing, so empty text still counts as one line, and a trailing line
    // feed adds an empty one: "a\n" moves y down twice.
    for (uint32_t begin = 0;;) {
        const uint32_t end = view.Find('\n', begin, view.m_Length);
        DrawTextRange(font, target, x, y, view, begin, end, justification, 0);
        // Asked anew after each line, because the text height depends on which glyphs are rendered
        // and drawing the line may have added some.
        y += font.GetTextHeight() + spacing;
        if (end >= view.m_Length)
            break;
        begin = end + 1;
    }
    // The top of the line that would follow, with the spacing after the last line included.
    if (outY)
        *outY = y;
}

} // namespace

void CFont::DrawMultiLineString(CFrameInterface* target, int32_t x, int32_t y, const CJString& text, int32_t spacing,
                                uint32_t justification, int32_t* outY)
{
    DrawLines(*this, target, x, y, FontTextView::Of(text), spacing, justification, outY);
}

void CFont::DrawMultiLineChars(CFrameInterface* target, int32_t x, int32_t y, const char* text, int32_t spacing,
                               uint32_t justification, int32_t* outY)
{
    DrawLines(*this, target, x, y, FontTextView::Of(text), spacing, justification, outY);
}
