// RunFixedStepFrame: real time turned into fixed-length updates and one
// draw. Time beyond the maximum step is dropped, so a slow machine slows the
// game down instead of skipping frames.
#include "app/GameBase.h"

#include "app/GameBaseServices.h"
#include "foundation/system/MillisecondClock.h"
#include "foundation/system/PerformanceMonitor.h"

namespace {
uint32_t g_FixedStepPassCounter = 0;

CPerformanceMonitor& GetUpdateMonitor()
{
    static CPerformanceMonitor s_Monitor("Update", 0, 1.0f);
    return s_Monitor;
}

CPerformanceMonitor& GetDrawMonitor()
{
    static CPerformanceMonitor s_Monitor("Draw", 0, 1.0f);
    return s_Monitor;
}
}

uint32_t& GetFixedStepPassCounter() { return g_FixedStepPassCounter; }

void CGameBase::RunFixedStepFrame()
{
    CGameBaseServices& services = GetGameBaseServices();
    const double now = double(services.ReadClock());
    // A clock that went back counts no negative time.
    if (now < m_LastClock)
        m_LastClock = now;

    float t;
    if (m_bRealTime) {
        t = m_Carry + float((now - m_LastClock) / double(GetMillisecondClockFrequency()));
        if (t > m_MaximumStep)
            t = m_MaximumStep;
    } else {
        t = m_FixedStep;
    }
    if (services.IsProfilingOn())
        t = m_FixedStep;
    m_LastClock = now;

    if (t >= m_MinimumStep) {
        do {
            if (t > m_FixedStep) {
                Update(m_FixedStep);
                m_GameTime += m_FixedStep;
                t -= m_FixedStep;
            } else {
                CPerformanceMonitorScope timed(GetUpdateMonitor());
                Update(t);
                m_GameTime += t;
                t = 0.0f;
            }
        } while (m_DrawEvery == 1 && t >= m_MinimumStep);

        if (++g_FixedStepPassCounter >= m_DrawEvery) {
            g_FixedStepPassCounter = 0;
            CPerformanceMonitorScope timed(GetDrawMonitor());
            Draw();
        }
    }
    m_Carry = t;
}
