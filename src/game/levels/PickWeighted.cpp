#include "game/levels/PickWeighted.h"

#include "foundation/math/Random.h"

uint32_t PickWeighted(const uint32_t* weights, uint32_t total, uint32_t count)
{
    uint32_t remainder = GameRandom.GetInt(total);
    if (count == 0 || !weights)
        return 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Unsigned subtraction wraps; the sign bit is what "below zero"
        // means for the 32-bit value.
        remainder -= weights[i];
        if (int32_t(remainder) < 0)
            return i;
    }
    return count;
}
