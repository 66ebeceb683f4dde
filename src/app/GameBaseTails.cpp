// The update and draw tails the game calls at the end of its own update and
// draw, and the rate meters they feed.
#include "app/GameBase.h"

#include "app/GameBaseServices.h"
#include "app/PerformanceLine.h"
#include "app/RateMeter.h"
#include "foundation/system/PerformanceMonitor.h"
#include "graphics/frames/screen/ScreenFrame.h"
#include "ui/windows/ScreenWindow.h"

namespace {
// U, sampled at the end of every update, shown by the next draw.
float g_LastUpdateRate = 0.0f;

// All four monitors are built together on the first call, whichever is asked for; a number outside
// 0 to 2 gives the flip monitor.
CPerformanceMonitor& GetMonitor(int which)
{
    static CPerformanceMonitor s_Update("CGameBase_Update");
    static CPerformanceMonitor s_WindowUpdate("JWindow_Update");
    static CPerformanceMonitor s_Draw("GameBase_Draw");
    static CPerformanceMonitor s_Flip("Flip");
    switch (which) {
    case 0: return s_Update;
    case 1: return s_WindowUpdate;
    case 2: return s_Draw;
    default: return s_Flip;
    }
}
}

void CGameBase::CountUpdateForRateMeters()
{
    MarkUpdateRateMeters(m_FrameNumber, GetGameBaseServices().ReadClock());
}

void CGameBase::CountDrawForRateMeter() { MarkDrawRateMeter(m_FrameNumber, GetGameBaseServices().ReadClock()); }

void CGameBase::Update(float seconds)
{
    CPerformanceMonitorScope timed(GetMonitor(0));
    CGameBaseServices& services = GetGameBaseServices();
    // Marked before the frame number goes up: if the game already marked this frame at the start
    // of its own update, the number still matches and the earlier stamp stands, so the game's work
    // is timed too.
    CountUpdateForRateMeters();
    ++m_FrameNumber;
    RunQueuedCommands();
    services.SoundNextFrame();
    services.MusicTick(seconds);
    if (services.IsDirect3DDeviceReady()) {
        CPerformanceMonitorScope fadeTimed(GetMonitor(1));
        services.UpdateFade(seconds);
    }
    if (m_pRootWindow && m_bUpdateRootWindow)
        m_pRootWindow->Update(seconds);
    g_LastUpdateRate = GetRateMeter(ERateMeter::Update).SampleAt(services.ReadClock());
}

bool CGameBase::Draw()
{
    CPerformanceMonitorScope timed(GetMonitor(2));
    CGameBaseServices& services = GetGameBaseServices();
    CountDrawForRateMeter();
    ++m_DrawCount;
    if (m_pDebugFont) {
        // One clock reading closes all three intervals at the same moment.
        const uint64_t now = services.ReadClock();
        const float p = GetRateMeter(ERateMeter::UpdateAndDraw).SampleAt(now);
        const float d = GetRateMeter(ERateMeter::Draw).SampleAt(now);
        const float a = GetRateMeter(ERateMeter::Actual).SampleAt(now);
        // The meters are sampled even while the line is hidden, so they are already filled when it
        // is switched on. The rate a stays 0 until its meter holds 30 intervals.
        if (m_bDisplayFps && a != 0.0f)
            DrawPerformanceLine(g_LastUpdateRate, d, p, a);
    }
    // DrawPerformanceLine moves this down by one, so it returns to the top for the next draw.
    m_DebugLine = 0;
    // While inactive nothing is presented, though the draw has been counted.
    if (!m_bActive)
        return false;
    CPerformanceMonitorScope flipTimed(GetMonitor(3));
    return services.PresentScreen();
}

void CGameBase::DrawPerformanceLine(float u, float d, float p, float a)
{
    ::DrawPerformanceLine(&GetScreenFrame(), m_pDebugFont, m_DebugLine, u, d, p, a);
    ++m_DebugLine;
}
