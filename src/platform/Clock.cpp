/*
 * Serves a 32-bit millisecond tick through a replaceable function pointer, which starts as the
 * monotonic clock.
 */
#include "platform/Clock.h"

#include <ctime>

namespace platform {

namespace {

uint32_t MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    // Keeps the low 32 bits, so 4294967296 ms reads as 0.
    return static_cast<uint32_t>(ms);
}

TickSource g_source = MonotonicMilliseconds;

}  // namespace

uint32_t GetTickCount32() { return g_source(); }

void SetTickSource(TickSource source) { g_source = source ? source : MonotonicMilliseconds; }

}  // namespace platform
