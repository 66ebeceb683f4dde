// The font editor's sheet of a font's glyphs: codes 0 to 255 in 16 rows of
// 16 cells, each cell holding the font's glyph above the editor's own font's
// glyph of the same code, over four measuring lines per row:
//
//   y + d                     (255, 100, 100, 150)  text height above the line height
//   y                         (200, 200, 200, 150)  the row's top
//   y + d + line height       (100, 255, 100, 150)  the base line
//   y + d + point size        (100, 100, 255, 150)  the point size
//
// with y the row's top and d = text height - line height. A white pixel
// marks each cell's top-left corner. Cells are as wide as the widest glyph
// of both fonts (at least one pixel) and as high as both point sizes and 6.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/math/Color.h"

class CFont;
class CFrame;

struct CGlyphSheetGeometry {
    uint32_t m_CellWidth = 0;
    uint32_t m_RowHeight = 0;
};

namespace glyph_sheet {

inline const CColor kTextHeightLine { 255, 100, 100, 150 };
inline const CColor kTopLine { 200, 200, 200, 150 };
inline const CColor kBaseLine { 100, 255, 100, 150 };
inline const CColor kPointSizeLine { 100, 100, 255, 150 };
inline const CColor kCorner { 255, 255, 255, 255 };
// Gap in pixels between the font's point size and the other font's glyphs.
constexpr int32_t kSecondGlyphGap = 3;
// The largest sheet made, in pixels; a larger one (a font of an absurd
// size) gives no sheet.
constexpr uint64_t kLargestSheetPixels = 4096u * 4096u;

} // namespace glyph_sheet

// The cell size for the two fonts; paneFont may be null (no glyphs, size 0).
CGlyphSheetGeometry MeasureGlyphSheet(CFont& font, CFont* paneFont);
// The sheet in the program's frame bit depth; null when it would pass the
// largest size.
std::unique_ptr<CFrame> BuildGlyphSheet(CFont& font, CFont* paneFont);
