// Bitmap-font images made by the tests: glyphs side by side, each followed
// by a marker in the bottom row, and column 0 marking the text top and the
// line height, exactly as an artist lays them out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace fontbitmap_test {

// The colour of pixel (column, row) of glyph number glyph.
using GlyphPainter = std::function<CColor(uint32_t glyph, int32_t column, int32_t row)>;

// Opaque, and different for every glyph, column and row.
inline CColor DistinctColor(uint32_t glyph, int32_t column, int32_t row)
{
    return CColor(40 + 20 * glyph, 10 + 7 * uint32_t(column), 4 * uint32_t(row), 255);
}

struct SProportionalLayout {
    std::vector<int32_t> widths;
    int32_t height = 40;
    // Column-0 markers; -1 leaves one out.
    int32_t topMarker = 4;
    int32_t lineMarker = 30;
};

// Where glyph i starts in an image made from layout.
inline int32_t GlyphStart(const SProportionalLayout& layout, uint32_t glyph)
{
    int32_t x = 1;
    for (uint32_t i = 0; i < glyph; ++i)
        x += layout.widths[i] + 1;
    return x;
}

inline std::unique_ptr<CFrame> MakeProportionalImage(
    const SProportionalLayout& layout, const GlyphPainter& paint = &DistinctColor)
{
    const uint32_t count = uint32_t(layout.widths.size());
    const int32_t width = GlyphStart(layout, count);
    auto image = std::make_unique<CFrame>();
    image->Create(uint32_t(width), uint32_t(layout.height), 32);
    const CColor marker(255, 0, 255, 255);
    for (int32_t row : { layout.topMarker, layout.lineMarker })
        if (row >= 0)
            image->SetPixel(0, row, marker);
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t start = GlyphStart(layout, i);
        for (int32_t column = 0; column < layout.widths[i]; ++column)
            for (int32_t row = 0; row < layout.height - 1; ++row)
                image->SetPixel(start + column, row, paint(i, column, row));
        image->SetPixel(start + layout.widths[i], layout.height - 1, marker);
    }
    return image;
}

} // namespace fontbitmap_test
