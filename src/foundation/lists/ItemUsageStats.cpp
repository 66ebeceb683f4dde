/*
 * Updates one item's counters in place: loading restarts the per-load use count, while the totals
 * run on until Reset zeroes everything.
 */
#include "foundation/lists/ItemUsageStats.h"

#include "platform/Clock.h"

void CItemUsageStats::Reset()
{
    *this = CItemUsageStats {};
}

void CItemUsageStats::MarkUsed()
{
    m_LastUse = platform::GetTickCount32();
    ++m_UsesSinceLoad;
    ++m_TotalUses;
}

void CItemUsageStats::MarkLoaded()
{
    ++m_LoadCount;
    m_UsesSinceLoad = 0;
}

void CItemUsageStats::MarkUnloaded()
{
    ++m_UnloadCount;
    m_Marks[0] = 0;
    m_Marks[1] = 0;
    m_Marks[2] = 0;
}
