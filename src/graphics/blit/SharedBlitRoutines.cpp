#include "graphics/blit/SharedBlitRoutines.h"

#include <cstring>

#include "graphics/blit/BlitRowWalk.h"
#include "graphics/blit/RowRoutines.h"

void BlitRgb16To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) {
                     Rgb565To32Row(d, reinterpret_cast<const uint16_t*>(s), width);
                 });
}

void BlitCopy24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) { std::memcpy(d, s, 3 * size_t { width }); });
}

void BlitRgb24To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType*)
{
    WalkBlitRows(source, *sourceRect, destination, *destRect,
                 [](uint8_t* d, const uint8_t* s, uint32_t width) {
                     for (uint32_t i = 0; i < width; ++i, d += 4, s += 3) {
                         std::memcpy(d, s, 3);
                         d[3] = 255;
                     }
                 });
}
