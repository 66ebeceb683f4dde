/*
 * Draws uncompressed frames by handing a small per-row function to WalkBlitRows, which supplies
 * the destination row, source row and width in pixels. Conversions and copies ignore the mode's
 * opacity, while the 16 to 16 and 32 to 24 routines choose their row function by it. Below opacity
 * 1 those two set the shared CurrentBlendRow before the walk starts, since the weights come from
 * it.
 */
#include "graphics/blit/SharedBlitRoutines.h"

#include <cstring>

#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/RowRoutines.h"

namespace {

// The bytes are viewed in place, so rows passed here must be aligned for uint16_t.
const uint16_t* Pixels16(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }
uint16_t* Pixels16(uint8_t* p) { return reinterpret_cast<uint16_t*>(p); }

} // namespace

const uint8_t* GetPaletteColors(CBlitType* type)
{
    // List order gives the mode's own palette priority. Both pointers are fetched and the first is
    // dereferenced untested, so each must point to a table, even an empty one. The casts give the
    // two elements the one type a braced list needs.
    for (const CColorTable* table : { static_cast<const CColorTable*>(type->GetPalette()),
                                      static_cast<const CColorTable*>(GetCurrentPalette()) })
        if (table->GetKind() == CColorTable::Palette && table->HasBlock())
            return table->GetData();
    return nullptr;
}

void BlitRgb16To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) { Rgb565To32Row(d, Pixels16(s), width); });
}

void BlitCopy24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    // Width counts pixels; widening it before the multiplication keeps the byte count from
    // wrapping at 32 bits.
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) { std::memcpy(d, s, 3 * size_t { width }); });
}

void BlitRgb24To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) {
                     // The two pointers step separately, four bytes against three, so pixel 2 goes
                     // from source byte 6 to destination byte 8.
                     for (uint32_t i = 0; i < width; ++i, d += 4, s += 3) {
                         std::memcpy(d, s, 3);
                         d[3] = 255;
                     }
                 });
}

void BlitCopy16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        WalkBlitRows(source, *sourceRect, destination, *destRect,
                     [](uint8_t* d, const uint8_t* s, uint32_t width) { std::memcpy(d, s, 2 * size_t { width }); });
        return;
    }
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    // Entry 255 is the weight the row gives a fully opaque pixel. This source has no alpha, so one
    // weight serves the whole blit and is read once.
    uint32_t weight = CurrentBlendRow[255];
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [weight](uint8_t* d, const uint8_t* s, uint32_t width) {
                     uint16_t* dst = Pixels16(d);
                     const uint16_t* src = Pixels16(s);
                     for (uint32_t i = 0; i < width; ++i)
                         dst[i] = BlendPixel565(dst[i], src[i], weight);
                 });
}

void BlitCopy32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) { std::memcpy(d, s, 4 * size_t { width }); });
}

void BlitAlpha32To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        WalkBlitRows(source, *sourceRect, destination, *destRect, Blend32Over24Row);
        return;
    }
    // The row function receives no opacity argument and looks up each pixel's alpha in this row,
    // so it must be set before the walk.
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    WalkBlitRows(source, *sourceRect, destination, *destRect, Blend32Over24RowByOpacity);
}

void BlitAlpha32To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) {
                     uint16_t* dst = Pixels16(d);
                     for (uint32_t i = 0; i < width; ++i, s += 4) {
                         uint32_t pixel;
                         // Copying the four bytes avoids any alignment demand on the source row.
                         std::memcpy(&pixel, s, 4);
                         // Weight 255 leaves the alpha as it is: for alpha 128, (128 x 255 + 255)
                         // >> 8 = 32895 >> 8 = 128.
                         dst[i] = Blend32Over565Pixel(dst[i], pixel, 255);
                     }
                 });
}
