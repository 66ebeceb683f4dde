/*
 * Turns a size into a rectangle anchored at the origin.
 */
#include "foundation/math/Rect.h"

CRect MakeRectFromSize(const CPoint& size)
{
    return CRect{0, 0, size.x, size.y};
}
