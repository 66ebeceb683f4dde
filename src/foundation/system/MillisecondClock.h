// The engine's 64-bit millisecond clock, read by the main loop and the
// performance monitors. It is built on the platform's 32-bit tick, never
// goes backwards and keeps counting past the tick's 49.7-day wrap.
#pragma once

#include <cstdint>

// One clock state: the last value returned and the offset added to the
// 32-bit tick. The process-wide clock is one of these; tests build their own
// to start from a known state.
class CMillisecondClock {
public:
    // The tick plus the offset; when that falls below the last value the
    // tick has wrapped, and 2^32 joins the offset from then on.
    uint64_t Read();

private:
    uint64_t m_LastValue = 0;
    uint64_t m_Offset = 0;
};

// The process-wide clock. Not locked: it is read from the main thread only.
uint64_t GetMillisecondClock();

// Ticks per second of GetMillisecondClock.
uint64_t GetMillisecondClockFrequency();

// Raise and restore the system timer resolution to 1 ms. The platform tick
// already has millisecond resolution, so both do nothing; they are kept so
// that the start-up and exit holders pair them for the whole run.
void BeginTimerPeriod();
void EndTimerPeriod();
