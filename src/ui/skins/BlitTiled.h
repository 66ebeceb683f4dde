// Tiles a source rectangle over a destination rectangle for blit modes that
// do not wrap (the transparent-mask mode): one blit per tile, the last
// column and row cut.
#pragma once

#include "foundation/math/Rect.h"

class CBlitType;
class CFrameInterface;

void BlitTiled(CFrameInterface* frame, CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
    CBlitType* type);
