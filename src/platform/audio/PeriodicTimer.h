// Periodic timers for sound streaming: each runs its callback every period
// on a thread of its own. Callbacks of one timer never overlap, and once
// TimerKill returns none runs or will start. Never kill a timer from its
// own callback. Timers still running when the process exits are stopped at
// exit, before the objects built before the first timer are destroyed.
//
// In manual mode (tests) no thread is started; TickManualTimers runs every
// live timer's callback once on the caller's thread.
#pragma once

#include <cstdint>

namespace platform::audio {

using TimerCallback = void (*)(void* user);

// An id above 0, or 0 when the period is 0 or the callback null.
uint32_t TimerStart(uint32_t periodMs, TimerCallback callback, void* user);
// False for an unknown id.
bool TimerKill(uint32_t id);

void SetTimersManual(bool manual);
void TickManualTimers();

// While set, TimerStart refuses every timer (tests of the callers' fallback).
void SetTimerStartFailureForTesting(bool fail);

}  // namespace platform::audio
