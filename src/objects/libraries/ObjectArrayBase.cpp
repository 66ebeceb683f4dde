/*
 * Keeps a library of objects stored in files: the names are listed first, and an object is read
 * when it is asked for. Initialise merely records the folders; the first use that needs the
 * entries runs EnumerateFiles, which fills, trims, sorts and merges them. GetAtObject then loads
 * through LoadEntry and LoadObjectFile, and a failure stays in the entry to be replayed on later
 * requests. Entries, name index, sorted flag and tree all describe the same names, so a change to
 * a name or to the order has to reach each of them.
 */
#include "objects/libraries/ObjectArrayBase.h"

#include <algorithm>

#include "foundation/files/DataFileFault.h"
#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/EnumerateFilesReceivers.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/FileListList.h"
#include "foundation/lists/VirtualArrayInternal.h"
#include "foundation/system/FatalDataError.h"
#include "foundation/system/StartupLog.h"
#include "objects/files/ObjectFiles.h"
#include "objects/libraries/ItemNameIndex.h"
#include "objects/libraries/NewFileOptions.h"
#include "objects/libraries/ObjectArrayEntry.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ObjectHooks.h"
#include "platform/AsciiCrt.h"

namespace {

// Leading separators would make a name absolute; library names stay below
// the data folder.
void StripLeadingSeparators(CJString& text)
{
    uint32_t count = 0;
    while (count < text.GetLength() && IsPathSeparator(text.GetAt(count)))
        ++count;
    if (count)
        text.Delete(0, count);
}

void StripTrailingSeparators(CJString& text)
{
    // Counts down from the end, so "guns//" goes from length 6 to 4 and a text of separators alone
    // becomes empty. The zero test comes first because length - 1 would wrap.
    uint32_t length = text.GetLength();
    while (length && IsPathSeparator(text.GetAt(length - 1)))
        --length;
    text.SetLength(int32_t(length));
}

// An item name that, joined to the folder, stays below it.
bool IsSafeItemName(const CJString& name)
{
    // The name is checked in the form GetItemPath gives it: that method drops leading separators,
    // so "/guns/laser" is judged as "guns/laser".
    CJString relative(name);
    StripLeadingSeparators(relative);
    return IsSafeWriteName(relative.GetCString());
}

// The reason of a load that failed without saying why: the file was there
// when the library was enumerated.
constexpr const char* kMissingOrUnreadable = "the file is missing or cannot be read";

[[noreturn]] void ReportFatal(const char* text)
{
    ReportFatalDataError("Fatal Error", text);
    EndProcessAfterFatalError();
}

} // namespace

CObjectArrayBase::CObjectArrayBase(const CObjectFileKind& kind)
    : m_Kind(kind)
{
}

CObjectArrayBase::~CObjectArrayBase()
{
    // With the flag cleared, a query made during destruction cannot start an enumeration. The tree
    // goes before the entries it was built from.
    m_bEnumerationPending = false;
    delete m_pTree;
    m_pTree = nullptr;
    for (uint32_t i = m_Entries.GetCount(); i-- > 0;)
        delete m_Entries[i];
    m_Entries.FreeMemory();
}

// Runs the enumeration that Initialise postponed. It is const, and casts that away, because plain
// queries such as GetCount trigger it.
void CObjectArrayBase::EnsureEnumerated() const
{
    if (!m_bEnumerationPending)
        return;
    auto* self = const_cast<CObjectArrayBase*>(this);
    // Cleared before the call: queries made while enumerating come back here and would otherwise
    // recurse.
    self->m_bEnumerationPending = false;
    // The local copy keeps the text passed on valid even if m_PendingFolders is replaced
    // meanwhile.
    const CJString folders(m_PendingFolders);
    self->EnumerateFiles(folders.GetCString(), m_PendingModeFlags);
}

CObjectArrayEntry* CObjectArrayBase::EntryAt(uint32_t index) const
{
    return m_Entries[index];
}

// --- named-item array ----------------------------------------------------------------------

