// Plain 2D value types: the integer point (also a width and height pair) and
// the float point or vector, with the vector helpers the engine shares.
#pragma once

#include <cstdint>

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct CFPoint {
    float x = 0.0f;
    float y = 0.0f;

    // Scales to unit length; a zero vector is left as it is.
    void Normalize();
};

// out = a - b; returns out.
CFPoint& Vector2Difference(CFPoint& out, const CFPoint& a, const CFPoint& b);

// Rotates v by angle radians (from +x toward +y) with the table sine and
// cosine, so the result carries their 1/4000-turn resolution.
void RotateVector(CFPoint& v, float angle);
