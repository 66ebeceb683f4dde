#include "graphics/blit/BlitNormal.h"

#include <cstring>

#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/RowRoutines.h"
#include "graphics/blit/SharedBlitRoutines.h"

namespace {

const uint16_t* Pixels16(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }
uint16_t* Pixels16(uint8_t* p) { return reinterpret_cast<uint16_t*>(p); }

// The colours of 8-bit sources: the mode's palette, else the current
// palette; null when neither holds one, and then nothing is drawn.
const uint8_t* PaletteOf(CBlitType* type)
{
    for (const CColorTable* table : { static_cast<const CColorTable*>(type->GetPalette()),
                                      static_cast<const CColorTable*>(GetCurrentPalette()) })
        if (table->GetKind() == CColorTable::Palette && table->HasBlock())
            return table->GetData();
    return nullptr;
}

void Blit8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
              CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        WalkBlitRows(source, *sourceRect, destination, *destRect,
                     [](uint8_t* d, const uint8_t* s, uint32_t width) { std::memcpy(d, s, width); });
        return;
    }
    // Translucent palette pixels mix through the blend map, whatever the
    // opacity; without a map there is nothing to mix with.
    const uint8_t* map = PaletteBlendMapA.GetData();
    if (!map)
        return;
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [map](uint8_t* d, const uint8_t* s, uint32_t width) {
                     for (uint32_t i = 0; i < width; ++i)
                         d[i] = map[d[i] * 256u + s[i]];
                 });
}

template <uint32_t DestBytes>
void Blit8ToRgb(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type)
{
    const uint8_t* palette = PaletteOf(type);
    if (!palette)
        return;
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [palette](uint8_t* d, const uint8_t* s, uint32_t width) {
                     // Index 0 is a colour like any other here.
                     for (uint32_t i = 0; i < width; ++i, d += DestBytes) {
                         std::memcpy(d, palette + 3 * size_t { s[i] }, 3);
                         if constexpr (DestBytes == 4)
                             d[3] = 255;
                     }
                 });
}

void Blit16To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        WalkBlitRows(source, *sourceRect, destination, *destRect,
                     [](uint8_t* d, const uint8_t* s, uint32_t width) {
                         std::memcpy(d, s, 2 * size_t { width });
                     });
        return;
    }
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    uint32_t weight = CurrentBlendRow[255];
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [weight](uint8_t* d, const uint8_t* s, uint32_t width) {
                     uint16_t* dst = Pixels16(d);
                     const uint16_t* src = Pixels16(s);
                     for (uint32_t i = 0; i < width; ++i)
                         dst[i] = BlendPixel565(dst[i], src[i], weight);
                 });
}

void Blit16To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) {
                     const uint16_t* src = Pixels16(s);
                     for (uint32_t i = 0; i < width; ++i, d += 3) {
                         d[0] = Expand5Table[src[i] & 31];
                         d[1] = Expand6Table[(src[i] >> 5) & 63];
                         d[2] = Expand5Table[src[i] >> 11];
                     }
                 });
}

void Blit32To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        WalkBlitRows(source, *sourceRect, destination, *destRect,
                     [](uint8_t* d, const uint8_t* s, uint32_t width) {
                         for (uint32_t i = 0; i < width; ++i, d += 3, s += 4)
                             std::memcpy(d, s, 3);
                     });
        return;
    }
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    WalkBlitRows(source, *sourceRect, destination, *destRect, Blend32Over24RowByOpacity);
}

void Blit32To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) {
                     std::memcpy(d, s, 4 * size_t { width });
                 });
}

} // namespace

CBlitNormal::CBlitNormal()
{
    AddBlitFunction(8, 0, 8, 0, Blit8To8);
    AddBlitFunction(8, 0, 24, 0, Blit8ToRgb<3>);
    AddBlitFunction(8, 0, 32, 0, Blit8ToRgb<4>);
    AddBlitFunction(16, 0, 16, 0, Blit16To16);
    AddBlitFunction(16, 0, 24, 0, Blit16To24);
    AddBlitFunction(16, 0, 32, 0, BlitRgb16To32);
    AddBlitFunction(24, 0, 24, 0, BlitCopy24);
    AddBlitFunction(24, 0, 32, 0, BlitRgb24To32);
    AddBlitFunction(32, 0, 24, 0, Blit32To24);
    AddBlitFunction(32, 0, 32, 0, Blit32To32);
}

CBlitNormal::~CBlitNormal() = default;

CBlitNormal& CBlitNormal::GetInstance()
{
    static CBlitNormal mode;
    return mode;
}
