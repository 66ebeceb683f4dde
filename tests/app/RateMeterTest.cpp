// CRateMeter: events per second over the last 30 intervals, 0 until 30 are
// held, each interval capped at one second.
#include "app/RateMeter.h"

#include <gtest/gtest.h>

namespace {

// Samples n intervals of ms each after a first stamp at start; the last rate.
float SampleIntervals(CRateMeter& meter, uint64_t& now, uint32_t n, uint64_t ms)
{
    float rate = 0.0f;
    for (uint32_t i = 0; i < n; ++i) {
        now += ms;
        rate = meter.SampleAt(now);
    }
    return rate;
}

TEST(RateMeter, ThirtyIntervalsGiveTheRateAndFewerGiveZero)
{
    CRateMeter meter;
    uint64_t now = 1000;
    // Without a stamp the first sample only stamps.
    EXPECT_EQ(meter.SampleAt(now), 0.0f);
    EXPECT_EQ(meter.GetIntervalCount(), 0u);
    EXPECT_EQ(SampleIntervals(meter, now, 29, 20), 0.0f);
    EXPECT_FLOAT_EQ(SampleIntervals(meter, now, 1, 20), 50.0f);
    EXPECT_EQ(meter.GetIntervalCount(), 30u);
    // The ring forgets the oldest: thirty of 10 ms later, 100 a second.
    EXPECT_FLOAT_EQ(SampleIntervals(meter, now, 30, 10), 100.0f);

    meter.Reset();
    EXPECT_EQ(meter.SampleAt(now), 0.0f);
    EXPECT_EQ(SampleIntervals(meter, now, 29, 20), 0.0f);
}

TEST(RateMeter, IntervalsAreCappedAtOneSecondAndAClockGoingBackIsCapped)
{
    CRateMeter meter;
    uint64_t now = 1000;
    meter.MarkAt(now);
    SampleIntervals(meter, now, 29, 20);
    // 5 s counts as 1 s: 30 / (29 x 20 ms + 1000 ms).
    EXPECT_FLOAT_EQ(SampleIntervals(meter, now, 1, 5000), 30000.0f / 1580.0f);

    CRateMeter back;
    back.MarkAt(5000);
    uint64_t t = 5000;
    SampleIntervals(back, t, 29, 20);
    EXPECT_FLOAT_EQ(back.SampleAt(4000), 30000.0f / (29 * 20 + 1000));
}

TEST(RateMeter, MarkStartsTheIntervalThatTheSampleCloses)
{
    CRateMeter meter;
    uint64_t now = 100;
    for (uint32_t i = 0; i < 30; ++i) {
        meter.MarkAt(now);
        now += 25;
        meter.SampleAt(now);
        now += 100; // not measured: the next mark restarts the interval
    }
    EXPECT_FLOAT_EQ(meter.GetLastRate(), 40.0f);
}

} // namespace
