// The rectangle every sprite lives in and the offset of sprite shadows, one
// each for the process. Sprites wrap at the rectangle's right and bottom
// edges, and the pixel collision tells boxes that cross an edge by it. It is
// (0, 0, 640, 480) until the game makes its playfield and sets it to the
// playfield's size.
#pragma once

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"

CRect& GetWorldBounds();
// Restores (0, 0, 640, 480).
void ResetWorldBounds();

// Shadows are drawn this far right of and below the sprite: (10, 10).
const CPoint& GetShadowOffset();
