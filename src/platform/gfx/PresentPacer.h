// How long a present waits so that the window is shown at most once per
// refresh of its display. A renderer with vsync waits for the display
// itself, and the pacer then leaves it a few milliseconds of slack so that
// the two never add up to a missed refresh; without vsync (or for a present
// that shows nothing new and so never reaches the display) the pacer alone
// keeps the rate. Times are ticks of the platform clock in milliseconds;
// nothing here reads a clock or sleeps, so the decision can be tested with
// exact times.
#pragma once

#include <cstdint>

namespace gfx {

class PresentPacer {
public:
    // The rate used when the display does not say (virtual displays report 0).
    static constexpr uint32_t kDefaultRefreshRate = 60;
    // What a waiting present is left of the refresh period.
    static constexpr uint32_t kVsyncSlackMs = 4;

    // The display's refresh rate in Hz; 0 means unknown (60 is used).
    void SetRefreshRate(uint32_t hertz);
    float GetPeriodMs() const { return m_PeriodMs; }

    // Milliseconds to wait before a present at now. presentWaits: the present
    // about to be made waits for the display's refresh itself (vsync on and
    // the frame really shown).
    uint32_t WaitBefore(uint32_t now, bool presentWaits) const;
    // The present (or the present that showed nothing new) ended at now.
    void Presented(uint32_t now);
    // Forgets the last present: the next one does not wait.
    void Restart() { m_HasPresented = false; }

private:
    float m_PeriodMs = 1000.0f / float(kDefaultRefreshRate);
    uint32_t m_LastPresent = 0;
    bool m_HasPresented = false;
};

} // namespace gfx
