// One row of tiles laid out in a frame of its own, so that a tiling draws a
// row of tiles with one blit instead of one blit per tile. The tile is a
// rectangle of a plain source's pixels; the band's column x shows tile
// column (phase + x) mod the tile's width, and band row r tile row r.
//
// A blend mode that works pixel by pixel draws the same from the band as
// from the tiles: every destination pixel meets the same source pixel, and
// the band has the source's format, so the same routine draws it.
#pragma once

#include <cstdint>

#include "foundation/math/Rect.h"

class CFrameInterface;

// Lays out rowCount tile rows from firstRow on (wrapping past the tile's
// last row) over width columns, and returns the band; null, with nothing
// laid out, when the band would pass 4 MB, the band's format is not the
// source's, or the source's pixels may share memory with the destination's
// (tile by tile, a tile then reads what earlier tiles drew). tile is in the
// source's pixel coordinates and lies inside it; the band is kept for the
// next call, and stays valid until then.
CFrameInterface* LayTileBand(CFrameInterface* source, const CRect& tile, int64_t phase, int64_t firstRow,
    int64_t rowCount, int64_t width, CFrameInterface* destination);
