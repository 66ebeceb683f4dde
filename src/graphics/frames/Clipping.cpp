#include "graphics/frames/Clipping.h"

#include <cmath>

bool ClipBlitRectangles(const CRect& clip, CRect& source, CRect& destination)
{
    // Edge moves are added in wrapping arithmetic: extreme coordinates must
    // not overflow a signed sum.
    auto move = [](int32_t& edge, int32_t from, int32_t to) {
        edge = int32_t(uint32_t(edge) + (uint32_t(to) - uint32_t(from)));
    };
    if (destination.top < clip.top) {
        move(source.top, destination.top, clip.top);
        destination.top = clip.top;
        if (destination.top >= destination.bottom)
            return false;
    }
    if (destination.bottom > clip.bottom) {
        move(source.bottom, destination.bottom, clip.bottom);
        destination.bottom = clip.bottom;
        if (destination.bottom <= destination.top)
            return false;
    }
    if (destination.left < clip.left) {
        move(source.left, destination.left, clip.left);
        destination.left = clip.left;
        if (destination.left >= destination.right)
            return false;
    }
    if (destination.right > clip.right) {
        move(source.right, destination.right, clip.right);
        destination.right = clip.right;
        if (destination.right <= destination.left)
            return false;
    }
    return true;
}

namespace {

enum : uint32_t { kAbove = 1, kRight = 2, kBelow = 4, kLeft = 8 };

template <class Rect, class T> bool IsInside(const Rect& clip, T x, T y)
{
    return clip.left <= x && x < clip.right && clip.top <= y && y < clip.bottom;
}

template <class Rect, class T> uint32_t OutCode(const Rect& clip, T x, T y)
{
    uint32_t code = 0;
    if (y < clip.top)
        code |= kAbove;
    if (x >= clip.right)
        code |= kRight;
    if (y >= clip.bottom)
        code |= kBelow;
    if (x < clip.left)
        code |= kLeft;
    return code;
}

// Truncation toward zero without the undefined conversion of values beyond
// the integer range (a nearly flat slope can throw an intersection far out);
// such a point then fails the final inside test.
int32_t TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483520.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return int32_t(value);
}

int32_t Truncate(const CRect&, float value)
{
    return TruncateToInt(value);
}

float Truncate(const CFRect&, float value)
{
    return value;
}

// Moves (x, y) along the line through the other end point onto the edges the
// code names, tried in the order above, right, below, left; the left edge is
// taken without a test.
template <class Rect, class T> void IntersectLineWithEdge(const Rect& clip, uint32_t code, T& x, T& y, T xOther, T yOther)
{
    const float m = float(double(y) - double(yOther)) / float(double(x) - double(xOther));
    const float c = float(y) - float(x) * m;
    const T lastX = T(clip.right) - T(1);
    const T lastY = T(clip.bottom) - T(1);
    if (code & kAbove) {
        y = clip.top;
        x = Truncate(clip, (float(clip.top) - c) / m);
        if (IsInside(clip, x, y))
            return;
    }
    if (code & kRight) {
        x = lastX;
        y = Truncate(clip, float(x) * m + c);
        if (IsInside(clip, x, y))
            return;
    }
    if (code & kBelow) {
        y = lastY;
        x = Truncate(clip, (float(y) - c) / m);
        if (IsInside(clip, x, y))
            return;
    }
    if (code & kLeft) {
        x = clip.left;
        y = Truncate(clip, float(clip.left) * m + c);
    }
}

template <class Rect, class T> bool ClipLineImpl(const Rect& clip, T& x1, T& y1, T& x2, T& y2)
{
    if (IsInside(clip, x1, y1) && IsInside(clip, x2, y2))
        return true;
    const uint32_t code1 = OutCode(clip, x1, y1);
    const uint32_t code2 = OutCode(clip, x2, y2);
    if (code1 & code2)
        return false;

    const T lastX = T(clip.right) - T(1);
    const T lastY = T(clip.bottom) - T(1);
    T nx1 = x1, ny1 = y1, nx2 = x2, ny2 = y2;
    auto move = [&](uint32_t code, T& x, T& y, T xOther, T yOther) {
        if (code == 0)
            return;
        if (x1 == x2)
            y = (code & kAbove) ? T(clip.top) : lastY;
        else if (y1 == y2)
            x = (code & kLeft) ? T(clip.left) : lastX;
        else
            IntersectLineWithEdge(clip, code, x, y, xOther, yOther);
    };
    // Each end moves along the line through the other end as it was given.
    move(code1, nx1, ny1, x2, y2);
    move(code2, nx2, ny2, x1, y1);
    if (!IsInside(clip, nx1, ny1) || !IsInside(clip, nx2, ny2))
        return false;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

} // namespace

bool ClipLine(const CRect& clip, int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2)
{
    return ClipLineImpl(clip, x1, y1, x2, y2);
}

bool ClipLineF(const CFRect& clip, float& x1, float& y1, float& x2, float& y2)
{
    return ClipLineImpl(clip, x1, y1, x2, y2);
}

bool IsPointInRectF(const CFRect& rect, float x, float y)
{
    return IsInside(rect, x, y);
}
