// Performance monitors: named global timers bracketing costly work (file
// opening, lookups, blits, the main loop's update and draw). Timing nests: a
// monitor records its inclusive time, its exclusive time (not spent inside
// monitors started within it) and its calls per main-loop pass, and at the end
// of each pass rolls them into 90-pass histories with running sums.
//
// Everything depends on one process-wide switch that starts off and changes
// only when a pending request is applied at the end of a pass. While it is
// off, Start and Stop are one test of a global flag, so monitors stay in
// release code at no cost.
//
// Main thread only: the chain of running monitors is one global.
#pragma once

#include <cstdint>

// Whether monitors record. Changed only by RollAllPerformanceMonitors (which
// applies RequestPerformanceMonitoring); read inline by every Start and Stop.
extern bool g_performanceMonitoringOn;

inline bool IsPerformanceMonitoringOn()
{
    return g_performanceMonitoringOn;
}

class CPerformanceMonitor {
public:
    static constexpr uint32_t kHistoryLength = 90;

    // Registers the monitor at the end of the process-wide list. The flag and
    // the limit are kept for displays only; a limit of 0 means 1000.
    CPerformanceMonitor(const char* name, uint32_t flag = 0, float limit = 0.0f);
    // Monitors normally live until exit; one that goes earlier leaves the list.
    ~CPerformanceMonitor();

    CPerformanceMonitor(const CPerformanceMonitor&) = delete;
    CPerformanceMonitor& operator=(const CPerformanceMonitor&) = delete;

    // Every Start is paired with one Stop.
    void Start()
    {
        if (g_performanceMonitoringOn)
            StartRecording();
    }
    void Stop()
    {
        if (g_performanceMonitoringOn)
            StopRecording();
    }

    // Moves this pass's times and calls into the histories and clears them.
    void Roll();
    // Forgets the histories (fill count, index and sums).
    void ClearHistory();

    // Selecting a monitor limits recording to what runs inside it; the
    // request takes effect at the end of the pass.
    void SetRequestedSelection(bool selected) { m_RequestedSelection = selected ? 1 : 0; }
    bool IsSelected() const { return m_Selection != 0; }

    const char* GetName() const { return m_pName; }
    uint32_t GetFlag() const { return m_Flag; }
    float GetLimit() const { return m_Limit; }

    // This pass so far.
    uint32_t GetInclusiveTime() const { return m_InclusiveTime; }
    uint32_t GetExclusiveTime() const { return m_ExclusiveTime; }
    uint32_t GetCalls() const { return m_Calls; }
    uint32_t GetDepth() const { return m_Depth; }

    // Histories: GetHistoryFill valid entries, the oldest overwritten first.
    uint32_t GetHistoryFill() const { return m_HistoryFill; }
    uint32_t GetHistoryIndex() const { return m_HistoryIndex; }
    uint64_t GetExclusiveHistory(uint32_t entry) const { return m_ExclusiveHistory[entry]; }
    uint64_t GetInclusiveHistory(uint32_t entry) const { return m_InclusiveHistory[entry]; }
    uint64_t GetCallHistory(uint32_t entry) const { return m_CallHistory[entry]; }
    uint64_t GetExclusiveSum() const { return m_ExclusiveSum; }
    uint64_t GetInclusiveSum() const { return m_InclusiveSum; }
    uint64_t GetCallSum() const { return m_CallSum; }

private:
    friend void RollAllPerformanceMonitors();

    void StartRecording();
    void StopRecording();

    const char* m_pName;
    uint32_t m_Flag;
    uint64_t m_Start = 0; // clock at the outermost start, 0 when idle
    uint32_t m_InclusiveTime = 0;
    uint64_t m_ExclusiveStart = 0; // 0 while a nested monitor runs
    uint32_t m_ExclusiveTime = 0;
    uint32_t m_Calls = 0;
    uint32_t m_Depth = 0;
    CPerformanceMonitor* m_pParent = nullptr;
    uint32_t m_HistoryFill = 0;
    uint32_t m_HistoryIndex = 0;
    uint64_t m_ExclusiveHistory[kHistoryLength] = {};
    uint64_t m_ExclusiveSum = 0;
    uint64_t m_InclusiveHistory[kHistoryLength] = {};
    uint64_t m_InclusiveSum = 0;
    uint64_t m_CallHistory[kHistoryLength] = {};
    uint64_t m_CallSum = 0;
    float m_Limit;
    uint8_t m_RequestedSelection = 0;
    uint8_t m_Selection = 0;
};

// Times the enclosing scope.
class CPerformanceMonitorScope {
public:
    explicit CPerformanceMonitorScope(CPerformanceMonitor& monitor)
        : m_Monitor(monitor)
    {
        m_Monitor.Start();
    }
    ~CPerformanceMonitorScope() { m_Monitor.Stop(); }

    CPerformanceMonitorScope(const CPerformanceMonitorScope&) = delete;
    CPerformanceMonitorScope& operator=(const CPerformanceMonitorScope&) = delete;

private:
    CPerformanceMonitor& m_Monitor;
};

// The main loop brackets each pass with these: "Everything" always records
// while the switch is on, whatever is selected, and the stop rolls every
// monitor.
void StartEverythingMonitor();
void StopEverythingMonitorAndRoll();

// End of a pass: rolls every monitor while the switch is on, applies the
// requested selections and a pending switch request.
void RollAllPerformanceMonitors();
// Rolls every monitor once and forgets all histories.
void ResetAllPerformanceMonitors();

// Asks for the switch to be turned on or off at the end of the current pass.
// Nothing in the game issues one; profiling tools and tests do.
void RequestPerformanceMonitoring(bool on);

// Recording happens only while the counter is non-zero: it is 0 while a
// monitor is selected and counts the selected monitors running.
int32_t GetPerformanceMonitorSelectionCounter();
// The innermost monitor timing now, null when none.
CPerformanceMonitor* GetRunningPerformanceMonitor();
