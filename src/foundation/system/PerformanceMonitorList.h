// The process-wide list of performance monitors, in registration order, as a
// named-item array so that browsers can show the monitors by name.
#pragma once

#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/memory/ArrayPOD.h"

class CPerformanceMonitor;

class CPerformanceMonitorList : public CSimpleVirtualArray {
public:
    CPerformanceMonitorList() = default;
    ~CPerformanceMonitorList() override;

    // The monitor's name; null at or past the count.
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return m_Monitors.GetCount(); }

    void Add(CPerformanceMonitor* monitor);
    // Nothing when the monitor is not in the list.
    void Remove(CPerformanceMonitor* monitor);
    CPerformanceMonitor* GetAt(uint32_t index) const { return m_Monitors[index]; }

private:
    // Pooled pointers: a monitor that goes before exit must be able to leave.
    CArrayPOD<CPerformanceMonitor*> m_Monitors;
};

// Built by the first monitor, destroyed at exit; null after that.
CPerformanceMonitorList* GetPerformanceMonitorList();
