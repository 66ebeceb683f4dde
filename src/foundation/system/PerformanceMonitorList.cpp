/*
 * Keeps the process-wide list of monitors in the order they registered, created on the first
 * request and deleted at exit. It stores borrowed pointers: monitors add themselves when
 * constructed and remove themselves when destroyed.
 */
#include "foundation/system/PerformanceMonitorList.h"

#include "foundation/system/PerformanceMonitor.h"
#include "foundation/text/String.h"

namespace {

CPerformanceMonitorList* g_pMonitorList = nullptr;
bool g_monitorListDestroyed = false;

// Its function-static instance is made on the first list request, inside the
// first monitor's constructor, so it outlives every global monitor.
struct MonitorListOwner {
    ~MonitorListOwner()
    {
        delete g_pMonitorList;
        g_pMonitorList = nullptr;
        g_monitorListDestroyed = true;
    }
};

} // namespace

CPerformanceMonitorList* GetPerformanceMonitorList()
{
    static MonitorListOwner owner;
    // The flag stops a request made after the deletion from creating a second list that nobody
    // would free; such a caller gets null.
    if (!g_pMonitorList && !g_monitorListDestroyed)
        g_pMonitorList = new CPerformanceMonitorList;
    return g_pMonitorList;
}

CPerformanceMonitorList::~CPerformanceMonitorList() = default;

const char* CPerformanceMonitorList::GetItemName(uint32_t index) const
{
    return index < m_Monitors.GetCount() ? m_Monitors[index]->GetName() : nullptr;
}

CJString& CPerformanceMonitorList::GetItemNameString(CJString& out, uint32_t index) const
{
    out = GetItemName(index);
    return out;
}

void CPerformanceMonitorList::Add(CPerformanceMonitor* monitor)
{
    m_Monitors.Add(monitor);
}

void CPerformanceMonitorList::Remove(CPerformanceMonitor* monitor)
{
    for (uint32_t i = 0; i < m_Monitors.GetCount(); ++i) {
        if (m_Monitors[i] == monitor) {
            m_Monitors.RemoveAt(i);
            // Leaves at once, as the removal changes the array being walked. A monitor that is not
            // listed changes nothing.
            return;
        }
    }
}
