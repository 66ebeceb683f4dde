/*
 * Times nested sections of code through a chain of running monitors, linked by m_pParent with
 * g_pRunningMonitor as its innermost end. Starting a monitor closes its parent's exclusive
 * segment, and stopping it opens a new one. RollAllPerformanceMonitors ends a pass: it moves the
 * totals into the histories, and only then applies selection and switch requests, so pairs within
 * a pass meet the same settings. g_selectionCounter is a second gate behind the switch, and
 * recording needs it non-zero.
 */
#include "foundation/system/PerformanceMonitor.h"

#include "foundation/system/MillisecondClock.h"
#include "foundation/system/PerformanceMonitorList.h"

bool g_performanceMonitoringOn = false;

namespace {

bool g_switchRequestPending = false;
bool g_requestedSwitchState = false;
// Starts at 1 because nothing is selected yet, which lets every monitor record.
int32_t g_selectionCounter = 1;
CPerformanceMonitor* g_pRunningMonitor = nullptr;
// Subtracted from every measured interval; re-measured to 0 whenever the
// switch turns on.
uint64_t g_overhead = 0;

} // namespace

// Declared before the other monitors of this file so that they head the list.
static CPerformanceMonitor g_everythingMonitor("Everything", 0, 1000.0f);
static CPerformanceMonitor g_nothingMonitor("Nothing", 0, 1000.0f);
// Registered for the profiling display; nothing starts it.
static CPerformanceMonitor g_drawPerformanceDataMonitor("DrawPerformanceData");

CPerformanceMonitor::CPerformanceMonitor(const char* name, uint32_t flag, float limit)
    : m_pName(name)
    , m_Flag(flag)
    , m_Limit(limit == 0.0f ? 1000.0f : limit)
{
    // The list is null once it has been destroyed at exit, hence the test here and in the
    // destructor.
    if (CPerformanceMonitorList* list = GetPerformanceMonitorList())
        list->Add(this);
    // Enters one pass of zeros, so a new monitor begins with a history fill of 1.
    Roll();
}

CPerformanceMonitor::~CPerformanceMonitor()
{
    // Without this the global would go on pointing at a destroyed monitor.
    if (g_pRunningMonitor == this)
        g_pRunningMonitor = m_pParent;
    if (CPerformanceMonitorList* list = GetPerformanceMonitorList())
        list->Remove(this);
}

// If A starts at 100, B runs inside it from 130 to 150 and A stops at 200, A gets 100 inclusive
// and 30 + 50 = 80 exclusive, and B gets 20 of both.
void CPerformanceMonitor::StartRecording()
{
    // Raised before the test, so a selected monitor's own start gets through.
    if (m_Selection)
        ++g_selectionCounter;
    if (g_selectionCounter == 0)
        return; // a monitor is selected and this start is not inside it
    // A monitor started again while it runs only grows deeper: neither its clock nor its call
    // count changes.
    if (m_Depth == 0) {
        uint64_t now = GetMillisecondClock();
        ++m_Calls;
        m_Start = now;
        m_ExclusiveStart = now;
        if (g_pRunningMonitor) {
            // The parent's exclusive segment ends where this one begins.
            g_pRunningMonitor->m_ExclusiveTime
                += static_cast<uint32_t>(now - g_pRunningMonitor->m_ExclusiveStart - g_overhead);
            g_pRunningMonitor->m_ExclusiveStart = 0;
        }
        m_pParent = g_pRunningMonitor;
        g_pRunningMonitor = this;
    }
    ++m_Depth;
}

void CPerformanceMonitor::StopRecording()
{
    // Tested before the counter is lowered below, so the stop of a selected monitor is still
    // recorded.
    if (g_selectionCounter != 0) {
        --m_Depth;
        if (m_Depth == 0) {
            uint64_t now = GetMillisecondClock();
            m_InclusiveTime += static_cast<uint32_t>(now - g_overhead - m_Start);
            m_Start = 0;
            m_ExclusiveTime += static_cast<uint32_t>(now - m_ExclusiveStart - g_overhead);
            m_ExclusiveStart = 0;
            g_pRunningMonitor = m_pParent;
            // The parent resumes at the same clock value, so no time is lost between the two
            // segments.
            if (m_pParent)
                m_pParent->m_ExclusiveStart = now;
        }
    }
    if (m_Selection)
        --g_selectionCounter;
}

