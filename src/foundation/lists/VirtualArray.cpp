/*
 * Gives each array a small process-wide id on demand and supplies the fallback behaviour of the
 * array base class. Ids come from a counter plus a stack of released ids; an array takes one the
 * first time GetArrayId is called and its destructor gives it back. Two replaceable hooks let
 * other code handle item announcements and unloading, and the functions that call them do nothing
 * while no hook is set. The remaining methods answer with neutral values, so a concrete list
 * overrides just the operations it supports.
 */
#include "foundation/lists/VirtualArray.h"

#include "foundation/memory/ArrayPOD.h"
#include "foundation/text/String.h"

namespace {

// Ids handed out so far (the next new one) and the released ids, newest last.
int32_t g_arrayIdCounter = 0;

// Built on first use and never destroyed: arrays that are statics of other
// files (the class registry and its records) give their ids back while the
// program exits, when this file's own statics may already be gone.
CArrayPOD<int32_t>& ReleasedArrayIds()
{
    static CArrayPOD<int32_t>* const s_ids = new CArrayPOD<int32_t>();
    return *s_ids;
}

ItemAddedBroadcastHook g_itemAddedBroadcastHook = nullptr;
UnloadItemHook g_unloadItemHook = nullptr;

// One shared empty string, so that functions returning a reference have an object to refer to that
// outlives the call.
const CJString& EmptyText()
{
    static const CJString empty;
    return empty;
}

} // namespace

int32_t AllocateArrayId()
{
    CArrayPOD<int32_t>& releasedIds = ReleasedArrayIds();
    uint32_t released = releasedIds.GetCount();
    // The counter moves only when no released id waits. After ids 0, 1 and 2 are handed out and 0
    // is released, the next call answers 0 and the one after it 3.
    if (released == 0)
        return g_arrayIdCounter++;
    int32_t id = releasedIds[released - 1];
    releasedIds.RemoveAt(released - 1);
    return id;
}

// Each id must be released once only, or two arrays could later receive the same one. With the
// counter at 3, releasing 2 sets it back to 2, while releasing 0 puts 0 on the stack. Stacked ids
// therefore stay below the counter and are never handed out twice.
void ReleaseArrayId(int32_t id)
{
    if (id == g_arrayIdCounter - 1)
        g_arrayIdCounter = id;
    else
        ReleasedArrayIds().Add(id);
}

uint32_t GetReleasedArrayIdCount()
{
    return ReleasedArrayIds().GetCount();
}

// Returns the string itself, not a copy, so an assignment through the reference changes the name
// for every later reader.
CJString& CurrentSourceFileName()
{
    static CJString name("Program.EXE");
    return name;
}

ItemAddedBroadcastHook SetItemAddedBroadcastHook(ItemAddedBroadcastHook hook)
{
    ItemAddedBroadcastHook previous = g_itemAddedBroadcastHook;
    g_itemAddedBroadcastHook = hook;
    return previous;
}

UnloadItemHook SetUnloadItemHook(UnloadItemHook hook)
{
    UnloadItemHook previous = g_unloadItemHook;
    g_unloadItemHook = hook;
    return previous;
}

bool BroadcastItemAddedToVirtualArray(CVirtualArray* array, uint32_t index)
{
    return g_itemAddedBroadcastHook ? g_itemAddedBroadcastHook(array, index) : false;
}

void UnloadLoadedItems(CVirtualArray* array)
{
    // The array test comes after the null test because it calls through the pointer.
    if (!g_unloadItemHook || !array || !array->IsObjectFileArray())
        return;
    // The count is asked for again on each pass, since the hook receives the array itself and may
    // change it.
    for (uint32_t i = 0; i < array->GetCount(); ++i) {
        if (array->IsItemLoaded(i))
            g_unloadItemHook(array, i);
    }
}

CVirtualArray::~CVirtualArray()
{
    // An array whose id was never asked for still holds -1 and has nothing to give back.
    if (m_ArrayId != -1)
        ReleaseArrayId(m_ArrayId);
    m_ArrayId = -1;
}

int32_t CVirtualArray::GetArrayId() const
{
    // The id is mutable, so a const array can take one here; later calls answer the same number.
    if (m_ArrayId == -1)
        m_ArrayId = AllocateArrayId();
    return m_ArrayId;
}

// --- defaults of the optional operations --------------------------------------

uint32_t CVirtualArray::GetItemTag(uint32_t) const
{
    return 0;
}
const CJString& CVirtualArray::GetItemDescription(uint32_t) const
{
    return EmptyText();
}

// Goes through the virtual name lookup, so a list that overrides only GetItemNameString shows that
// name here too.
CJString& CVirtualArray::GetItemDisplayName(CJString& out, uint32_t index) const
{
    return GetItemNameString(out, index);
}

void CVirtualArray::SetItemDescription(uint32_t, const CJString&)
{
}

CJString& CVirtualArray::GetListName(CJString& out) const
{
    out = EmptyText();
    return out;
}

const char* CVirtualArray::GetFolder() const
{
    return nullptr;
}
bool CVirtualArray::HasItemObjects() const
{
    return false;
}
CObject* CVirtualArray::GetItemObject(uint32_t)
{
    return nullptr;
}
CClassInfo* CVirtualArray::GetItemClassInfo(uint32_t) const
{
    return nullptr;
}
CObject* CVirtualArray::GetItemObjectSecondary(uint32_t index)
{
    return GetItemObject(index);
}
bool CVirtualArray::IsItemLoaded(uint32_t) const
{
    return false;
}
bool CVirtualArray::IsItemLoading(uint32_t) const
{
    return false;
}
CVirtualTree* CVirtualArray::GetTree()
{
    return nullptr;
}
void CVirtualArray::LoadItem(uint32_t)
{
}
bool CVirtualArray::HasItemAction() const
{
    return false;
}
const char* CVirtualArray::GetItemActionName() const
{
    return "";
}
void CVirtualArray::DoItemAction(uint32_t)
{
}
void CVirtualArray::DoItemSecondaryAction(uint32_t)
{
}
void CVirtualArray::OnItemChosen(uint32_t)
{
}
void CVirtualArray::RemoveAll()
{
}
// -1 is the same "no index" answer the lookups give, so callers can test both alike.
int32_t CVirtualArray::AddItem(const CJString&)
{
    return -1;
}
int32_t CVirtualArray::AddItem(const char*)
{
    return -1;
}
bool CVirtualArray::CanCreateItem() const
{
    return false;
}
CObject* CVirtualArray::GetFileOwner(uint32_t)
{
    return nullptr;
}
CNewFileOptions* CVirtualArray::GetNewFileOptions()
{
    return nullptr;
}
int32_t CVirtualArray::AddNewFile(CNewFileOptions*)
{
    return -1;
}
uint32_t CVirtualArray::GetReservedValue() const
{
    return 0;
}
bool CVirtualArray::GetReservedFlag() const
{
    return false;
}
void CVirtualArray::RemoveAt(uint32_t)
{
}
void CVirtualArray::Swap(uint32_t, uint32_t)
{
}
bool CVirtualArray::IsItemEnabled(uint32_t) const
{
    return true;
}
void CVirtualArray::SetItemEnabled(uint32_t, bool)
{
}
bool CVirtualArray::GetReservedFlagTrue() const
{
    return true;
}
bool CVirtualArray::IsObjectFileArray() const
{
    return false;
}
