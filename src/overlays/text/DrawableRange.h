// Positions and sizes in overlay files may be any 32-bit number, but the
// frames' drawing adds a picture's extent to a position in 32 bits. The text
// overlays keep what they draw within a range no frame comes near, so those
// sums cannot overflow: a box beyond it draws nothing, an edge beyond it is
// held at its end.
#pragma once

#include <cstdint>

constexpr int64_t kFarthestDrawable = int64_t(1) << 30;

inline bool IsDrawableCoordinate(int64_t value)
{
    return value >= -kFarthestDrawable && value <= kFarthestDrawable;
}

inline int32_t ClampToDrawable(int64_t value)
{
    return int32_t(value < -kFarthestDrawable ? -kFarthestDrawable
            : value > kFarthestDrawable       ? kFarthestDrawable
                                              : value);
}
