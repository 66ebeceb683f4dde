/*
 * Copies pixels row by row between 8, 16, 24 and 32-bit frames, converting through lookup tables
 * or bit shifts. Each routine hands WalkBlitRows a small row function that receives a destination
 * pointer, a source pointer and a width in pixels. Run-length and layered sources go through run
 * kernels or shared routines instead. Conversions that need a palette or an index map fetch it
 * first and return without drawing when it is missing. Several conversions leave the mode argument
 * unnamed, so opacity has no effect on them.
 */
#include "graphics/blit/BlitNormal.h"

#include <cstring>

#include "foundation/math/ColorConversion.h"
#include "foundation/math/ColorTable.h"
#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/RunLengthRoutines.h"
#include "graphics/blit/RunWalk.h"
#include "graphics/blit/SharedBlitRoutines.h"
#include "graphics/blit/SpanTables.h"

namespace {

const uint16_t* Pixels16(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }
uint16_t* Pixels16(uint8_t* p) { return reinterpret_cast<uint16_t*>(p); }

void Blit8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
              CRect* destRect, CBlitType* type)
{
    if (type->IsOpaque()) {
        // memcpy requires that a source row and its destination row do not overlap.
        WalkBlitRows(source, *sourceRect, destination, *destRect,
                     [](uint8_t* d, const uint8_t* s, uint32_t width) { std::memcpy(d, s, width); });
        return;
    }
    // Translucent palette pixels mix through the blend map, whatever the
    // opacity; without a map there is nothing to mix with.
    CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    const uint8_t* map = PaletteBlendMapA.GetData();
    if (!map)
        return;
    // Here the destination picks the row and the source the column, the reverse of the mix table
    // in BlitMix8To8: d = 2, s = 5 reads entry 517. Swapping the two would read the wrong blend.
    WalkBlitRows(source, *sourceRect, destination, *destRect, [map](uint8_t* d, const uint8_t* s, uint32_t width) {
        for (uint32_t i = 0; i < width; ++i)
            d[i] = map[d[i] * 256u + s[i]];
    });
}

// Colours come from the global Palette16Table, not from the mode's palette as in Blit8ToRgb, so
// that table must match the source before the blit.
void Blit8To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
               CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        uint16_t* dst = Pixels16(d);
        // Index 0 is a colour like any other here.
        for (uint32_t i = 0; i < width; ++i)
            dst[i] = static_cast<uint16_t>(Palette16Table[s[i]]);
    });
}

template <uint32_t DestBytes>
void Blit8ToRgb(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type)
{
    const uint8_t* palette = GetPaletteColors(type);
    if (!palette)
        return;
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [palette](uint8_t* d, const uint8_t* s, uint32_t width) {
                     // Palette entries are three packed bytes, so index 10 starts at byte 30. They
                     // carry no alpha, hence the explicit 255 for 32-bit destinations.
                     for (uint32_t i = 0; i < width; ++i, d += DestBytes) {
                         std::memcpy(d, palette + 3 * size_t { s[i] }, 3);
                         if constexpr (DestBytes == 4)
                             d[3] = 255;
                     }
                 });
}

void Blit16To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
               CRect* destRect, CBlitType*)
{
    // The whole 16-bit pixel is the index, so the map needs 65536 entries; the loop does no range
    // check.
    const uint8_t* map = Rgb565IndexMap.GetData();
    if (!map)
        return;
    WalkBlitRows(source, *sourceRect, destination, *destRect, [map](uint8_t* d, const uint8_t* s, uint32_t width) {
        const uint16_t* src = Pixels16(s);
        for (uint32_t i = 0; i < width; ++i)
            d[i] = map[src[i]];
    });
}

void Blit16To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        const uint16_t* src = Pixels16(s);
        for (uint32_t i = 0; i < width; ++i, d += 3) {
            d[0] = Expand5Table[src[i] & 31];
            d[1] = Expand6Table[(src[i] >> 5) & 63];
            // No mask is needed after the shift: the pixel is an unsigned 16-bit value, so only
            // the five red bits remain.
            d[2] = Expand5Table[src[i] >> 11];
        }
    });
}

void Blit24To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
               CRect* destRect, CBlitType*)
{
    const uint8_t* map = Rgb555IndexMap.GetData();
    if (!map)
        return;
    // Source bytes run blue, green, red. Each channel's table gives its share of the index and the
    // three are added, so these tables must be built before the first blit; the constructor sees
    // to that.
    WalkBlitRows(source, *sourceRect, destination, *destRect, [map](uint8_t* d, const uint8_t* s, uint32_t width) {
        for (uint32_t i = 0; i < width; ++i, s += 3)
            d[i] = map[Red555Table[s[2]] + Green555Table[s[1]] + Channel5Table[s[0]]];
    });
}

