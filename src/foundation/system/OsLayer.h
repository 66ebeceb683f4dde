// Small services between the engine and the system: the developer trace
// line and the integer and tick helpers the timing code uses.
#pragma once

#include <cstdint>

// One text to the developer's debug output, exactly as given.
void OutputDebugText(const char* text);

// value * 2^(shift & 31) / divisor with a 64-bit intermediate, rounded to the
// nearest integer (halves away from zero); -1 on overflow or a divisor of 0.
int MulDivShifted(int value, int divisor, int shift);

// The millisecond tick's low 24 bits (wraps every 16,777,216 ms).
uint32_t GetTickCount24();
