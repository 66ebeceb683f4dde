/*
 * Widens the platform's 32-bit tick to 64 bits by remembering the last value returned.
 */
#include "foundation/system/MillisecondClock.h"

#include "foundation/system/CallAtStartup.h"
#include "platform/Clock.h"

namespace {

constexpr uint64_t kTickWrap = uint64_t { 1 } << 32;

CMillisecondClock g_clock;

// The timer period holds from module initialisation until exit.
CCallAtStartup g_beginTimerPeriod(BeginTimerPeriod);
CCallAtExit g_endTimerPeriod(EndTimerPeriod);

} // namespace

uint64_t CMillisecondClock::Read()
{
    uint64_t value = platform::GetTickCount32() + m_Offset;
    if (value < m_LastValue) {
        // After 0xFFFFFFF0, a tick of 0x10 gives 0x100000010. One call adds one wrap at most, so
        // reads must not lie a whole wrap apart.
        m_Offset += kTickWrap;
        value += kTickWrap;
    }
    m_LastValue = value;
    return value;
}

uint64_t GetMillisecondClock()
{
    return g_clock.Read();
}

uint64_t GetMillisecondClockFrequency()
{
    return 1000;
}

void BeginTimerPeriod()
{
}

void EndTimerPeriod()
{
}
