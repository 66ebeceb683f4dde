// The integer rectangle: right and bottom are exclusive, so the width is
// right - left and a rectangle with left >= right or top >= bottom is empty.
#pragma once

#include "foundation/math/Point.h"

#include <cstdint>

struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    void Set(int32_t newLeft, int32_t newTop, int32_t newRight, int32_t newBottom)
    {
        left = newLeft;
        top = newTop;
        right = newRight;
        bottom = newBottom;
    }

    // Differences wrap rather than overflow for extreme coordinates.
    int32_t GetWidth() const { return static_cast<int32_t>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left)); }
    int32_t GetHeight() const { return static_cast<int32_t>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top)); }
    bool IsEmpty() const { return left >= right || top >= bottom; }

    // This becomes the overlap of a and b (either may be this rectangle).
    // The fields are written even when the overlap is empty; returns whether
    // it is not. Inline: every clipped fill and blit takes one or more.
    bool Intersect(const CRect& a, const CRect& b)
    {
        CRect overlap;
        overlap.left = a.left > b.left ? a.left : b.left;
        overlap.top = a.top > b.top ? a.top : b.top;
        overlap.right = a.right < b.right ? a.right : b.right;
        overlap.bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
        *this = overlap;
        return !overlap.IsEmpty();
    }
};

// Whether the point lies inside (right and bottom excluded).
inline bool Contains(const CRect& rect, const CPoint& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// {0, 0, width, height}. Returned by value so that two results can meet in
// one expression.
CRect MakeRectFromSize(const CPoint& size);