int32_t CObjectArrayBase::Find(const CJString& name, int32_t hint) const
{
    // A sorted list is left to the base class search. An unsorted one is searched by FindInOrder,
    // and a name not found there goes to the remap list.
    if (IsSorted())
        return CObjectFileArray::Find(name, hint);
    const int32_t found = FindInOrder(name, hint);
    if (found != -1)
        return found;
    // A wide name is converted into this buffer, which has to live until FindIndex has read the
    // text.
    CJString narrow;
    return GetRemapList().FindIndex(name.IsWide() ? name.ToEightBitText(narrow).GetCString() : name.GetCString());
}

int32_t CObjectArrayBase::Find(const char* name, int32_t hint) const
{
    if (IsSorted())
        return CObjectFileArray::Find(name, hint);
    int32_t found;
    {
        // The inner block ends the timing before the remap list is asked, so the monitor covers
        // the item search alone.
        CPerformanceMonitorScope scope(g_virtualArrayFindMonitor);
        found = FindInOrder(CJString(name), hint);
    }
    return found != -1 || !name ? found : GetRemapList().FindIndex(name);
}

int32_t CObjectArrayBase::FindInOrder(const CJString& name, int32_t hint) const
{
    // Wide names, and names whose text ends before their first character,
    // compare differently: the plain search answers those.
    if (name.IsEmpty() || name.IsWide() || name.GetCString()[0] == 0)
        return FindLinear(name, hint);
    const uint32_t count = GetCount();
    // The cast lets one comparison test both ends: a hint of -1 becomes 4294967295 and fails
    // against every count. A correct hint saves the index lookup.
    if (static_cast<uint32_t>(hint) < count && name.CompareNoCaseChars(GetItemName(static_cast<uint32_t>(hint))) == 0)
        return hint;
    const int32_t found = GetNameIndex().Find(name.GetCString());
    return found != -1 ? found : FindByFileName(name);
}

const CItemNameIndex& CObjectArrayBase::GetNameIndex() const
{
    // Must come before the test of m_pNameIndex, because an enumeration replaces the entries and
    // drops the index.
    EnsureEnumerated();
    if (!m_pNameIndex) {
        auto index = std::make_unique<CItemNameIndex>();
        for (uint32_t i = 0; i < m_Entries.GetCount(); ++i)
            index->Add(EntryAt(i)->m_Name.GetCString(), i);
        m_pNameIndex = std::move(index);
    }
    return *m_pNameIndex;
}

// Keeps an existing index complete after an append by adding just the last entry. Without an index
// there is nothing to do, since GetNameIndex will read all entries when it builds one.
void CObjectArrayBase::IndexLastEntry()
{
    if (m_pNameIndex && m_Entries.GetCount() > 0) {
        const uint32_t last = m_Entries.GetCount() - 1;
        m_pNameIndex->Add(EntryAt(last)->m_Name.GetCString(), last);
    }
}

// The index stores names with their positions, so a rename, a removal or a sort makes it wrong. It
// is dropped here, and the next lookup that needs it builds it again.
void CObjectArrayBase::ForgetNameIndex()
{
    m_pNameIndex.reset();
}

// The text belongs to the entry, so the pointer is good only until that entry is renamed or
// removed. An index out of range gives null.
const char* CObjectArrayBase::GetItemName(uint32_t index) const
{
    EnsureEnumerated();
    return index < m_Entries.GetCount() ? EntryAt(index)->m_Name.GetCString() : nullptr;
}

CJString& CObjectArrayBase::GetItemNameString(CJString& out, uint32_t index) const
{
    EnsureEnumerated();
    if (index < m_Entries.GetCount())
        out = EntryAt(index)->m_Name;
    else
        out.Empty();
    return out;
}

CJString& CObjectArrayBase::GetListName(CJString& out) const
{
    out = m_DisplayName;
    return out;
}

const char* CObjectArrayBase::GetFolder() const
{
    return m_Folder.GetCString();
}

