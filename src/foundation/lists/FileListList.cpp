/*
 * Keeps entries that point at lists owned elsewhere and answers object queries by asking them in
 * registration order until one says yes. Both ways of adding end in AddEntry, which also tries to
 * hand the object layer its file-name hook; that takes a registrar and a first entry, in whichever
 * order they arrive. The hook always asks the global registry, while the flags at file scope are
 * shared by every registry instance.
 */
#include "foundation/lists/FileListList.h"

#include "foundation/lists/ObjectFileListInterface.h"
#include "foundation/system/StartupLog.h"

namespace {

ObjectFileNameHookRegistrar g_registrar = nullptr;
// Set by the first entry added to any registry and never cleared, so removing that entry later
// does not matter.
bool g_anyListAdded = false;
bool g_hookRegistered = false;
bool g_disposing = false;

// The hook type carries no context argument, so this plain function supplies the registry itself.
bool ResolveThroughGlobalRegistry(const CObject* object, CJString* outName)
{
    return CFileListList::GetGlobal().ResolveObjectFileName(object, outName);
}

void RegisterHookOnce()
{
    if (g_hookRegistered || !g_registrar || !g_anyListAdded)
        return;
    // Set before the call, so that a registrar which adds a list or installs another registrar
    // does not come back here and register twice.
    g_hookRegistered = true;
    g_registrar(&ResolveThroughGlobalRegistry);
}

} // namespace

ObjectFileNameHookRegistrar SetObjectFileNameHookRegistrar(ObjectFileNameHookRegistrar registrar)
{
    ObjectFileNameHookRegistrar previous = g_registrar;
    g_registrar = registrar;
    // Covers lists added before the registrar came. Once the hook has been handed over, a later
    // registrar is stored but not called.
    RegisterHookOnce();
    return previous;
}

namespace {

bool g_globalBuilt = false;
bool g_globalGone = false;

// The global registry, which notes its own end so that lists destroyed
// after it at exit do not reach into it.
struct CGlobalFileListList {
    CFileListList registry;
    CGlobalFileListList() { g_globalBuilt = true; }
    // A destructor body runs before the members are destroyed, so the flag is already up while the
    // registry's own entries go.
    ~CGlobalFileListList() { g_globalGone = true; }
};

} // namespace

CFileListList& CFileListList::GetGlobal()
{
    static CGlobalFileListList global;
    return global.registry;
}

void CFileListList::ForgetInGlobal(const CVirtualArray* list)
{
    // The first flag keeps a dying list from building the registry just to search it; the second
    // keeps it from touching a destroyed one.
    if (g_globalBuilt && !g_globalGone)
        GetGlobal().Remove(list);
}

bool CFileListList::Remove(const CVirtualArray* list)
{
    const int32_t index = IndexOfList(list);
    if (index < 0)
        return false;
    m_Items.RemoveAt(uint32_t(index));
    return true;
}

bool CFileListList::IsDisposing()
{
    return g_disposing;
}

uint32_t CFileListList::Add(
    const char* name, const char* folder, CVirtualArray* list, uintptr_t tag, uint8_t flag)
{
    CFileListListItem item;
    item.m_pList = list;
    return AddEntry(item, name, folder, tag, flag);
}

uint32_t CFileListList::AddObjectFileList(
    const char* name, const char* folder, IObjectFileList* list, uintptr_t tag, uint8_t flag)
{
    CFileListListItem item;
    // Stores the address of the library's array, not of its interface, so IndexOfList and Remove
    // must be given that array pointer.
    item.m_pList = list ? &list->GetObjectFileArray() : nullptr;
    item.m_pObjectFileList = list;
    return AddEntry(item, name, folder, tag, flag);
}

uint32_t CFileListList::AddEntry(
    CFileListListItem& item, const char* name, const char* folder, uintptr_t tag, uint8_t flag)
{
    item.m_Name = name;
    item.m_Folder = folder;
    item.m_Tag = tag;
    item.m_Flag = flag;
    const uint32_t index = m_Items.Add(item);
    g_anyListAdded = true;
    RegisterHookOnce();
    return index;
}

const char* CFileListList::GetItemName(uint32_t index) const
{
    return index < m_Items.GetCount() ? m_Items[index].m_Name.GetCString() : nullptr;
}

CJString& CFileListList::GetItemNameString(CJString& out, uint32_t index) const
{
    if (index < m_Items.GetCount())
        out = m_Items[index].m_Name;
    else
        out.Empty();
    return out;
}

const CFileListListItem* CFileListList::FindItemByList(const CVirtualArray* list) const
{
    const int32_t index = IndexOfList(list);
    return index < 0 ? nullptr : &m_Items[uint32_t(index)];
}

int32_t CFileListList::IndexOfList(const CVirtualArray* list) const
{
    for (uint32_t i = 0; i < m_Items.GetCount(); ++i) {
        if (m_Items[i].m_pList == list)
            return int32_t(i);
    }
    return -1;
}

bool CFileListList::FindObject(const CObject* object, uint32_t* listIndex, uint32_t* itemIndex) const
{
    for (uint32_t i = 0; i < m_Items.GetCount(); ++i) {
        const IObjectFileList* list = m_Items[i].m_pObjectFileList;
        // Plain lists have no object interface and count as not found.
        const int32_t found = list ? list->FindIndexOfObject(object) : -1;
        if (found >= 0) {
            if (listIndex)
                *listIndex = i;
            if (itemIndex)
                *itemIndex = uint32_t(found);
            return true;
        }
    }
    return false;
}

bool CFileListList::ResolveObjectFileName(const CObject* object, CJString* out) const
{
    for (uint32_t i = 0; i < m_Items.GetCount(); ++i) {
        const IObjectFileList* list = m_Items[i].m_pObjectFileList;
        // A library that does not hold the object leaves out alone, so the same string can be
        // offered to each in turn.
        if (list && list->GetObjectFilePath(object, out))
            return true;
    }
    return false;
}

void CFileListList::LoadAllFromFolders()
{
    for (uint32_t i = 0; i < m_Items.GetCount(); ++i) {
        const CFileListListItem& item = m_Items[i];
        if (item.m_pObjectFileList && item.m_Folder.IsNotEmpty())
            item.m_pObjectFileList->Initialise(nullptr, item.m_Folder.GetCString(), 0);
    }
}

void CFileListList::ClearAllItemMarks()
{
    for (uint32_t i = 0; i < m_Items.GetCount(); ++i) {
        if (IObjectFileList* list = m_Items[i].m_pObjectFileList)
            list->ClearRequestMarks();
    }
}

void CFileListList::DisposeAll()
{
    // Raised before the first unload, so code that runs during unloading already sees IsDisposing
    // answer true. Nothing lowers it again.
    g_disposing = true;
    CStartupLog& log = CStartupLog::Get();
    CJString line;
    // The test comes before the decrement takes effect: three entries are visited as 2, 1, 0, and
    // an empty registry skips the loop without the unsigned index wrapping. Entries stay
    // registered.
    for (uint32_t i = m_Items.GetCount(); i-- > 0;) {
        line.Format("Disposing of all items in the \"%s\" list...", m_Items[i].m_Name.GetCString());
        log.WriteText(line.GetCString(), true, 0);
        UnloadLoadedItems(m_Items[i].m_pList);
    }
    log.WriteText("Finished disposing of all items in all lists.", true, 0);
}
