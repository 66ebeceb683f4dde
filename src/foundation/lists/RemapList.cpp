/*
 * Frees the owned items on destruction and finds old names by a linear scan, treating a null name
 * as an empty one.
 */
#include "foundation/lists/RemapList.h"

#include "platform/AsciiCrt.h"

CRemapList::~CRemapList()
{
    for (uint32_t i = 0; i < GetCount(); ++i)
        delete (*this)[i];
    RemoveAll();
}

int32_t CRemapList::FindIndex(const char* name) const
{
    for (uint32_t i = 0; i < GetCount(); ++i) {
        const CRemapListItem* item = (*this)[i];
        if (platform::AsciiStrICmp(item->m_OldName.GetCString(), name ? name : "") == 0)
            return item->m_Index;
    }
    return -1;
}