bool CObjectArrayBase::IsItemLoaded(uint32_t index) const
{
    // Does not start a pending enumeration, so asking about the state of an item never reads the
    // folders.
    return index < m_Entries.GetCount() && EntryAt(index)->m_pObject != nullptr;
}

bool CObjectArrayBase::IsItemLoading(uint32_t index) const
{
    return index < m_Entries.GetCount() && EntryAt(index)->m_bLoading != 0;
}

CVirtualTree* CObjectArrayBase::GetTree()
{
    EnsureEnumerated();
    if (!m_pTree)
        RebuildTree();
    return m_pTree;
}

void CObjectArrayBase::LoadItem(uint32_t index)
{
    EnsureEnumerated();
    if (index >= m_Entries.GetCount())
        return;
    CObjectArrayEntry* entry = EntryAt(index);
    entry->m_Usage.m_Marks[1] = 1;
    CObject* object = GetAtObject(index);
    // This mark makes the references load once, and it is set before the call so that a cycle
    // ends: if A refers to B and B to A, a second LoadItem of A made from inside the first finds
    // the mark and returns.
    if (entry->m_Usage.m_Marks[2] == 0) {
        entry->m_Usage.m_Marks[2] = 1;
        if (object)
            object->LoadReferencedItems();
    }
}

void CObjectArrayBase::RemoveAll()
{
    DeleteAllEntries();
}

uint32_t CObjectArrayBase::GetCount() const
{
    EnsureEnumerated();
    return m_Entries.GetCount();
}

// --- library operations --------------------------------------------------------------------

CItemUsageStats* CObjectArrayBase::GetItemInfo(uint32_t index) const
{
    return index < m_Entries.GetCount() ? &EntryAt(index)->m_Usage : nullptr;
}

CObject* CObjectArrayBase::GetObjectAt(uint32_t index)
{
    return GetAtObject(index);
}

// Frees the object but keeps the entry, so the next GetAtObject reads the file again. Pointers to
// the object that were handed out earlier dangle afterwards.
void CObjectArrayBase::UnloadItem(uint32_t index)
{
    EnsureEnumerated();
    if (index >= m_Entries.GetCount())
        return;
    CObjectArrayEntry* entry = EntryAt(index);
    // An object still being read is in use by its reader.
    if (!entry->m_pObject || entry->m_bLoading)
        return;
    delete entry->m_pObject;
    entry->m_pObject = nullptr;
    entry->m_Usage.MarkUnloaded();
    entry->m_bLoading = 0;
}

int32_t CObjectArrayBase::FindIndexOfObject(const CObject* object) const
{
    // A pending list answers -1 rather than read its folders for a lookup by pointer.
    if (m_bEnumerationPending || !object)
        return -1;
    for (uint32_t i = 0; i < m_Entries.GetCount(); ++i) {
        if (EntryAt(i)->m_pObject == object)
            return int32_t(i);
    }
    return -1;
}

bool CObjectArrayBase::IsEnumerated() const
{
    return !m_bEnumerationPending;
}

// Only records the request; the folders are read at the first use that needs the entries. Calling
// it again makes the next such use enumerate anew, which deletes the entries held so far.
void CObjectArrayBase::Initialise(const char* displayName, const char* folders, uint32_t modeFlags)
{
    m_PendingFolders = folders;
    m_PendingModeFlags = modeFlags;
    m_bEnumerationPending = true;
    if (displayName)
        SetDisplayName(displayName, nullptr);
}

void CObjectArrayBase::SetDisplayName(const char* name, const char* folder)
{
    m_DisplayName = name;
    ConnectObjectFileNameHooks();
    // The registration also serves EnumerateFiles, which looks this list up by its address when
    // m_DisplayName is empty.
    CFileListList::GetGlobal().AddObjectFileList(
        name, folder, this, reinterpret_cast<uintptr_t>(GetBrowserHook()), 0);
}

