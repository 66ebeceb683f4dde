#include "foundation/SimpleVirtualArray.h"

#include "foundation/String.h"
#include "foundation/VirtualArrayInternal.h"

int32_t CSimpleVirtualArray::Find(const CJString& name, int32_t hint) const
{
    return m_bSorted ? FindSortedOrByFileName(name, hint) : FindLinear(name, hint);
}

int32_t CSimpleVirtualArray::Find(const char* name, int32_t hint) const
{
    CPerformanceMonitorScope scope(g_virtualArrayFindMonitor);
    return m_bSorted ? FindSortedOrByFileNameChars(name, hint) : FindLinear(CJString(name), hint);
}
