// Integer helpers with the exact rounding the engine's layout and timing code
// was written against.
#pragma once

#include <cstdint>

namespace platform {

// a * b / c with a 64-bit intermediate, rounded to the nearest integer with
// halves away from zero. -1 when c is 0 or the result does not fit in 32 bits
// (so a genuine result of -1 cannot be told apart, as callers have always known).
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace platform
