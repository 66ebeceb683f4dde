/*
 * Answers tree queries by forwarding them to the wrapped array. kNoHandle stands for the list
 * itself, and any other handle is passed on as an item index, so the bridge stores no nodes and
 * sees changes to the array at once.
 */
#include "foundation/lists/VirtualTreeToVirtualArrayBridge.h"

#include "foundation/lists/VirtualArray.h"
#include "foundation/text/String.h"

CJString& CVirtualTreeToVirtualArrayBridge::GetName(CJString& out, Handle handle) const
{
    return handle == kNoHandle ? m_pArray->GetListName(out) : m_pArray->GetItemNameString(out, handle);
}

CJString& CVirtualTreeToVirtualArrayBridge::GetDisplayName(CJString& out, Handle handle) const
{
    return handle == kNoHandle ? m_pArray->GetListName(out) : m_pArray->GetItemDisplayName(out, handle);
}

uint32_t CVirtualTreeToVirtualArrayBridge::GetChildCount(Handle handle) const
{
    return handle == kNoHandle ? m_pArray->GetCount() : 0;
}

CVirtualTree::Handle CVirtualTreeToVirtualArrayBridge::GetChild(Handle handle, uint32_t index) const
{
    // The index is not checked here; callers keep it below GetChildCount. Items have no children.
    return handle == kNoHandle ? index : kNoHandle;
}

bool CVirtualTreeToVirtualArrayBridge::IsItemEnabled(Handle handle) const
{
    return m_pArray->IsItemEnabled(handle);
}

bool CVirtualTreeToVirtualArrayBridge::QueryItemFlag(Handle) const
{
    return m_pArray->GetReservedFlagTrue();
}
