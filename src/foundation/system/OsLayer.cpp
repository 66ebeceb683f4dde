#include "foundation/system/OsLayer.h"

#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/IntegerMath.h"

void OutputDebugText(const char* text)
{
    platform::OutputDebugText(text);
}

int MulDivShifted(int value, int divisor, int shift)
{
    // A shift of 31 gives the factor 0x80000000, which is negative in 32 bits.
    int32_t factor = static_cast<int32_t>(1u << (shift & 31));
    return platform::MulDiv(value, factor, divisor);
}

uint32_t GetTickCount24()
{
    return platform::GetTickCount32() & 0xFFFFFFu;
}