bool CObjectArrayBase::GetObjectFilePath(const CObject* object, CJString* out) const
{
    // The class test turns foreign objects away before the linear scan. As a pending list is
    // refused too, the const_cast call below cannot set off an enumeration.
    if (m_bEnumerationPending || !object || !out || !object->IsKindOf(GetObjectClassInfo()))
        return false;
    const int32_t index = FindIndexOfObject(object);
    if (index < 0)
        return false;
    const_cast<CObjectArrayBase*>(this)->GetItemFilePath(uint32_t(index), *out);
    return true;
}

void CObjectArrayBase::LoadEntry(uint32_t index)
{
    CObjectArrayEntry* entry = EntryAt(index);
    if (entry->m_pObject || entry->m_bLoading)
        return;
    // A recoverable fatal report unwinding through the load must not leave
    // the entry loading: its next use would be taken for a file that asks
    // for itself.
    struct CLoadingMark {
        uint8_t& m_Flag;
        ~CLoadingMark() { m_Flag = 0; }
    } loading { entry->m_bLoading };
    entry->m_bLoading = 1;
    CJString path;
    GetItemPath(entry->m_Name, path);
    // split counts the folder part with its separator: for "weapons/guns/laser" it is 13, which
    // gives the folder "weapons/guns" and the file "laser". Without a folder it is 0, and the test
    // keeps split - 1 from wrapping.
    const uint32_t split = GetFolderPartLength(path);
    CJString folder;
    folder.AssignLeftOf(path, split ? split - 1 : 0);
    CJString file;
    path.Mid(file, split);
    // A fault left by an earlier load would otherwise be recorded as the cause of this entry's
    // failure.
    ClearDataFileFault();
    // The entry's own slot is passed along as well, so the loader can fill it while still reading;
    // m_bLoading tells that state from a finished load.
    entry->m_pObject = LoadObjectFile(folder.GetCString(), file.GetCString(), &entry->m_pObject);
    if (!entry->m_pObject) {
        // From now on GetAtObject answers from the stored error and does not try the file again.
        entry->m_bFailed = 1;
        RecordLoadFailure(index);
    }
    entry->m_Usage.MarkLoaded();
}

// Rejoins what LoadEntry split and adds the first file type: "weapons" and "laser" with the type
// ".abc" give "weapons/laser.abc".
CObject* CObjectArrayBase::LoadObjectFile(const char* folder, const char* name, CObject** outObject)
{
    CJString path;
    if (folder && *folder) {
        path = folder;
        path.AppendChar('/');
    }
    path.AppendChars(name);
    CJString type;
    path.AppendString(GetFirstFileType(type));

    CObject* object = LoadObjectFromFile(path.GetCString(), GetLoadModeFlags(), false, outObject,
        LoadsWithObjectIds(), IsStrict(), &m_LastErrorText);
    if (!object) {
        NoteDataFileFault(path.GetCString(), GetLoadModeFlags(),
            m_LastErrorText.IsEmpty() ? kMissingOrUnreadable : m_LastErrorText.GetCString());
        return nullptr;
    }
    // A file that reads well can still hold an object of another class, which users of this
    // library could not treat as theirs. The message is built before the delete because the class
    // name comes from the object.
    if (!object->IsKindOf(GetObjectClassInfo())) {
        m_LastErrorText = "File contains invalid class type of ";
        m_LastErrorText.AppendChars(object->GetClassInfo()->GetName());
        NoteDataFileFault(path.GetCString(), GetLoadModeFlags(), m_LastErrorText.GetCString());
        // The slot may already point at this object, so it is cleared before the object is freed.
        if (outObject)
            *outObject = nullptr;
        delete object;
        return nullptr;
    }
    return object;
}

void CObjectArrayBase::RecordLoadFailure(uint32_t index)
{
    CObjectArrayEntry* entry = EntryAt(index);
    // A fault noted during the load is preferred, as it may name a different file from the item's
    // own. Without one, the report is made from the item's path and the last error text.
    if (!GetDataFileFault(entry->m_ErrorFile, entry->m_ErrorText)) {
        CJString file;
        GetItemFilePath(index, file);
        GetReportedDataPath(entry->m_ErrorFile, file.GetCString(), GetLoadModeFlags());
        entry->m_ErrorText = m_LastErrorText.IsEmpty() ? kMissingOrUnreadable : m_LastErrorText.GetCString();
    }
    // The list-wide pair holds the latest failure, which GetLastErrorReport formats. It is set
    // before OnItemLoadFailed, so that call already finds it.
    m_LastErrorFile = entry->m_ErrorFile;
    m_LastErrorText = entry->m_ErrorText;
    OnItemLoadFailed();
}

