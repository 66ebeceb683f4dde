// CSimpleVirtualArray: the base of every named-item list that keeps its items
// in memory. It chooses the lookup: linear for lists in insertion order,
// binary search for lists kept sorted (case-insensitively) by name.
#pragma once

#include "foundation/lists/VirtualArray.h"

class CSimpleVirtualArray : public CVirtualArray {
public:
    CSimpleVirtualArray() = default;

    int32_t Find(const CJString& name, int32_t hint) const override;
    // Timed by the monitor "VirtualArray_Find".
    int32_t Find(const char* name, int32_t hint) const override;

    bool IsSorted() const { return m_bSorted; }
    void SetSorted(bool sorted) { m_bSorted = sorted; }

protected:
    bool m_bSorted = false;
};
