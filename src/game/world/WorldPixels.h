// The pixel a world position falls on. Positions are floats and pixels 32-bit
// integers, and converting a float beyond that range (or not a number) is
// undefined; a sprite flung far off by bad data must still draw nothing
// rather than misbehave. Positions are held to +-2^30 first, far beyond any
// view, and not a number counts as 0.
#pragma once

#include <cmath>
#include <cstdint>

namespace world_pixels {

constexpr float kFarthest = 1073741824.0f; // 2^30

inline float Held(float value)
{
    if (std::isnan(value))
        return 0.0f;
    return value < -kFarthest ? -kFarthest : value > kFarthest ? kFarthest : value;
}

} // namespace world_pixels

// Toward zero, as the playfield places what it forwards.
inline int32_t TruncatedPixel(float value)
{
    return int32_t(world_pixels::Held(value));
}

// Nearest, halves to even, as sprites round their positions.
inline int32_t NearestPixel(float value)
{
    return int32_t(std::nearbyint(world_pixels::Held(value)));
}
