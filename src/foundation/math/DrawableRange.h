// The drawable range. Positions and sizes in layout and overlay files may be
// any number, but drawing adds a picture's extent to a position in 32 bits,
// and a float position becomes a pixel through a conversion that is
// undefined beyond the integer range. Whatever is drawn is kept within a
// range no frame comes near (a frame is at most 65535 pixels a side), so
// those sums and conversions cannot overflow: a position beyond it draws
// nothing, an edge beyond it is held at its end.
#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/math/Point.h"

constexpr int64_t kFarthestDrawable = int64_t(1) << 30;
// No frame is larger: a width or height beyond it cannot be drawn whole.
constexpr int32_t kLargestDrawableSide = 0xFFFF;

inline bool IsDrawableCoordinate(int64_t value)
{
    return value >= -kFarthestDrawable && value <= kFarthestDrawable;
}

inline bool IsDrawablePoint(const CPoint& point)
{
    return IsDrawableCoordinate(point.x) && IsDrawableCoordinate(point.y);
}

inline int32_t ClampToDrawable(int64_t value)
{
    return int32_t(value < -kFarthestDrawable ? -kFarthestDrawable
            : value > kFarthestDrawable       ? kFarthestDrawable
                                              : value);
}

// A width or height held to 0..kLargestDrawableSide.
inline int32_t ClampSideToDrawable(int64_t side)
{
    return int32_t(side < 0 ? 0 : side > kLargestDrawableSide ? kLargestDrawableSide : side);
}

// A float position inside the range; not a number and the infinities are
// outside it.
inline bool IsDrawablePosition(double value)
{
    return value >= -double(kFarthestDrawable) && value <= double(kFarthestDrawable);
}

// value held to the range, 0 when not a number: rounded any way, it then
// converts to 32 bits.
inline double HeldToDrawable(double value)
{
    if (std::isnan(value))
        return 0.0;
    const double farthest = double(kFarthestDrawable);
    return value < -farthest ? -farthest : value > farthest ? farthest : value;
}

// The pixel a float position lands on as the blits place it (nearest,
// halves to even), held to the range.
inline int32_t NearestDrawablePixel(double value)
{
    return int32_t(std::nearbyint(HeldToDrawable(value)));
}
