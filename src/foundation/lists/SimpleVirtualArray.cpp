/*
 * Routes each lookup by the sorted flag; the C-string form is timed and builds a string only for
 * the linear path.
 */
#include "foundation/lists/SimpleVirtualArray.h"

#include "foundation/lists/VirtualArrayInternal.h"
#include "foundation/text/String.h"

int32_t CSimpleVirtualArray::Find(const CJString& name, int32_t hint) const
{
    return m_bSorted ? FindSortedOrByFileName(name, hint) : FindLinear(name, hint);
}

int32_t CSimpleVirtualArray::Find(const char* name, int32_t hint) const
{
    CPerformanceMonitorScope scope(g_virtualArrayFindMonitor);
    return m_bSorted ? FindSortedOrByFileNameChars(name, hint) : FindLinear(CJString(name), hint);
}