CJString& CObjectArrayBase::GetLastErrorReport(CJString& out) const
{
    return FormatDataFileError(out, m_LastErrorFile.GetCString(), m_LastErrorText.GetCString());
}

BrowserItemFactory CObjectArrayBase::GetBrowserHook() const
{
    return nullptr;
}

void CObjectArrayBase::SetItemName(uint32_t index, const char* name)
{
    EnsureEnumerated();
    if (index >= m_Entries.GetCount())
        return;
    // Only the entry is renamed, not a file on disk; paths are made from the new name from here
    // on.
    EntryAt(index)->m_Name = name;
    ForgetNameIndex();
    // The new name may be out of place in the order, so Find has to leave the sorted search.
    SetSorted(false);
    // A tree that kept the old name would list an item that is gone.
    RebuildTree();
}

CJString& CObjectArrayBase::GetItemFilePath(uint32_t index, CJString& out)
{
    EnsureEnumerated();
    out.Empty();
    if (index >= m_Entries.GetCount())
        return out;
    GetItemPath(EntryAt(index)->m_Name, out);
    CJString type;
    out.AppendString(GetFirstFileType(type));
    return out;
}

bool CObjectArrayBase::IsStrict() const
{
    return m_bStrict;
}

bool CObjectArrayBase::LoadsWithObjectIds() const
{
    return false;
}

const char* CObjectArrayBase::GetExtraFolder() const
{
    return nullptr;
}

uint32_t CObjectArrayBase::GetLoadModeFlags() const
{
    return 0;
}

void CObjectArrayBase::DeleteAllEntries()
{
    ForgetNameIndex();
    for (uint32_t i = m_Entries.GetCount(); i-- > 0;)
        delete m_Entries[i];
    m_Entries.Reset();
    // A tree that has not been asked for is not made here; GetTree does that on demand.
    if (m_pTree)
        RebuildTree();
}

// --- loading ---------------------------------------------------------------------------------

CObject* CObjectArrayBase::GetAtObject(uint32_t index)
{
    EnsureEnumerated();
    const uint32_t count = m_Entries.GetCount();
    if (count == 0)
        return nullptr;
    // An index past the end gives the first item, not null: with 5 items, both 9 and a -1 turned
    // unsigned give item 0.
    if (index >= count)
        index = 0;
    CObjectArrayEntry* entry = EntryAt(index);
    // An earlier failure is replayed: its texts become the latest error again, then a strict list
    // ends in the fatal report while another returns null.
    if (entry->m_bFailed) {
        m_LastErrorFile = entry->m_ErrorFile;
        m_LastErrorText = entry->m_ErrorText;
        if (!m_bStrict)
            return nullptr;
        CJString report;
        ReportFatal(GetLastErrorReport(report).GetCString());
    }
    // Reaching an entry that is still loading means its own read has asked for it, directly or
    // through other items. LoadEntry would simply return here, and the caller would get an
    // unfinished object or null.
    if (entry->m_bLoading) {
        CJString text("Got stuck in an infinite loop while trying to load \"");
        text.AppendString(entry->m_Name);
        text.AppendChars("\".  This is usually caused by that file refering to itself.  The actions in this "
                         "file need to be re-scripted to go through a canned object or relay or some other "
                         "indirect method");
        ReportFatal(text.GetCString());
    }
    if (!entry->m_pObject)
        LoadEntry(index);
    entry->m_Usage.MarkUsed();
    return entry->m_pObject;
}

