/*
 * Draws one-pixel lines with soft edges into frames of 8, 16, 24 or 32 bits. DrawAALine checks its
 * input, turns the float ends into 16.16 pixels relative to the frame's corner, clips them and
 * picks a depth routine by pixel format. Each depth routine hands WalkLine a small function that
 * blends one pixel, while WalkLine chooses the pixels and their weights. The depth routines do not
 * clip the ends, so a direct caller must do that first.
 */
#include "graphics/shapes/AALine.h"

#include <cmath>
#include <cstdlib>

#include "foundation/math/Color.h"
#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "foundation/system/OsLayer.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/FrameInterface.h"

namespace {

// Pixel coordinates are held within this many pixels of the frame's corner,
// so that x 65536 stays inside int32.
constexpr float kCoordinateLimit = 32767.0f;

// The coordinate must not be NaN: both clamping comparisons would be false and it would reach the
// integer conversion, so DrawAALine turns it away first. The offset comes off before the clamp,
// which makes the limit relative to the frame. 12.5 with offset 10 gives 2.5 x 65536 = 163840.
int32_t ToFixed(float coordinate, int32_t offset)
{
    float pixel = coordinate - float(offset);
    pixel = pixel < -kCoordinateLimit ? -kCoordinateLimit : pixel > kCoordinateLimit ? kCoordinateLimit : pixel;
    return int32_t(pixel * 65536.0f);
}

// Walks the line and hands each step's two pixels to plot(pixel, weight).
// The weight 0 of the far pixel on an exact coordinate leaves it alone.
template <class Plot>
void WalkLine(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t bytesPerPixel,
              Plot plot)
{
    uint8_t* pixels = frame->GetPixels();
    const uint32_t* rows = frame->GetRowOffsets();
    const int32_t width = frame->GetWidth();
    const int32_t height = frame->GetHeight();
    auto at = [&](int32_t column, int32_t row) {
        // Row offsets count pixels, not bytes, so row and column are added before scaling by the
        // pixel size.
        return pixels + (size_t(rows[row]) + size_t(column)) * bytesPerPixel;
    };
    auto put = [&](int32_t column, int32_t row, uint32_t weight, bool checked) {
        if (weight == 0)
            return;
        if (checked && (column < 0 || column >= width || row < 0 || row >= height))
            return;
        plot(at(column, row), weight);
    };

    int32_t dx = x2 - x1;
    int32_t dy = y2 - y1;
    // Steep lines step by row and the rest by column, so the minor coordinate moves at most one
    // pixel a step and leaves no gaps. Equal differences, a single point included, take the column
    // branch.
    if (std::abs(dx) < std::abs(dy)) {
        // The loop counts rows upwards, so the ends are put in that order. Both differences change
        // sign with them, which keeps the slope the same.
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            dx = -dx;
            dy = -dy;
        }
        int32_t slope = MulDivShifted(dx, dy, 16);
        // Takes back a slope that was rounded up. For dx = 2 and dy = 3 pixels, 43691 x 3 = 131073
        // exceeds 131072, so 43690 is used. The product needs 64 bits.
        if (std::abs(int64_t(dy >> 16) * slope) > std::abs(int64_t(dx)))
            slope += slope > 0 ? -1 : 1;
        const int32_t c1 = x1 >> 16, c2 = x2 >> 16;
        // The last step can land up to one column beyond an end, and the far pixel lies one
        // further right. With width 320, ends in columns 1 to 317 therefore stay within 0 to 319
        // and skip the test per pixel. Rows are not covered by this and rely on the clipped ends.
        const bool checked = !(c1 >= 1 && c1 <= width - 3 && c2 >= 1 && c2 <= width - 3);
        int32_t x = x1;
        for (int32_t row = y1 >> 16; row <= (y2 >> 16); ++row, x += slope) {
            // The top eight bits of the fraction split the step. At x = 10.25, f is 64: column 10
            // gets 191 and column 11 gets 64, always 255 together.
            const uint32_t f = uint32_t(x >> 8) & 255;
            put(x >> 16, row, 255 - f, checked);
            put((x >> 16) + 1, row, f, checked);
        }
        return;
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        dx = -dx;
        dy = -dy;
    }
    // A single point divides by 0: the answer -1 is never stepped with.
    int32_t slope = MulDivShifted(dy, dx, 16);
    if (std::abs(int64_t(dx >> 16) * slope) > std::abs(int64_t(dy)))
        slope += slope > 0 ? -1 : 1;
    const int32_t r1 = y1 >> 16, r2 = y2 >> 16;
    const bool checked = !(r1 >= 1 && r1 <= height - 3 && r2 >= 1 && r2 <= height - 3);
    int32_t y = y1;
    for (int32_t column = x1 >> 16; column <= (x2 >> 16); ++column, y += slope) {
        const uint32_t f = uint32_t(y >> 8) & 255;
        put(column, y >> 16, 255 - f, checked);
        put(column, (y >> 16) + 1, f, checked);
    }
}

} // namespace

