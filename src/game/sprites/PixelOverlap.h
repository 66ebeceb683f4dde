// The pixel test behind sprite collision: whether two same-sized regions of
// two frames have a solid pixel at the same place, and where their common
// solid pixels lie on average.
//
// Each region is first drawn with the transparent blit mode into one of two
// process-wide scratch frames of the frame bit depth, so that every source
// format (plain, run-length, palette) is compared in one form. Solid means:
// 8 bits, a non-zero byte; 16 bits, a non-zero word; 24 bits, any non-zero
// byte; 32 bits, alpha above 4. The format is that of the second scratch
// frame. The scratch frames grow to the largest region seen and are kept.
// Main thread only.
#pragma once

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"

class CFrameInterface;

// regionA and regionB have the same size, each in its frame's coordinates.
// Without hit points the first common solid pixel answers true. With them
// every common pixel is counted, and on a hit each point receives the mean
// position relative to its frame's hot spot: region's corner plus the mean
// offset inside the region.
bool TestPixelOverlap(CFrameInterface* frameA, const CRect& regionA, CFrameInterface* frameB,
    const CRect& regionB, CFPoint* hitA, CFPoint* hitB);
