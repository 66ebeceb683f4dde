// Stream timers: periodic callbacks that never overlap and never run once
// the kill has returned; manual mode for deterministic tests.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/PeriodicTimer.h"

using namespace platform::audio;

namespace {

struct Probe {
    std::atomic<int> calls{0};
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
};

void Tick(void* user)
{
    auto* probe = static_cast<Probe*>(user);
    if (probe->inside.fetch_add(1) != 0)
        probe->overlapped = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    probe->calls.fetch_add(1);
    probe->inside.fetch_sub(1);
}

TEST(PeriodicTimer, RunsPeriodicallyWithoutOverlapAndNotAfterKill)
{
    Probe probe;
    const uint32_t id = TimerStart(1, Tick, &probe);  // shorter than the callback
    ASSERT_NE(id, 0u);
    for (int i = 0; i < 500 && probe.calls < 5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(TimerKill(id));
    const int after = probe.calls;
    EXPECT_EQ(probe.inside, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(probe.calls, after);
    EXPECT_GE(after, 5);
    EXPECT_FALSE(probe.overlapped);
    EXPECT_FALSE(TimerKill(id));
}

// The process ends cleanly (and with its own status) while a timer runs:
// nothing needs to kill it first.
TEST(PeriodicTimerDeathTest, ARunningTimerLetsTheProcessExit)
{
    EXPECT_EXIT(
        {
            static Probe probe;
            TimerStart(1, Tick, &probe);
            while (probe.calls < 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::exit(7);
        },
        testing::ExitedWithCode(7), "");
}

TEST(PeriodicTimer, RefusesNonsenseAndTicksByHandInManualMode)
{
    Probe probe;
    EXPECT_EQ(TimerStart(0, Tick, &probe), 0u);
    EXPECT_EQ(TimerStart(50, nullptr, &probe), 0u);
    SetTimersManual(true);
    const uint32_t id = TimerStart(50, Tick, &probe);
    ASSERT_NE(id, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(probe.calls, 0);
    TickManualTimers();
    TickManualTimers();
    EXPECT_EQ(probe.calls, 2);
    EXPECT_TRUE(TimerKill(id));
    TickManualTimers();
    EXPECT_EQ(probe.calls, 2);
    SetTimersManual(false);
}

}  // namespace