void CObjectArrayBase::LoadAll()
{
    EnsureEnumerated();
    for (uint32_t i = 0; i < m_Entries.GetCount(); ++i)
        GetAtObject(i);
}

// --- enumeration -----------------------------------------------------------------------------

void CObjectArrayBase::GetFileTypes(std::vector<CJString>& out) const
{
    out.clear();
    const char* types = m_Kind.m_pFileTypes ? m_Kind.m_pFileTypes : "";
    // Turns "abc,,def" into ".abc" and ".def": empty parts are skipped, and spaces are not
    // trimmed.
    while (*types) {
        const char* end = types;
        while (*end && *end != ',')
            ++end;
        if (end != types) {
            CJString type(".");
            type.AppendCharsN(types, uint32_t(end - types));
            out.push_back(type);
        }
        // Steps over a comma but stays on the terminator, which ends the loop; one step further
        // would read beyond the text.
        types = *end ? end + 1 : end;
    }
}

CJString& CObjectArrayBase::GetFirstFileType(CJString& out) const
{
    std::vector<CJString> types;
    GetFileTypes(types);
    if (types.empty())
        out.Empty();
    else
        out = types.front();
    return out;
}

void CObjectArrayBase::EnumerateFolder(
    const CJString& searchFolder, const std::vector<CJString>& types, bool folders, uint32_t modeFlags)
{
    // The "::" on the calls below picks the free function; the plain name would find the member
    // EnumerateFiles, which itself calls this method.
    CEnumerateFilesCallbackTemplate<CObjectArrayBase> receiver(*this);
    CEnumerateFilesOptions options;
    // Items that are folders need a single pass, and the file types play no part in it.
    if (folders) {
        options.SetFolderForSubfolders(searchFolder.GetCString(), true);
        options.SetRecursionMode(CEnumerateFilesOptions::kRecurseSkipDashFolders);
        ::EnumerateFiles(receiver, options, modeFlags);
        return;
    }
    // One pass per type, so "laser.abc" and "laser.def" can give two entries that both shrink to
    // "laser"; RemoveDuplicateEntries merges them later.
    for (const CJString& type : types) {
        options.SetFolderAndExtension(searchFolder.GetCString(), type.GetCString());
        options.SetRecursionMode(CEnumerateFilesOptions::kRecurseSkipDashFolders);
        ::EnumerateFiles(receiver, options, modeFlags);
    }
}

