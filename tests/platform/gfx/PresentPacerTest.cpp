// When a present may show the window: at most once per refresh, with slack
// left to a renderer that waits for the refresh itself.
#include "platform/gfx/PresentPacer.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(PresentPacer, AFirstPresentNeverWaits)
{
    gfx::PresentPacer pacer;
    EXPECT_EQ(pacer.WaitBefore(12345, false), 0u);
    EXPECT_EQ(pacer.WaitBefore(12345, true), 0u);
}

// Each row: the display's rate, whether the present waits for the refresh
// itself, the time since the last present, and the wait.
TEST(PresentPacer, WaitsOutTheRestOfTheRefreshPeriod)
{
    struct Case {
        uint32_t hertz;
        bool presentWaits;
        uint32_t since;
        uint32_t wait;
    };
    const Case cases[] = {
        // 60 Hz (also the rate of a display that does not say: 0).
        { 60, false, 0, 17 },
        { 60, false, 5, 12 },
        { 60, false, 16, 1 },
        { 60, false, 17, 0 },
        { 0, false, 5, 12 },
        // With vsync the present itself waits for the refresh; the pacer
        // leaves it 4 ms, so the two never add up to a missed refresh.
        { 60, true, 0, 13 },
        { 60, true, 12, 1 },
        { 60, true, 13, 0 },
        // A faster display, a slower one.
        { 144, false, 0, 7 },
        { 144, false, 7, 0 },
        { 30, false, 10, 24 },
        // Vsync at a rate whose period is shorter than the slack.
        { 500, true, 0, 0 },
        // Long after the last present: no wait, no catching up.
        { 60, false, 1000, 0 },
    };
    for (const Case& c : cases) {
        gfx::PresentPacer pacer;
        pacer.SetRefreshRate(c.hertz);
        pacer.Presented(1000);
        EXPECT_EQ(pacer.WaitBefore(1000 + c.since, c.presentWaits), c.wait)
            << c.hertz << " Hz, vsync " << c.presentWaits << ", " << c.since << " ms after";
    }
}

TEST(PresentPacer, ThePeriodCountsFromTheLastPresentAcrossTheTicksWrap)
{
    gfx::PresentPacer pacer;
    pacer.SetRefreshRate(60);
    pacer.Presented(UINT32_MAX - 2);
    EXPECT_EQ(pacer.WaitBefore(2, false), 12u) << "5 ms have passed across the wrap";
    pacer.Presented(2);
    EXPECT_EQ(pacer.WaitBefore(19, false), 0u);
    pacer.Restart();
    EXPECT_EQ(pacer.WaitBefore(2, false), 0u) << "after a restart the next present is free";
}

} // namespace
