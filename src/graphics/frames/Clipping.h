// Rectangle and line clipping for the frames. Rectangles are right- and
// bottom-exclusive. Each clipper works in place and answers false when
// nothing is left; on false the values may already be partly changed.
#pragma once

#include <cstdint>

#include "foundation/math/Rect.h"

// The float rectangle of the float line clipper: same order as CRect.
struct CFRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// Edge by edge (top, bottom, left, right); emptiness is tested only after an
// edge moved, so an empty rectangle inside the clip answers true. Inline:
// each proxy in a chain clips every fill again.
inline bool ClipRectangle(const CRect& clip, CRect& rect)
{
    if (rect.top < clip.top) {
        rect.top = clip.top;
        if (rect.top >= rect.bottom)
            return false;
    }
    if (rect.bottom > clip.bottom) {
        rect.bottom = clip.bottom;
        if (rect.bottom <= rect.top)
            return false;
    }
    if (rect.left < clip.left) {
        rect.left = clip.left;
        if (rect.left >= rect.right)
            return false;
    }
    if (rect.right > clip.right) {
        rect.right = clip.right;
        if (rect.right <= rect.left)
            return false;
    }
    return true;
}

// Clips the destination as ClipRectangle and moves each matching source edge
// by the same amount. Both rectangles are assumed to have the same size.
bool ClipBlitRectangles(const CRect& clip, CRect& source, CRect& destination);

// Outcode clipping; intersections in single precision, truncated toward zero.
bool ClipLine(const CRect& clip, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2);
// The same in floats, with right - 1 and bottom - 1 as the far edges.
bool ClipLineF(const CFRect& clip, float& x1, float& y1, float& x2, float& y2);

// left <= x < right and top <= y < bottom.
bool IsPointInRectF(const CFRect& rect, float x, float y);