void CObjectArrayBase::EnumerateFiles(const char* folders, uint32_t modeFlags)
{
    // This enumeration stands for any pending one: the tree built at its
    // end counts the entries, which must not start that one inside it.
    m_bEnumerationPending = false;
    CJString listName(m_DisplayName);
    if (listName.IsEmpty()) {
        if (const CFileListListItem* item = CFileListList::GetGlobal().FindItemByList(this))
            listName = item->m_Name;
    }
    CJString line;
    line.Format("Enumerating %s...", listName.GetCString());
    CStartupLog::Get().WriteText(line.GetCString(), true, 0);

    std::vector<CJString> types;
    GetFileTypes(types);
    DeleteAllEntries();

    // Only the text before '|' is searched.
    CJString folder(folders);
    // Together with the stripping below, "/weapons/|more" becomes "weapons", the form that
    // GetItemPath joins to item names.
    const int32_t bar = folder.FindChar('|');
    if (bar >= 0)
        folder.SetLength(bar);
    StripLeadingSeparators(folder);
    StripTrailingSeparators(folder);
    m_Folder = folder;

    CJString searchFolder(folder);
    // An empty folder gets no separator, since a lone "/" would make the search path absolute.
    if (searchFolder.IsNotEmpty())
        searchFolder.AppendChar('/');
    EnumerateFolder(searchFolder, types, m_Kind.m_bItemsAreFolders, modeFlags);

    // No sources: the items the caches hold.
    if (m_Entries.GetCount() == 0) {
        // searchFolder is overwritten on purpose: the trimming loop below must strip the prefix
        // that the entries were really found under.
        searchFolder = GetCacheFolderName();
        searchFolder.AppendChar('/');
        if (folder.IsNotEmpty()) {
            searchFolder.AppendString(folder);
            searchFolder.AppendChar('/');
        }
        if (m_Kind.m_pCacheKind && *m_Kind.m_pCacheKind) {
            CJString cacheType(".");
            cacheType.AppendChars(m_Kind.m_pCacheKind);
            // Added to types so that the cache ending is trimmed from the names too. The search
            // itself uses this one type and looks for files, even where the items are folders.
            types.push_back(cacheType);
            EnumerateFolder(searchFolder, { cacheType }, false, modeFlags);
        }
    }

    for (uint32_t i = 0; i < m_Entries.GetCount(); ++i) {
        CJString& name = EntryAt(i)->m_Name;
        // Cuts a found path to its item name: with the search folder "weapons/" and the type
        // ".abc", "weapons/guns/laser.abc" becomes "guns/laser".
        name.StripPrefixNoCaseString(searchFolder);
        for (const CJString& type : types)
            name.StripSuffixNoCaseString(type);
        // last is where the file part begins, so one leading dash is dropped there: "guns/-laser"
        // has last 5 and becomes "guns/laser". The length test covers a name with no file part.
        const uint32_t last = GetFolderPartLength(name);
        if (last < name.GetLength() && name.GetAt(last) == '-')
            name.Delete(last, 1);
    }

    // The names were cut to their item names above, and now move.
    ForgetNameIndex();
    // Ignores case and is stable, so names that compare equal stay in the order they were found
    // and the earliest one survives the removal of duplicates.
    std::stable_sort(
        m_Entries.begin(), m_Entries.end(), [](const CObjectArrayEntry* a, const CObjectArrayEntry* b) {
            return platform::AsciiStrICmp(a->m_Name.GetCString(), b->m_Name.GetCString()) < 0;
        });
    // Each AddFileEntry cleared this flag, so it can be set only now. The next call relies on the
    // order as well, since it compares neighbours only.
    SetSorted(true);
    RemoveDuplicateEntries();
    RebuildTree();
}

void CObjectArrayBase::RebuildTree()
{
    // Refilling the existing tree, not replacing it, keeps pointers obtained from GetTree valid.
    if (m_pTree)
        m_pTree->Build(this);
    else
        m_pTree = new CDirectoryTree(this);
}

void CObjectArrayBase::GetItemPath(const CJString& name, CJString& out) const
{
    // With the folder "weapons", "laser" gives "weapons/laser". A leading separator means the name
    // is not below the library's folder, so "/shared/laser" gives "shared/laser", and a name that
    // begins with '.' is taken as it stands.
    if (name.IsNotEmpty() && IsPathSeparator(name.GetAt(0))) {
        out = name;
        StripLeadingSeparators(out);
    } else if (name.IsEmpty() || name.GetAt(0) == '.' || m_Folder.IsEmpty()) {
        out = name;
    } else {
        out = m_Folder;
        out.AppendChar('/');
        out.AppendString(name);
    }
}

// --- entries ---------------------------------------------------------------------------------

uint32_t CObjectArrayBase::AddEntry(CObject* object, const char* name)
{
    // Has to come first: a pending enumeration started later would begin by deleting all entries,
    // the new one included.
    EnsureEnumerated();
    const uint32_t index = m_Entries.Add(new CObjectArrayEntry(name, object));
    IndexLastEntry();
    // The entry goes at the end, whatever its name, so the order no longer holds.
    SetSorted(false);
    RebuildTree();
    return index;
}

// Drops the entry without touching its file. Index values that callers hold may no longer match
// their items afterwards.
void CObjectArrayBase::RemoveEntry(uint32_t index)
{
    if (index >= m_Entries.GetCount())
        return;
    ForgetNameIndex();
    delete m_Entries[index];
    m_Entries.RemoveAt(index);
    RebuildTree();
}

