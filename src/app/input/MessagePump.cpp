/*
 * Runs one input pass: sleeps if the window is inactive, starts a new pass for the mouse record,
 * then polls the source until it is empty. Dispatching updates the window state, which the next
 * call reads to choose its sleep.
 */
#include "app/input/MessagePump.h"

#include "foundation/system/FrameworkServices.h"
#include "foundation/system/PerformanceMonitor.h"
#include "platform/Sleep.h"
#include "platform/input/InputSource.h"
#include "platform/input/WindowState.h"
#include "ui/input/MouseState.h"

namespace {

class BusyScope {
public:
    explicit BusyScope(bool& busy)
        : m_Busy(busy)
    {
        m_Busy = true;
    }
    // Clears the flag on every way out, the early return included; left set, it would turn away
    // all later calls.
    ~BusyScope() { m_Busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_Busy;
};

} // namespace

void CMessagePump::SetSleepFunction(SleepFunction sleep)
{
    m_Sleep = sleep;
}

void CMessagePump::PumpWindowsMessages()
{
    if (m_Busy)
        return;
    static CPerformanceMonitor monitor("ProcessSystemEvents");
    CPerformanceMonitorScope timing(monitor);
    BusyScope busy(m_Busy);

    if (!m_State.IsActiveNow()) {
        const SleepFunction sleep = m_Sleep ? m_Sleep : platform::SleepMilliseconds;
        if (m_KeepRunning && m_KeepRunning()) {
            sleep(kKeepRunningSleepMs);
        } else {
            sleep(kInactiveSleepMs);
            // Asks the window itself, so the flag is corrected even if no restore message arrives.
            m_State.m_Minimised = platform::IsSdlWindowMinimised(GetMainWindowHandle());
        }
    }
    // Comes before the source test, so a pass begins even without a source.
    GetMouseState()->BeginInputPass();
    if (!m_pSource)
        return;
    platform::InputMessage message;
    while (m_pSource->Poll(message))
        DispatchInputMessage(message, m_State);
}

CMessagePump& GetMessagePump()
{
    static CMessagePump pump;
    return pump;
}
