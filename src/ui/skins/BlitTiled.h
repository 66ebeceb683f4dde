// Tiles a source rectangle over a destination rectangle for blit modes that
// do not wrap (the transparent-mask mode), the last column and row cut. A
// plain 32-bit source onto a 32-bit frame is drawn a row of tiles per blit
// (see TileBand.h), anything else one blit per tile.
#pragma once

#include "foundation/math/Rect.h"

class CBlitType;
class CFrameInterface;

void BlitTiled(CFrameInterface* frame, CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
    CBlitType* type);