void CObjectArrayBase::RemoveDuplicateEntries()
{
    ForgetNameIndex();
    // Runs from the back, so a removal does not disturb the pairs still to be compared. It stops
    // at i = 1, the last entry with a neighbour before it; lists of 0 or 1 entries skip the loop.
    for (uint32_t i = m_Entries.GetCount(); i-- > 1;) {
        if (EntryAt(i)->m_Name.CompareNoCase(EntryAt(i - 1)->m_Name) == 0) {
            delete m_Entries[i];
            m_Entries.RemoveAt(i);
        }
    }
}

// Adds a name without an object, which GetAtObject loads later. Unlike AddEntry it leaves the tree
// alone; EnumerateFiles rebuilds that once at its end.
void CObjectArrayBase::AddFileEntry(const char* name)
{
    m_Entries.Add(new CObjectArrayEntry(name));
    IndexLastEntry();
    SetSorted(false);
}

// --- the concrete lists ----------------------------------------------------------------------

int32_t CObjectArrayBase::AddNewItem(const char* name)
{
    EnsureEnumerated();
    CClassInfo* classInfo = GetObjectClassInfo();
    if (!name || !classInfo)
        return -1;
    CJString itemName(name);
    CJString type;
    // Item names carry no type, so "laser.abc" and "laser" ask for the same item when the first
    // type is ".abc".
    itemName.StripSuffixNoCaseString(GetFirstFileType(type));
    if (!IsSafeItemName(itemName))
        return -1;
    CObject* object = classInfo->CreateObject();
    if (!object)
        return -1;
    object->ResetToDefaults();
    // The object is added before it is saved: the save is given only the object, and
    // GetObjectFilePath can name a file only for an object held in an entry.
    const uint32_t index = AddEntry(object, itemName.GetCString());
    SaveObjectToItsFile(object);
    return int32_t(index);
}

int32_t CObjectArrayBase::AddNewFileFromOptions(CNewFileOptions* options)
{
    EnsureEnumerated();
    if (!options)
        return -1;
    CJString itemName(options->m_FileName);
    CJString type;
    itemName.StripSuffixNoCaseString(GetFirstFileType(type));
    if (!IsSafeItemName(itemName))
        return -1;
    CObject* object = nullptr;
    // A template wins over the class. It is cloned, so the list holds an object of its own and the
    // caller keeps the template.
    if (options->m_pTemplate) {
        object = options->m_pTemplate->Clone();
    } else if (CClassInfo* classInfo = options->GetClassToCreate()) {
        object = classInfo->CreateObject();
        if (object)
            object->ResetToDefaults();
    }
    if (!object)
        return -1;
    const uint32_t index = AddEntry(object, itemName.GetCString());
    // An entry without its file would be gone at the next start, and the
    // name would then be free again: a new file that cannot be written is
    // no new item.
    if (!WriteNewItemFile(index)) {
        RemoveEntry(index);
        return -1;
    }
    // Sent only after the file is written, so listeners do not hear of an item that is then
    // withdrawn.
    BroadcastItemAddedToVirtualArray(this, index);
    return int32_t(index);
}

bool CObjectArrayBase::WriteNewItemFile(uint32_t index)
{
    CObject* object = index < m_Entries.GetCount() ? EntryAt(index)->m_pObject : nullptr;
    return object && SaveObjectToItsFile(object);
}

CNewFileOptions* CObjectArrayBase::MakeNewFileOptions()
{
    EnsureEnumerated();
    CJString type;
    GetFirstFileType(type);
    CClassInfo* classInfo = GetObjectClassInfo();
    // A usable type is a '.' and at least one more character. Without that, or without a class, no
    // file could be named or object made, and the caller gets null.
    if (type.GetLength() < 2 || !classInfo)
        return nullptr;
    auto* options = new CNewFileOptionsCObject;
    options->m_Folder = m_Folder;
    options->m_FileType = type;
    classInfo->GetShortName(options->m_ClassDisplayName);
    options->m_pOfferedClass = classInfo;
    // The choice starts at the base class itself, so the options are usable even if no other class
    // is picked. The list keeps no pointer to the record it returns.
    options->m_pCreateClass = classInfo;
    return options;
}