void Blit24To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        uint16_t* dst = Pixels16(d);
        // Uses the same blue table as the 8-bit conversion, because blue sits in the lowest five
        // bits in both layouts; red and green need tables of their own.
        for (uint32_t i = 0; i < width; ++i, s += 3)
            dst[i] = static_cast<uint16_t>(Red565Table[s[2]] + Green565Table[s[1]] + Channel5Table[s[0]]);
    });
}

void Blit32To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        uint16_t* dst = Pixels16(d);
        // Truncates each channel, unlike the rounded 24 -> 16.
        for (uint32_t i = 0; i < width; ++i, s += 4) {
            // memcpy reads the pixel without assuming alignment. The shifts expect blue in the
            // lowest byte, as on a little-endian machine: p = 0x00FF8040 gives 0xF800 | 0x0400 |
            // 0x0008 = 0xFC08. The masks discard alpha.
            uint32_t p;
            std::memcpy(&p, s, 4);
            dst[i] = static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
        }
    });
}

void Blit32To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type)
{
    // At opacity 1 the source alpha is ignored and three of every four bytes are copied, so even
    // fully transparent pixels land. Below that, the alpha routine takes over.
    if (type->IsOpaque()) {
        WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
            for (uint32_t i = 0; i < width; ++i, d += 3, s += 4)
                std::memcpy(d, s, 3);
        });
        return;
    }
    BlitAlpha32To24(source, sourceRect, destination, destRect, type);
}

// 16-bit runs onto 24 bits: both passes widen their pixels; the translucent
// runs' alpha bytes are not read.
void BlitRuns16To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType* type)
{
    // Sets the shared row before either layer is drawn. The 2 passed to both walks is the size of
    // a run pixel in bytes.
    if (!type->IsOpaque())
        CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
    DrawRunLayer(GetOpaqueRuns(source), 2, *sourceRect, destination, *destRect, Rgb16To24CopySpans,
                 Rgb16To24FillSpans);
    DrawAlphaRunLayer(GetTranslucentRuns(source), 2, *sourceRect, destination, *destRect,
                      Rgb16To24AlphaCopySpans, Rgb16To24AlphaFillSpans);
}

} // namespace

CBlitNormal::CBlitNormal()
{
    // 24 -> 8 and 24 -> 16 read the channel packing tables.
    BuildChannelTables();
    // A zero second argument stands for plain frames; 8-bit sources with 2 are layered and 16-bit
    // sources with 4 are run-length. A pair added here needs a routine that matches both depths,
    // since the row functions step by fixed pixel sizes.
    AddBlitFunction(8, 0, 8, 0, Blit8To8);
    AddBlitFunction(8, 0, 16, 0, Blit8To16);
    AddBlitFunction(8, 0, 24, 0, Blit8ToRgb<3>);
    AddBlitFunction(8, 0, 32, 0, Blit8ToRgb<4>);
    AddBlitFunction(16, 0, 8, 0, Blit16To8);
    AddBlitFunction(16, 0, 16, 0, BlitCopy16);
    AddBlitFunction(16, 0, 24, 0, Blit16To24);
    AddBlitFunction(16, 0, 32, 0, BlitRgb16To32);
    AddBlitFunction(24, 0, 8, 0, Blit24To8);
    AddBlitFunction(24, 0, 16, 0, Blit24To16);
    AddBlitFunction(24, 0, 24, 0, BlitCopy24);
    AddBlitFunction(24, 0, 32, 0, BlitRgb24To32);
    AddBlitFunction(32, 0, 16, 0, Blit32To16);
    AddBlitFunction(32, 0, 24, 0, Blit32To24);
    AddBlitFunction(32, 0, 32, 0, BlitCopy32);
    AddBlitFunction(8, 2, 8, 0, BlitLayered8To8);
    AddBlitFunction(8, 2, 16, 0, BlitLayered8To16);
    // The chooser is called here, once, and its result is what gets registered; later blits do not
    // choose again.
    AddBlitFunction(16, 4, 16, 0, ChooseBlitRuns16To16());
    AddBlitFunction(16, 4, 24, 0, BlitRuns16To24);
    AddBlitFunction(16, 4, 32, 0, BlitRuns16To32);
}

CBlitNormal::~CBlitNormal() = default;

CBlitNormal& CBlitNormal::GetInstance()
{
    // Built on the first call, so the channel tables are also filled then; code that reads them
    // without this mode cannot count on them earlier.
    static CBlitNormal mode;
    return mode;
}
