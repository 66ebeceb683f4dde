/*
 * Normalises, subtracts and rotates 2D float vectors.
 */
#include "foundation/math/Point.h"

#include "foundation/math/FastMath.h"

#include <cmath>

void CFPoint::Normalize()
{
    float length = std::sqrt(x * x + y * y);
    if (length == 0.0f) {
        return;
    }
    float inverse = 1.0f / length;
    x *= inverse;
    y *= inverse;
}

CFPoint& Vector2Difference(CFPoint& out, const CFPoint& a, const CFPoint& b)
{
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    return out;
}

void RotateVector(CFPoint& v, float angle)
{
    // The tables are read for -angle; the signs below undo that.
    float s;
    float c;
    FastSinCos(-angle, &s, &c);
    // Both old components are saved because the second formula needs x after v.x is overwritten.
    float x = v.x;
    float y = v.y;
    v.x = x * c + y * s;
    // For a quarter turn s is -1, taking (1, 0) to (0, 1).
    v.y = y * c - x * s;
}
