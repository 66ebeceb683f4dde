// The fonts' read-only view of a text: 8-bit (Latin-1) or 16-bit characters
// with a length, so measuring, drawing and breaking share one code path and
// work on parts of a text without copying it.
#pragma once

#include <cstdint>

#include "foundation/text/String.h"

class CFont;
class CFrameInterface;

struct FontTextView {
    const char* m_pNarrow = nullptr;
    const char16_t* m_pWide = nullptr;
    uint32_t m_Length = 0;

    static FontTextView Of(const CJString& text);
    // Null is an empty text.
    static FontTextView Of(const char* text);

    // The character code at index (below m_Length).
    uint32_t At(uint32_t index) const
    {
        return m_pWide ? uint32_t(m_pWide[index]) : uint32_t(uint8_t(m_pNarrow[index]));
    }
    // Characters begin..end as a string of the same width.
    CJString& Slice(CJString& out, uint32_t begin, uint32_t end) const;
    // The first index at or after begin holding code, or end.
    uint32_t Find(uint32_t code, uint32_t begin, uint32_t end) const;
};

// The sum of the advances of characters begin..end (control codes add 0).
int32_t MeasureTextRange(CFont& font, const FontTextView& text, uint32_t begin, uint32_t end);
// Characters of code 32 and above in begin..end.
uint32_t CountVisibleRange(const FontTextView& text, uint32_t begin, uint32_t end);
// One line of characters begin..end, as CFont::DrawString draws it.
void DrawTextRange(CFont& font, CFrameInterface* target, int32_t x, int32_t y, const FontTextView& text,
                   uint32_t begin, uint32_t end, uint32_t justification, uint32_t cellCharacter);
// CFont::GetLineBreak over characters begin..end.
uint32_t FindLineBreak(CFont& font, const FontTextView& text, uint32_t begin, uint32_t end, uint32_t maxWidth,
                       CJString* outLine, bool breakInsideWords);

// The pixel width of characters begin..end of a text. Breaking and wrapping
// take their widths from one, so that the toolkit can wrap with the metrics
// of its own font services and still break lines exactly as the fonts do.
class FontRangeMeasure {
public:
    virtual int32_t Measure(const FontTextView& text, uint32_t begin, uint32_t end) = 0;

protected:
    ~FontRangeMeasure() = default;
};
// FindLineBreak with the widths of measure.
uint32_t FindLineBreakMeasured(FontRangeMeasure& measure, const FontTextView& text, uint32_t begin, uint32_t end,
                               uint32_t maxWidth, CJString* outLine, bool breakInsideWords);
// CFont::WrapText with the widths of measure.
void WrapTextMeasured(FontRangeMeasure& measure, CJString& out, const FontTextView& text, uint32_t width,
                      bool keepSpaces);
// The first index at or after begin that is not a space.
uint32_t SkipSpaces(const FontTextView& text, uint32_t begin, uint32_t end);
