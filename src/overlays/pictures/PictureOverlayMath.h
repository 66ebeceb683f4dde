// Small helpers the picture overlays share: positions read from a file may
// be any 32-bit number, so moves wrap instead of overflowing, as the proxy
// frames' own coordinate moves do.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"

inline int32_t WrappingAdd(int32_t value, int32_t delta)
{
    return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
}

inline void MovePoint(CPoint& point, int32_t dx, int32_t dy)
{
    point.x = WrappingAdd(point.x, dx);
    point.y = WrappingAdd(point.y, dy);
}

// A 64-bit coordinate brought into the 32-bit range.
inline int32_t ClampToInt32(int64_t value)
{
    return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}
