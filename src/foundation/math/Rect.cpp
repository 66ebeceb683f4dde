#include "foundation/math/Rect.h"

#include <algorithm>

bool CRect::Intersect(const CRect& a, const CRect& b)
{
    CRect overlap;
    overlap.left = std::max(a.left, b.left);
    overlap.top = std::max(a.top, b.top);
    overlap.right = std::min(a.right, b.right);
    overlap.bottom = std::min(a.bottom, b.bottom);
    *this = overlap;
    return !overlap.IsEmpty();
}

CRect MakeRectFromSize(const CPoint& size)
{
    return CRect{0, 0, size.x, size.y};
}
