// The millisecond tick the engine's clocks are built on: monotonic, 32 bits,
// wrapping about every 49.7 days like the system tick it stands in for.
// Tests inject their own source to replay wraps and exact intervals.
#pragma once

#include <cstdint>

namespace platform {

using TickSource = uint32_t (*)();

// Milliseconds from an arbitrary start, truncated to 32 bits.
uint32_t GetTickCount32();

// Replaces the tick source; null restores the monotonic clock.
void SetTickSource(TickSource source);

}  // namespace platform
