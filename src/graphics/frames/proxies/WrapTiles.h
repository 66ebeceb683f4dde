// The tiles a tiling blit mode draws, one rectangle of the source each, so a
// blit that cannot go through the mode's own routine (a turned or scaled one
// through a proxy) can draw the same picture tile by tile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/math/Rect.h"

class CBlitType;
class CFrameInterface;

// How a tiling mode repeats its source, in the source's pixels: along a
// repeating axis every `period` pixels; along the other once.
struct CWrapPattern {
    bool repeatX = false;
    bool repeatY = false;
    int64_t periodX = 0;
    int64_t periodY = 0;
};

// The pattern of one of the tiling modes; false for any other mode or an
// empty source.
bool GetWrapPattern(CFrameInterface* source, const CBlitType* type, CWrapPattern& pattern);

struct CWrapTile {
    // In the source's frame coordinates; always inside the source.
    CRect m_Source;
    // The same size: where the tile lands, inside the blit's destination.
    CRect m_Dest;
};

// The tiles `type` draws for a blit of source onto destRect, in the order
// the mode draws them, each clipped to destRect. As the modes do, only the
// left and top of sourceRect are read. The power-of-two modes repeat the
// largest power-of-two corner of the source; the one-axis modes draw the
// other axis once, as far as the source reaches; the any-size mode repeats
// the whole source. False with no tiles when type is not one of those
// modes, the source is empty, or more than maxTiles tiles would be needed.
bool SplitIntoWrapTiles(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect,
    const CBlitType* type, size_t maxTiles, std::vector<CWrapTile>& tiles);

// The whole area the blit draws as one piece: m_Dest inside destRect, and
// m_Source the source position its corner shows, running past the source
// along a repeating axis (read wrapped there). False when type is not a
// tiling mode, the source is empty or nothing would be drawn.
bool GetWrapFill(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, const CBlitType* type,
    CWrapTile& fill);
