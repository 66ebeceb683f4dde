// Per-item usage record of the object-file libraries and sound lists: when
// an item was last used and how often it was used, loaded and unloaded, so
// that unused items can be found and let go.
#pragma once

#include <cstdint>

struct CItemUsageStats {
    uint32_t m_LastUse; // tick of the last use
    uint32_t m_UsesSinceLoad;
    uint32_t m_TotalUses;
    uint32_t m_LoadCount;
    uint32_t m_UnloadCount;
    uint32_t m_OwnerValue; // kept by the owning list
    uint8_t m_Marks[3]; // owner's marks, cleared on unload

    void Reset();
    void MarkUsed();
    void MarkLoaded();
    void MarkUnloaded();
};