void CPerformanceMonitor::Roll()
{
    // Until 90 entries are in, the slot holds nothing that the sums include. After that it holds
    // the oldest entry, which must leave the sums before it is overwritten.
    if (m_HistoryFill < kHistoryLength) {
        ++m_HistoryFill;
    } else {
        m_ExclusiveSum -= m_ExclusiveHistory[m_HistoryIndex];
        m_InclusiveSum -= m_InclusiveHistory[m_HistoryIndex];
        m_CallSum -= m_CallHistory[m_HistoryIndex];
    }
    m_ExclusiveHistory[m_HistoryIndex] = m_ExclusiveTime;
    m_InclusiveHistory[m_HistoryIndex] = m_InclusiveTime;
    m_CallHistory[m_HistoryIndex] = m_Calls;
    m_ExclusiveSum += m_ExclusiveTime;
    m_InclusiveSum += m_InclusiveTime;
    m_CallSum += m_Calls;
    if (++m_HistoryIndex == kHistoryLength)
        m_HistoryIndex = 0;

    // The depth is cleared too, so a roll belongs outside a running Start and Stop pair: a later
    // Stop would take the unsigned depth below 0.
    m_Depth = 0;
    m_Start = 0;
    m_ExclusiveStart = 0;
    m_InclusiveTime = 0;
    m_ExclusiveTime = 0;
    m_Calls = 0;
}

void CPerformanceMonitor::ClearHistory()
{
    // The arrays keep their old numbers, but with a fill of 0 Roll overwrites them without
    // subtracting them.
    m_HistoryFill = 0;
    m_HistoryIndex = 0;
    m_ExclusiveSum = 0;
    m_InclusiveSum = 0;
    m_CallSum = 0;
}

void StartEverythingMonitor()
{
    int32_t saved = g_selectionCounter;
    // With the counter at 0, while some monitor is selected, the start would return without
    // recording.
    g_selectionCounter = 1;
    g_everythingMonitor.Start();
    g_selectionCounter = saved;
}

void StopEverythingMonitorAndRoll()
{
    int32_t saved = g_selectionCounter;
    g_selectionCounter = 1;
    g_everythingMonitor.Stop();
    g_selectionCounter = saved;
    // Rolled after the stop, so the pass just ended is part of the history entry.
    RollAllPerformanceMonitors();
}

void RollAllPerformanceMonitors()
{
    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    bool selectionChanged = false;
    bool anySelected = false;
    if (g_performanceMonitoringOn && list) {
        for (uint32_t i = 0; i < list->GetCount(); ++i) {
            CPerformanceMonitor* monitor = list->GetAt(i);
            monitor->Roll();
            if (monitor->m_Selection != monitor->m_RequestedSelection) {
                monitor->m_Selection = monitor->m_RequestedSelection;
                selectionChanged = true;
            }
            if (monitor->m_Selection)
                anySelected = true;
        }
    }
    // At 0, recording waits for a selected monitor to start. While the switch is off no monitor is
    // examined and the counter becomes 1.
    g_selectionCounter = anySelected ? 0 : 1;

    if (g_switchRequestPending) {
        g_performanceMonitoringOn = g_requestedSwitchState;
        g_switchRequestPending = false;
        if (g_performanceMonitoringOn) {
            // A start/stop pair around nothing: what timing itself costs.
            g_overhead = 0;
            g_everythingMonitor.Start();
            g_nothingMonitor.Start();
            g_nothingMonitor.Stop();
            g_everythingMonitor.Stop();
            g_overhead = 0;
            g_nothingMonitor.Roll();
            g_nothingMonitor.ClearHistory();
        }
        // Also wipes what the trial pair left in "Everything".
        ResetAllPerformanceMonitors();
    } else if (selectionChanged) {
        ResetAllPerformanceMonitors();
    }
}

void ResetAllPerformanceMonitors()
{
    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    if (!list)
        return;
    for (uint32_t i = 0; i < list->GetCount(); ++i) {
        CPerformanceMonitor* monitor = list->GetAt(i);
        // Roll zeroes the current pass but adds a history entry, so ClearHistory has to come
        // second.
        monitor->Roll();
        monitor->ClearHistory();
    }
}

void RequestPerformanceMonitoring(bool on)
{
    // A second request in the same pass replaces the first.
    g_switchRequestPending = true;
    g_requestedSwitchState = on;
}

int32_t GetPerformanceMonitorSelectionCounter()
{
    return g_selectionCounter;
}

CPerformanceMonitor* GetRunningPerformanceMonitor()
{
    return g_pRunningMonitor;
}
