// Turned sprites are quads that are rectangles at an angle, each showing one
// rectangle of its texture. SDL draws such a quad as one rotated copy, which
// its software renderer does several times faster than the two textured
// triangles the quad would otherwise be, and a GPU renderer as the same two
// triangles. This finds the rotated copy that draws a quad, or says that the
// quad is not one (sheared, mirrored, reading outside its texture).
#pragma once

#include <cstdint>

#include "platform/gfx/RectQuad.h"

namespace gfx {

// Texels [srcX, srcX + srcW) x [srcY, srcY + srcH) scaled onto the pixels
// [dstX, dstX + dstW) x [dstY, dstY + dstH), then turned by angle degrees
// clockwise about the point (dstX + centreX, dstY + centreY). The target is
// in whole pixels because SDL's software renderer cuts it to them; the
// turning point takes up what is left of the quad's place.
struct RotatedCopy : RectCopy {
    double angle = 0.0;
    float centreX = 0.0f;
    float centreY = 0.0f;
};

// The copy for a textured quad, corners in perimeter order, whose texture
// coordinates span whole texels inside the texture (so the addressing mode
// never matters) and run along the quad's edges without a mirror. A side
// that is not a whole number of pixels long is rounded to one, moving the
// quad's edges by less than half a pixel about its centre, which stays.
bool FindRotatedCopy(const QuadCorner (&corners)[4], uint32_t textureWidth, uint32_t textureHeight,
    RotatedCopy& out);

// Where the copy puts the point (x, y) of its unturned target rectangle,
// both in pixels from the target's top-left corner.
void PlaceRotated(const RotatedCopy& copy, double x, double y, double& outX, double& outY);

} // namespace gfx
