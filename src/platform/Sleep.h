// The sleep of the message pump and the main loop. Tests replace it to record
// what was asked for without waiting.
#pragma once

#include <cstdint>

namespace platform {

using SleepFunction = void (*)(uint32_t milliseconds);

void SleepMilliseconds(uint32_t milliseconds);

// Null restores the real sleep.
void SetSleepFunction(SleepFunction sleep);

}  // namespace platform
