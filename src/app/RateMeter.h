// CRateMeter: events per second over the last 30 intervals between a mark
// and the following sample. The framework keeps four of them (updates,
// draws, update plus draw, and actual drawn frames) for the performance line.
#pragma once

#include <cstdint>

class CRateMeter {
public:
    static constexpr uint32_t kIntervalCount = 30;

    CRateMeter() { Reset(); }

    // Everything 0; the interval cap becomes the clock frequency.
    void Reset();
    // Stamps now as the start of the next interval.
    void Mark();
    // Closes the interval since the stamp (capped) and stamps now; the rate
    // is 0 until 30 intervals are held.
    float Sample();
    // The same with the time given, for callers that have read the clock.
    void MarkAt(uint64_t now) { m_LastStamp = now; }
    float SampleAt(uint64_t now);

    float GetLastRate() const { return m_LastRate; }
    uint32_t GetIntervalCount() const { return m_Count; }

private:
    uint64_t m_Intervals[kIntervalCount];
    uint64_t m_Sum;
    uint64_t m_LastStamp; // 0: not marked yet
    uint32_t m_Position;
    uint32_t m_Count;
    uint32_t m_Cap;
    float m_LastRate;
};

// The four process-wide meters of the performance line.
enum class ERateMeter : uint32_t { Update = 0, Draw, UpdateAndDraw, Actual };
CRateMeter& GetRateMeter(ERateMeter which);
// Resets all four and forgets the frame numbers they were marked at.
void ResetRateMeters();
// Marks U and P, or D, unless already marked at this frame number.
void MarkUpdateRateMeters(uint32_t frameNumber, uint64_t now);
void MarkDrawRateMeter(uint32_t frameNumber, uint64_t now);
