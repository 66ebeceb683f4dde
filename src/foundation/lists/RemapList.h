// CRemapList: items of an object-file library whose names changed, each with
// its old name and its index, so references by an old name still resolve.
#pragma once

#include <cstdint>

#include "foundation/memory/List.h"
#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"

class CRemapListItem : public CPooledClassBase {
public:
    CRemapListItem(const CJString& oldName, int32_t index)
        : m_OldName(oldName)
        , m_Index(index)
    {
    }

    CJString m_OldName;
    int32_t m_Index;
};

// Owns its items: Add hands an item over, the destructor frees them all.
class CRemapList : public CList<CRemapListItem*> {
public:
    using CRemapListItem = ::CRemapListItem;

    CRemapList() = default;
    ~CRemapList() override;

    // The index recorded with the first old name equal to name (ignoring
    // case); -1 when none.
    int32_t FindIndex(const char* name) const;
};
