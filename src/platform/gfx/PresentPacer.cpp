/*
 * Turns the refresh rate into a period and tells the caller how much of it is left since the last
 * Presented call.
 */
#include "platform/gfx/PresentPacer.h"

#include <cmath>

namespace gfx {

void PresentPacer::SetRefreshRate(uint32_t hertz)
{
    m_PeriodMs = 1000.0f / float(hertz != 0 ? hertz : kDefaultRefreshRate);
}

uint32_t PresentPacer::WaitBefore(uint32_t now, bool presentWaits) const
{
    if (!m_HasPresented)
        return 0;
    float due = m_PeriodMs;
    if (presentWaits)
        due = due > float(kVsyncSlackMs) ? due - float(kVsyncSlackMs) : 0.0f;
    // Unsigned difference: right across the tick's wrap.
    const float elapsed = float(now - m_LastPresent);
    if (elapsed >= due)
        return 0;
    // Rounded up so as not to be early: at 60 Hz, 5 ms after a present, a waiting one gets
    // ceil(12.67 - 5) = 8.
    return uint32_t(std::ceil(due - elapsed));
}

void PresentPacer::Presented(uint32_t now)
{
    m_LastPresent = now;
    m_HasPresented = true;
}

} // namespace gfx
