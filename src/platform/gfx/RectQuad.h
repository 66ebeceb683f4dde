// Most quads the screen draws are blits and fills: axis-aligned rectangles
// whose texture runs along the axes. SDL's rectangle copy draws those texel
// for texel on every renderer, where its software triangle filler samples
// half a texel off and blends a level darker. These functions find the
// rectangle copies that draw such a quad, or say that it is not one (the
// caller then draws triangles).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/Device.h"

namespace gfx {

// A corner after the projection, in pixels whose centres lie at +0.5, with its
// texture coordinate.
struct QuadCorner {
    float x;
    float y;
    float u;
    float v;
};

// Texels [srcX, srcX + srcW) x [srcY, srcY + srcH) onto the pixels
// [dstX, dstX + dstW) x [dstY, dstY + dstH).
struct RectCopy {
    int32_t srcX = 0;
    int32_t srcY = 0;
    int32_t srcW = 0;
    int32_t srcH = 0;
    int32_t dstX = 0;
    int32_t dstY = 0;
    int32_t dstW = 0;
    int32_t dstH = 0;
};

// The pixels an untextured quad covers when its corners, in perimeter order,
// form an axis-aligned rectangle: those whose centres lie inside, left and top
// edges included. Only dst is set; it may be empty.
bool FindFillRect(const QuadCorner (&corners)[4], RectCopy& out);

// The copies that draw a textured quad, corners in perimeter order, with
// point sampling and the addressing given: wrap as one copy per repeat,
// clamp with the edge texels stretched beyond 0 and 1. False unless the quad
// is an axis-aligned rectangle whose u runs left to right and v top to
// bottom, and every piece starts and ends on whole pixels and whole texels.
bool SplitTexturedQuad(const QuadCorner (&corners)[4], uint32_t textureWidth, uint32_t textureHeight, Address addressU,
    Address addressV, std::vector<RectCopy>& out);

} // namespace gfx
