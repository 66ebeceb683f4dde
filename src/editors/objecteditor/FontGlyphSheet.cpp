/*
 * Paints one picture of a font's 256 glyph codes, with a second font's glyph for the same code
 * below each. MeasureGlyphSheet goes through the glyph frames of both fonts to fix one cell size;
 * BuildGlyphSheet calls it first, refuses a sheet past the limits, and then paints row by row. The
 * two helpers take a missing font or glyph as width 0 or as nothing to draw, so an absent second
 * font needs no case of its own in the loops.
 */
#include "editors/objecteditor/FontGlyphSheet.h"

#include <algorithm>

#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "ui/fonts/Font.h"

namespace {

constexpr uint32_t kCodesPerRow = 16;
// The square of kCodesPerRow, which also serves as the number of rows; change one without the
// other and codes are lost or cells stay unmeasured.
constexpr uint32_t kCodeCount = 256;
// Above the two point sizes in a row.
constexpr int64_t kRowPadding = 6;

int32_t GlyphWidth(CFont* font, uint32_t code)
{
    CFrame* glyph = font ? font->GetGlyphFrame(code) : nullptr;
    return glyph ? int32_t(glyph->GetWidth()) : 0;
}

// The glyph of code with its hot spot at the cell's centre column, top.
void DrawGlyph(CFrame& sheet, CFont* font, uint32_t code, int32_t cellLeft, uint32_t cellWidth, int32_t top)
{
    CFrame* glyph = font ? font->GetGlyphFrame(code) : nullptr;
    if (!glyph)
        return;
    // The subtraction is unsigned, so the glyph may not be wider than the cell; MeasureGlyphSheet
    // ensures it by measuring the same fonts. A glyph of 6 in a cell of 11 gets an inset of 2, the
    // odd pixel falling to its right.
    const uint32_t inset = (cellWidth - uint32_t(glyph->GetWidth())) / 2;
    sheet.BlitAt(glyph, cellLeft + int32_t(inset), top, font->GetBlitType());
}

} // namespace

CGlyphSheetGeometry MeasureGlyphSheet(CFont& font, CFont* paneFont)
{
    int32_t widest = 0;
    for (uint32_t code = 0; code < kCodeCount; ++code)
        widest = std::max({ widest, GlyphWidth(&font, code), GlyphWidth(paneFont, code) });
    // Summed in 64 bits so that two huge point sizes can't overflow before the clamp. Sizes 20 and
    // 12 give 38: the second glyph starts at 23 and leaves 3 pixels below its 12.
    const int64_t rowHeight = int64_t(paneFont ? paneFont->GetPointSizeInPixels() : 0)
        + font.GetPointSizeInPixels() + kRowPadding;
    // A font without any glyph still gets cells of a pixel.
    CGlyphSheetGeometry geometry;
    geometry.m_CellWidth = uint32_t(std::max(widest, 1));
    geometry.m_RowHeight = uint32_t(std::clamp<int64_t>(rowHeight, 1, 0xFFFF));
    return geometry;
}

std::unique_ptr<CFrame> BuildGlyphSheet(CFont& font, CFont* paneFont)
{
    const CGlyphSheetGeometry geometry = MeasureGlyphSheet(font, paneFont);
    const uint64_t width = uint64_t(kCodesPerRow) * geometry.m_CellWidth;
    const uint64_t height = uint64_t(kCodesPerRow) * geometry.m_RowHeight;
    // Each side must fit in 16 bits, so the widest cell that passes is 4095 (16 * 4096 is 65536).
    // The area is tested as well, since two sides that pass can still make too large a sheet.
    if (width > 0xFFFF || height > 0xFFFF || width * height > glyph_sheet::kLargestSheetPixels)
        return nullptr;
    auto sheet = std::make_unique<CFrame>();
    sheet->Create(uint32_t(width), uint32_t(height), GetFrameBitDepth());

    const int32_t lineHeight = font.GetLineHeight();
    const int32_t above = font.GetTextHeight() - lineHeight;
    const int32_t pointSize = font.GetPointSizeInPixels();
    const int32_t right = int32_t(width) - 1;
    for (uint32_t row = 0; row < kCodesPerRow; ++row) {
        const int32_t top = int32_t(row * geometry.m_RowHeight);
        // The order decides what stays on top: with above at 0 the row's top line covers this one,
        // and the glyphs, drawn last, lie over all four lines.
        sheet->DrawLine(0, top + above, right, top + above, glyph_sheet::kTextHeightLine);
        sheet->DrawLine(0, top, right, top, glyph_sheet::kTopLine);
        sheet->DrawLine(0, top + above + lineHeight, right, top + above + lineHeight, glyph_sheet::kBaseLine);
        sheet->DrawLine(0, top + above + pointSize, right, top + above + pointSize, glyph_sheet::kPointSizeLine);
        for (uint32_t column = 0; column < kCodesPerRow; ++column) {
            const uint32_t code = row * kCodesPerRow + column;
            const int32_t left = int32_t(column * geometry.m_CellWidth);
            sheet->SetPixel(left, top, glyph_sheet::kCorner);
            DrawGlyph(*sheet, &font, code, left, geometry.m_CellWidth, top);
            DrawGlyph(*sheet, paneFont, code, left, geometry.m_CellWidth,
                top + pointSize + glyph_sheet::kSecondGlyphGap);
        }
    }
    return sheet;
}
