/*
 * Draws sources whose pixels can let the destination show through: 8- and 16-bit pixels of value
 * zero are skipped, and 32-bit ones go through alpha routines. The constructor registers one
 * routine per pair of source and destination formats. The routines defined here hand WalkBlitRows
 * a function for one row and leave pointers and pitches to it; the rest come from the shared
 * headers. The mode object arrives as the last argument and supplies the palette or the opacity.
 */
#include "graphics/blit/BlitTrans.h"

#include "graphics/blit/Alpha32Row.h"
#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/RowRoutines.h"
#include "graphics/blit/RunLengthRoutines.h"
#include "graphics/blit/SharedBlitRoutines.h"

namespace {

// The walk hands out byte pointers; these casts need them to be 2-byte aligned, which holds when
// the frame's pixels start on an even address.
const uint16_t* Pixels16(const uint8_t* p) { return reinterpret_cast<const uint16_t*>(p); }
uint16_t* Pixels16(uint8_t* p) { return reinterpret_cast<uint16_t*>(p); }

void BlitKeyed8To8(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        for (uint32_t i = 0; i < width; ++i)
            if (s[i] != 0)
                d[i] = s[i];
    });
}

void BlitKeyed8To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                    CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        uint16_t* dst = Pixels16(d);
        // The index is tested, not its colour, so a non-zero index whose table entry is 0 still
        // overwrites the destination.
        for (uint32_t i = 0; i < width; ++i)
            if (s[i] != 0)
                dst[i] = static_cast<uint16_t>(Palette16Table[s[i]]);
    });
}

template <uint32_t DestBytes>
void BlitKeyed8ToRgb(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType* type)
{
    const uint8_t* palette = GetPaletteColors(type);
    // Without a palette the indices have no colours, so the destination stays untouched.
    if (!palette)
        return;
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [palette](uint8_t* d, const uint8_t* s, uint32_t width) {
                     if constexpr (DestBytes == 3)
                         Pal8To24Row(d, s, width, palette);
                     else
                         Pal8To32Row(d, s, width, palette);
                 });
}

void BlitKeyed16To16(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        uint16_t* dst = Pixels16(d);
        const uint16_t* src = Pixels16(s);
        // The whole 16-bit value is the key: 0 is skipped, while 1 is copied.
        for (uint32_t i = 0; i < width; ++i)
            if (src[i] != 0)
                dst[i] = src[i];
    });
}

void BlitKeyed16To24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect, [](uint8_t* d, const uint8_t* s, uint32_t width) {
        Rgb565To24KeyedRow(d, Pixels16(s), width);
    });
}

// The alpha row (Alpha32Row.h) over every row; below opacity 1 the alpha is
// first scaled by the opacity index.
template <Alpha32RowFunction Row>
void BlitAlpha32To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                     CRect* destRect, CBlitType* type)
{
    // 256 lies above every table value and marks full opacity. Otherwise entry 255 of the row
    // gives back the index itself, 255 x 128 / 255 = 128, and since GetBlendRow clamps, an index
    // of 300 gives 255.
    uint32_t weight = 256;
    if (!type->IsOpaque()) {
        CurrentBlendRow = GetBlendRow(type->GetOpacityIndex());
        weight = CurrentBlendRow[255];
    }
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [weight](uint8_t* d, const uint8_t* s, uint32_t width) { Row(d, s, width, weight); });
}

// A template argument must be known at compile time, so the row function picked at run time is
// matched to a ready instantiation here. The choice is made once, at registration, and not per
// blit.
BlitFunction ChooseBlitAlpha32To32()
{
#if defined(__SSE2__)
    if (ChooseAlpha32Row() == Alpha32RowSSE2)
        return BlitAlpha32To32<Alpha32RowSSE2>;
#endif
    return BlitAlpha32To32<Alpha32Row>;
}

} // namespace

CBlitTrans::CBlitTrans()
{
    // Source bits and encoding come first, then the destination's. Encoding 0 takes the plain
    // routines, 2 the layered ones and 4 the run ones; only 8-bit sources have an entry for an
    // 8-bit destination.
    AddBlitFunction(8, 0, 8, 0, BlitKeyed8To8);
    AddBlitFunction(8, 0, 16, 0, BlitKeyed8To16);
    AddBlitFunction(8, 0, 24, 0, BlitKeyed8ToRgb<3>);
    AddBlitFunction(8, 0, 32, 0, BlitKeyed8ToRgb<4>);
    AddBlitFunction(16, 0, 16, 0, BlitKeyed16To16);
    AddBlitFunction(16, 0, 24, 0, BlitKeyed16To24);
    AddBlitFunction(16, 0, 32, 0, BlitRgb16To32);
    AddBlitFunction(24, 0, 24, 0, BlitCopy24);
    AddBlitFunction(24, 0, 32, 0, BlitRgb24To32);
    AddBlitFunction(32, 0, 24, 0, BlitAlpha32To24);
    AddBlitFunction(32, 0, 32, 0, ChooseBlitAlpha32To32());
    AddBlitFunction(32, 0, 16, 0, BlitAlpha32To16);
    AddBlitFunction(8, 2, 8, 0, BlitLayered8To8);
    AddBlitFunction(8, 2, 16, 0, BlitLayered8To16);
    AddBlitFunction(16, 4, 16, 0, ChooseBlitRuns16To16());
    AddBlitFunction(16, 4, 32, 0, BlitRuns16To32);
    AddBlitFunction(24, 4, 24, 0, BlitRuns24To24);
    AddBlitFunction(24, 4, 32, 0, BlitRuns24To32);
}

CBlitTrans::~CBlitTrans() = default;

CBlitTrans& CBlitTrans::GetInstance()
{
    // Built on the first call, which is when the routines are registered.
    static CBlitTrans mode;
    return mode;
}
