// Blit routines that several modes register for the same pair of plain
// formats (the transparent-mask and normal modes draw these pairs alike).
// All ignore the opacity.
#pragma once

#include "graphics/blit/BlitType.h"

// Every 16-bit pixel widened to blue, green, red with alpha 255.
void BlitRgb16To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType* type);
// Every pixel's three bytes copied.
void BlitCopy24(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                CRect* destRect, CBlitType* type);
// Every pixel's three bytes copied, alpha 255.
void BlitRgb24To32(CFrameInterface* source, CRect* sourceRect, CFrameInterface* destination,
                   CRect* destRect, CBlitType* type);