uint8_t PaletteBlend(uint8_t destination, uint8_t color, uint32_t weight)
{
    const uint8_t* map = Rgb555IndexMap.GetData();
    if (!map)
        return destination;
    uint32_t dr = 0, dg = 0, db = 0, cr = 0, cg = 0, cb = 0;
    CurrentPalette.GetRGB(destination, dr, dg, db);
    CurrentPalette.GetRGB(color, cr, cg, cb);
    const int32_t w = int32_t(weight);
    // Signed arithmetic lets a channel fall as well as rise: from 200 toward 100 at weight 128
    // gives 200 - 50 = 150.
    auto mix = [w](uint32_t d, uint32_t c) { return uint32_t(int32_t(d) + (int32_t(c) - int32_t(d)) * w / 256); };
    return map[RGBTo555(mix(dr, cr), mix(dg, cg), mix(db, cb)) & 0x7FFF];
}

void DrawAALine8(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t index)
{
    WalkLine(frame, x1, y1, x2, y2, 1, [index](uint8_t* p, uint32_t w) { *p = PaletteBlend(*p, index, w); });
}

void DrawAALine16(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color)
{
    WalkLine(frame, x1, y1, x2, y2, 2, [color](uint8_t* p, uint32_t w) {
        // The pixel is read and written bytewise, low byte first, so its address needs no 16-bit
        // alignment.
        const uint16_t d = uint16_t(p[0] | p[1] << 8);
        const uint16_t r = BlendPixel565(d, color, w);
        p[0] = uint8_t(r);
        p[1] = uint8_t(r >> 8);
    });
}

void DrawAALine24(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color)
{
    WalkLine(frame, x1, y1, x2, y2, 3, [color](uint8_t* p, uint32_t w) { BlendPixel24WithColor(p, color, w); });
}

void DrawAALine32(CFrameInterface* frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color)
{
    const int32_t alpha = int32_t(color >> 24);
    WalkLine(frame, x1, y1, x2, y2, 4, [color, alpha](uint8_t* p, uint32_t w) {
        // Scales the colour's alpha by the step's weight. Adding 255 lets full alpha at full
        // weight reach 255: (65025 + 255) >> 8.
        const int32_t k = (alpha * int32_t(w) + 255) >> 8;
        // A transparent colour leaves the pixel as it is, alpha included.
        if (k == 0)
            return;
        for (int i = 0; i < 3; ++i) {
            const int32_t s = int32_t((color >> (8 * i)) & 0xFF);
            p[i] = uint8_t(p[i] + ((s - p[i]) * k + 255) / 256);
        }
        // A pixel that is touched becomes opaque, whatever alpha it had before.
        p[3] = 255;
    });
}

void DrawAALine(CFrameInterface* frame, float x1, float y1, float x2, float y2, const CColor* color)
{
    if (!frame || !color || !frame->GetPixels() || !frame->GetRowOffsets() || frame->IsCompressed())
        return;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const int32_t offsetX = frame->GetOffsetX(), offsetY = frame->GetOffsetY();
    int32_t fx1 = ToFixed(x1, offsetX), fy1 = ToFixed(y1, offsetY);
    int32_t fx2 = ToFixed(x2, offsetX), fy2 = ToFixed(y2, offsetY);
    // Pixels past the coordinate limit cannot be reached anyway.
    auto limit = [](int32_t size) { return (size < 32767 ? size : 32767) * 65536; };
    CRect clip;
    clip.Set(0, 0, limit(frame->GetWidth()), limit(frame->GetHeight()));
    if (clip.IsEmpty() || !ClipLine(clip, fx1, fy1, fx2, fy2))
        return;
    switch (frame->GetPixelFormat()) {
    case CFrameInterface::kFormat8: {
        // The colour is const, so the index is looked up on a copy and the caller's object stays
        // unchanged.
        CColor own = *color;
        const uint8_t index = own.IsPaletteIndexValid() ? own.GetCachedPaletteIndex() : own.GetPaletteIndex();
        // Clears the fractions of the ends, so 2.75 becomes 2. Steps between them still fall
        // between pixels and are blended.
        constexpr int32_t kWhole = ~0xFFFF;
        DrawAALine8(frame, fx1 & kWhole, fy1 & kWhole, fx2 & kWhole, fy2 & kWhole, index);
        break;
    }
    case CFrameInterface::kFormat16:
        DrawAALine16(frame, fx1, fy1, fx2, fy2, color->GetPixel16());
        break;
    case CFrameInterface::kFormat24:
        // The 24-bit routine takes no alpha, so the top byte is removed. The 32-bit case below
        // keeps it because that routine blends with it.
        DrawAALine24(frame, fx1, fy1, fx2, fy2, color->GetPixel32() & 0xFFFFFF);
        break;
    case CFrameInterface::kFormat32:
        DrawAALine32(frame, fx1, fy1, fx2, fy2, color->GetPixel32());
        break;
    default:
        break;
    }
}

void BuildAALineTables() { }

void FreeAALineTables() { }
