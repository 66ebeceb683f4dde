/*
 * Builds the result pairs and rows while objects' property trees are walked. In the reverse search
 * the finder passes itself as the visitor to each loaded object, and two members carry the walked
 * library and item into the callback. The forward search keeps no such state: whoever walks the
 * object starts it, and calls Clear first, or findings add to the earlier ones.
 */
#include "editors/browsers/AssetDependencyFinder.h"

#include "app/input/MessagePump.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualArray.h"
#include "objects/properties/ListProperty.h"
#include "objects/reflection/Object.h"

CJString& MakeAssetDependencyRow(CJString& out, uint32_t item, CVirtualArray& list, const CProperty& property)
{
    CJString text;
    list.GetListName(out);
    out.AppendChar('\t');
    out.AppendChars(GetFileNamePart(list.GetItemName(item)));
    out.AppendChar('\t');
    out.AppendString(property.GetNameString());
    out.AppendChar('\t');
    out.AppendString(list.GetItemNameString(text, item));
    return out;
}

// --- CAssetDependencyResults -----------------------------------------------------------------------

void CAssetDependencyResults::Clear()
{
    // Pairs and rows are emptied together, because a row's index is also its pair's index.
    m_Pairs.clear();
    m_Rows.RemoveAll();
}

// list is dereferenced for the row, so it must not be null; both visitors test that before they
// call.
void CAssetDependencyResults::Add(uint32_t item, CVirtualArray* list, const CProperty& property)
{
    m_Pairs.push_back({ item, list });
    CJString row;
    m_Rows.AddItem(MakeAssetDependencyRow(row, item, *list, property));
}

// --- CAssetDependencyFinder ------------------------------------------------------------------------

void CAssetDependencyFinder::Find(CVirtualArray* targetList, uint32_t targetItem)
{
    Clear();
    m_pTargetList = targetList;
    m_TargetItem = targetItem;
    CFileListList& registry = CFileListList::GetGlobal();
    for (uint32_t i = 0; i < registry.GetCount(); ++i) {
        GetMessagePump().PumpWindowsMessages();
        CVirtualArray* list = registry.GetItem(i).m_pList;
        if (!list || !list->HasItemObjects())
            continue;
        m_pCurrentList = list;
        for (uint32_t j = 0; j < list->GetCount(); ++j) {
            // Set before the walk, since the callback receives only the property's value and not
            // the item that owns it.
            m_CurrentItem = int32_t(j);
            if (CObject* object = list->GetItemObject(j))
                object->VisitPropertyTree(*this);
        }
    }
    // Back to the idle state, in which VisitListValue adds nothing.
    m_pCurrentList = nullptr;
    m_CurrentItem = -1;
}

void CAssetDependencyFinder::VisitListValue(uint32_t index, const CListPropertyABC& property, void* object)
{
    // The index alone is ambiguous: item 3 exists in many libraries, so the property's library
    // must match too. An object that names the target in two properties gets two rows.
    if (m_pCurrentList && m_CurrentItem >= 0 && index == m_TargetItem && property.GetList(object) == m_pTargetList)
        Add(uint32_t(m_CurrentItem), m_pCurrentList, property);
}

// --- CAssetForwardDependencyFinder -----------------------------------------------------------------

void CAssetForwardDependencyFinder::VisitListValue(uint32_t index, const CListPropertyABC& property, void* object)
{
    CVirtualArray* list = property.GetList(object);
    if (!list || CFileListList::GetGlobal().IndexOfList(list) < 0)
        return;
    // A list without items, or a value past its end, names nothing.
    const uint32_t count = list->GetCount();
    if (count == 0 || index >= count)
        return;
    // Only item 0 can be a placeholder; an item 4 whose name begins with "!" is still added.
    if (index == 0) {
        const char* first = list->GetItemName(0);
        if (first && first[0] == '!')
            return;
    }
    Add(index, list, property);
}
