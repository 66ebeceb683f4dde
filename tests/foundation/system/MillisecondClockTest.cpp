/*
 * Checks a 64-bit millisecond clock built on a 32-bit tick that wraps. An injected tick source
 * returns g_tick, so a test can step over a wrap at will; the last test uses the real tick.
 */
#include "foundation/system/MillisecondClock.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uint32_t g_tick = 0;
uint32_t InjectedTick()
{
    return g_tick;
}

class MillisecondClock : public testing::Test {
protected:
    void SetUp() override { platform::SetTickSource(InjectedTick); }
    void TearDown() override { platform::SetTickSource(nullptr); }
};

// One full turn of the 32-bit tick, 2^32 ms.
constexpr uint64_t kWrap = uint64_t { 1 } << 32;

TEST_F(MillisecondClock, CarriesEveryWrapOfTheTick)
{
    struct Step {
        uint32_t tick;
        uint64_t expected;
    };
    // A tick smaller than the one before it counts as a wrap, an equal one does not: 0xFFFFFFF0 to
    // 0x10 adds the first turn, 0xFFFFFFFF to 0 the second.
    const Step steps[] = {
        { 0xFFFFFFF0u, 0xFFFFFFF0u },
        { 0xFFFFFFF0u, 0xFFFFFFF0u },
        { 0x10u, kWrap + 0x10u },
        { 0x20u, kWrap + 0x20u },
        { 0xFFFFFFFFu, kWrap + 0xFFFFFFFFu },
        { 0u, 2 * kWrap },
    };
    CMillisecondClock clock;
    for (const Step& step : steps) {
        g_tick = step.tick;
        EXPECT_EQ(clock.Read(), step.expected) << "tick " << step.tick;
    }
}

TEST_F(MillisecondClock, ProcessClockNeverDecreasesAcrossAWrap)
{
    const uint32_t ticks[] = { 0xFFFFFFF0u, 0xFFFFFFF8u, 0xFFFFFFF8u, 0x10u, 0x11u };
    g_tick = ticks[0];
    // The process clock keeps its state between tests, so only the difference from this first
    // reading can be checked.
    uint64_t first = GetMillisecondClock();
    uint64_t previous = first;
    for (uint32_t tick : ticks) {
        g_tick = tick;
        uint64_t now = GetMillisecondClock();
        EXPECT_GE(now, previous) << "tick " << tick;
        previous = now;
    }
    // Whatever state earlier reads left, the wrap adds exactly the 0x21 ms
    // that passed.
    EXPECT_EQ(previous - first, 0x21u);
}

TEST(MillisecondClockReal, MonotonicTickNeverGoesBackwards)
{
    uint64_t previous = GetMillisecondClock();
    for (int i = 0; i < 1000; ++i) {
        uint64_t now = GetMillisecondClock();
        // Equal readings are fine, since many fit into one millisecond.
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_EQ(GetMillisecondClockFrequency(), 1000u);
}

} // namespace
