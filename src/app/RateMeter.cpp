/*
 * Measures rates from a ring of time intervals with a running sum, and keeps the meters shared by
 * the process. A mark sets the start of an interval and a sample closes it, so time between a
 * sample and the next mark is not counted.
 */
#include "app/RateMeter.h"

#include <cstring>

#include "foundation/system/MillisecondClock.h"

void CRateMeter::Reset()
{
    std::memset(m_Intervals, 0, sizeof(m_Intervals));
    m_Sum = 0;
    m_LastStamp = 0;
    m_Position = 0;
    m_Count = 0;
    m_Cap = uint32_t(GetMillisecondClockFrequency());
    m_LastRate = 0.0f;
}

void CRateMeter::Mark() { MarkAt(GetMillisecondClock()); }

float CRateMeter::Sample() { return SampleAt(GetMillisecondClock()); }

float CRateMeter::SampleAt(uint64_t now)
{
    float rate = 0.0f;
    // A first sample without a mark has no start, so it only stamps the time.
    if (m_LastStamp != 0) {
        if (m_Count < kIntervalCount)
            ++m_Count;
        // A clock that went back gives a huge unsigned interval; the cap
        // keeps it to one second.
        uint64_t interval = now - m_LastStamp;
        if (interval > m_Cap)
            interval = m_Cap;
        // Swaps the oldest interval for the new one: with a sum of 600, an old 20 and a new 10 it
        // becomes 590. Unsigned wrap-around in the difference cancels out in the addition.
        m_Sum += interval - m_Intervals[m_Position];
        m_Intervals[m_Position] = interval;
        m_Position = (m_Position + 1) % kIntervalCount;
        // With 1000 ticks a second and 30 intervals of 20, this gives 1000 * 30 / 600 = 50.
        if (m_Sum != 0 && m_Count == kIntervalCount)
            rate = float(uint64_t(m_Cap) * m_Count) / float(m_Sum);
    }
    m_LastStamp = now;
    m_LastRate = rate;
    return rate;
}

namespace {
CRateMeter g_RateMeters[4];

// The frame numbers at which U, P and D were last marked; none after a reset.
constexpr uint64_t kNotMarked = UINT64_MAX;
// Wider than the 32-bit frame numbers, so kNotMarked can never equal a real one.
uint64_t g_UpdateMarkedAt = kNotMarked;
uint64_t g_UpdateAndDrawMarkedAt = kNotMarked;
uint64_t g_DrawMarkedAt = kNotMarked;
}

void MarkUpdateRateMeters(uint32_t frameNumber, uint64_t now)
{
    if (g_UpdateMarkedAt != frameNumber) {
        g_UpdateMarkedAt = frameNumber;
        GetRateMeter(ERateMeter::Update).MarkAt(now);
    }
    if (g_UpdateAndDrawMarkedAt != frameNumber) {
        g_UpdateAndDrawMarkedAt = frameNumber;
        GetRateMeter(ERateMeter::UpdateAndDraw).MarkAt(now);
    }
}

void MarkDrawRateMeter(uint32_t frameNumber, uint64_t now)
{
    if (g_DrawMarkedAt != frameNumber) {
        g_DrawMarkedAt = frameNumber;
        GetRateMeter(ERateMeter::Draw).MarkAt(now);
    }
}

CRateMeter& GetRateMeter(ERateMeter which) { return g_RateMeters[uint32_t(which) & 3]; }

void ResetRateMeters()
{
    for (CRateMeter& meter : g_RateMeters)
        meter.Reset();
    // Without this, a mark at the same frame number after a reset would be skipped.
    g_UpdateMarkedAt = kNotMarked;
    g_UpdateAndDrawMarkedAt = kNotMarked;
    g_DrawMarkedAt = kNotMarked;
}
