/*
 * Looks a name up among the array's own items first and in the remap list second, and gives the
 * remaining library operations neutral defaults such as no object, no usage record and nothing
 * left to enumerate. The mark methods work on whatever record the virtual GetItemInfo returns, so
 * a library that overrides it gets working marks. A start-up object also installs the hook that
 * carries unload requests up to UnloadItem.
 */
#include "objects/libraries/ObjectFileArray.h"

#include "foundation/lists/ItemUsageStats.h"
#include "foundation/system/CallAtStartup.h"
#include "foundation/text/String.h"

namespace {

// Every object-file array may unload its items; the named-item arrays below
// this layer reach the unloading through this hook.
void UnloadObjectFileItem(CVirtualArray* array, uint32_t index)
{
    // The hook receives a plain CVirtualArray and static_cast checks nothing at run time, so the
    // type query has to come first.
    if (array && array->IsObjectFileArray())
        static_cast<CObjectFileArray*>(array)->UnloadItem(index);
}

void InstallUnloadItemHook()
{
    SetUnloadItemHook(&UnloadObjectFileItem);
}

const CCallAtStartup g_installUnloadItemHook(&InstallUnloadItemHook);

} // namespace

int32_t CObjectFileArray::Find(const CJString& name, int32_t hint) const
{
    const int32_t found = CSimpleVirtualArray::Find(name, hint);
    if (found != -1)
        return found;
    // The remap list is searched by 8-bit text; narrow is declared out here so a converted wide
    // name lasts through the search.
    CJString narrow;
    return m_RemapList.FindIndex(
        name.IsWide() ? name.ToEightBitText(narrow).GetCString() : name.GetCString());
}

int32_t CObjectFileArray::Find(const char* name, int32_t hint) const
{
    const int32_t found = CSimpleVirtualArray::Find(name, hint);
    // A null name ends with the array's own answer, so the remap list is not asked about it.
    return found != -1 || !name ? found : m_RemapList.FindIndex(name);
}

int32_t CObjectFileArray::FindIndexOfObject(const CObject*) const
{
    return -1;
}

void CObjectFileArray::ClearRequestMarks()
{
    const uint32_t count = GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        // Mark 0 is left as it was, since it holds the user mark; items without a record are
        // skipped.
        if (CItemUsageStats* usage = GetItemInfo(i)) {
            usage->m_Marks[1] = 0;
            usage->m_Marks[2] = 0;
        }
    }
}

void CObjectFileArray::Initialise(const char*, const char*, uint32_t)
{
}

bool CObjectFileArray::GetObjectFilePath(const CObject*, CJString*) const
{
    return false;
}

CItemUsageStats* CObjectFileArray::GetItemInfo(uint32_t) const
{
    return nullptr;
}

CObject* CObjectFileArray::GetObjectAt(uint32_t)
{
    return nullptr;
}

void CObjectFileArray::UnloadItem(uint32_t)
{
}

bool CObjectFileArray::IsItemRequested(uint32_t index) const
{
    const CItemUsageStats* usage = GetItemInfo(index);
    return usage && usage->m_Marks[1] != 0;
}

uint8_t CObjectFileArray::GetItemUserMark(uint32_t index) const
{
    const CItemUsageStats* usage = GetItemInfo(index);
    return usage ? usage->m_Marks[0] : 0;
}

void CObjectFileArray::SetItemUserMark(uint32_t index, uint8_t value)
{
    if (CItemUsageStats* usage = GetItemInfo(index))
        usage->m_Marks[0] = value;
}

CClassInfo* CObjectFileArray::GetObjectClassInfo() const
{
    return nullptr;
}

bool CObjectFileArray::IsEnumerated() const
{
    return true;
}

void CObjectFileArray::SetDisplayName(const char*, const char*)
{
}
