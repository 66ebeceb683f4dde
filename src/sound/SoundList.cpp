/*
 * Fills a library with one item per sound file and plays the sounds by index or name. Enumerate
 * collects names through a receiver, gives each item a deferred sound, sorts the items and builds
 * the tree last, since positions are final only then. Lookups turn a name into an index, and
 * UseSound turns an index into a sound while recording the use; playing and copying both go
 * through it. Indexes, item names and sound pointers from an earlier fill are invalid after
 * RemoveAll, which Enumerate calls itself.
 */
#include "sound/SoundList.h"

#include <algorithm>
#include <cstring>

#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/lists/FileListList.h"
#include "foundation/system/PerformanceMonitor.h"
#include "platform/AsciiCrt.h"
#include "sound/Sound.h"
#include "sound/SoundDevice.h"
#include "sound/SoundExtension.h"

namespace {

// The enumeration's receiver: names arrive with the folder in front, items
// keep them relative to it, and a name met twice (disk and archive, in any
// case) stays one item.
class CSoundListEnumerateCallback : public CEnumerateFilesCallback {
public:
    // Keeps references only, so the item vector and the prefix must outlive the receiver;
    // Enumerate uses it as a local.
    CSoundListEnumerateCallback(std::vector<std::unique_ptr<CSoundListItem>>& items, const CJString& prefix)
        : m_Items(items)
        , m_Prefix(prefix)
    {
    }

    uint32_t GetCount() const override { return uint32_t(m_Items.size()); }
    // Does not test for a repeated name itself; Contains answers that question. The item has no
    // sound until Enumerate has collected all names.
    void Add(const char* name, const FileInfo*) override
    {
        auto item = std::make_unique<CSoundListItem>();
        item->m_Name = Relative(name);
        m_Items.push_back(std::move(item));
    }
    bool Contains(const char* name) const override
    {
        // The stored names are relative, so the one asked for must be too. The scan is linear
        // because the items are not sorted yet.
        const char* relative = Relative(name);
        return std::any_of(m_Items.begin(), m_Items.end(), [relative](const auto& item) {
            return platform::AsciiStrICmp(item->m_Name.GetCString(), relative) == 0;
        });
    }

private:
    const char* Relative(const char* name) const
    {
        // With the prefix "Sounds/", "sounds/ui/click.wav" gives "ui/click.wav". The result points
        // into name, and null becomes an empty string.
        const uint32_t length = m_Prefix.GetLength();
        if (name && length && platform::AsciiStrNICmp(name, m_Prefix.GetCString(), length) == 0)
            return name + length;
        return name ? name : "";
    }

    std::vector<std::unique_ptr<CSoundListItem>>& m_Items;
    const CJString& m_Prefix;
};


} // namespace

CSoundList& GetSoundList()
{
    // The device is built first so that it outlives the list's sounds.
    GetSoundDevice();
    static CSoundList list;
    return list;
}

CSoundList::CSoundList() = default;

CSoundList::~CSoundList()
{
    RemoveAll();
    // The global registry refers to this list by pointer, which must not stay behind.
    CFileListList::ForgetInGlobal(this);
}

void CSoundList::Enumerate(const char* listName, const char* folder, const char* firstExtension,
    const char* secondExtension)
{
    m_Folder = folder ? folder : "";
    CFileListList& registry = CFileListList::GetGlobal();
    // Filling again must not list the library twice in the browsers.
    if (registry.IndexOfList(this) < 0)
        registry.Add(listName ? listName : "", m_Folder.GetCString(), this, 0, 0);
    RemoveAll();

    m_FolderPrefix = m_Folder;
    const uint32_t length = m_FolderPrefix.GetLength();
    // An empty folder keeps an empty prefix; the length test also guards the index length - 1.
    if (length && !IsPathSeparator(m_FolderPrefix.GetCString()[length - 1]))
        m_FolderPrefix.AppendChars("/");
    CEnumerateFilesOptions options;
    options.SetFolderAndExtension(m_FolderPrefix.GetCString(), firstExtension ? firstExtension : "");
    if (secondExtension)
        options.AddExtension(secondExtension);
    CSoundListEnumerateCallback receiver(m_Items, m_FolderPrefix);
    EnumerateFiles(receiver, options, 0);

    CSoundDevice& device = GetSoundDevice();
    for (auto& item : m_Items) {
        CJString path = m_Folder;
        AppendPathComponent(path, item->m_Name.GetCString());
        item->m_pSound = device.CreateSound();
        item->m_pSound->Load(path.GetCString(), false, kLoadDeferred, 0);
    }

    // One item or none needs no sorting, and the sorted flag then stays off as RemoveAll left it.
    if (m_Items.size() > 1) {
        std::stable_sort(m_Items.begin(), m_Items.end(), [](const auto& a, const auto& b) {
            return platform::AsciiStrICmp(a->m_Name.GetCString(), b->m_Name.GetCString()) < 0;
        });
        SetSorted(true);
    }
    m_pTree = std::make_unique<CDirectoryTree>(this);
}

int32_t CSoundList::FindIndexByName(const char* name, int32_t hint) const
{
    if (!name)
        return -1;
    const int32_t found = FindSortedChars(name, hint);
    if (found != -1)
        return found;
    // The timing covers only names that the sorted lookup missed.
    static CPerformanceMonitor monitor("SoundReFinding");
    CPerformanceMonitorScope timing(monitor);
    CJString other;
    if (SwapSoundExtension(name, other)) {
        const int32_t again = FindSortedChars(other.GetCString(), hint);
        if (again != -1)
            return again;
    }
    // Called by class name because the virtual Find leads back here.
    return CObjectFileArray::Find(name, hint);
}

int32_t CSoundList::Find(const CJString& name, int32_t hint) const
{
    // Declared outside the call so that converted text lives until the lookup is done.
    CJString narrow;
    return FindIndexByName(name.IsWide() ? name.ToEightBitText(narrow).GetCString() : name.GetCString(), hint);
}

int32_t CSoundList::Find(const char* name, int32_t hint) const
{
    return FindIndexByName(name, hint);
}

CSound* CSoundList::UseSound(uint32_t index)
{
    if (index >= m_Items.size())
        return nullptr;
    CSoundListItem& item = *m_Items[index];
    if (!item.m_pSound)
        return nullptr;
    item.m_Usage.MarkUsed();
    item.m_pSound->SetListIndex(int32_t(index));
    return item.m_pSound;
}

CSound* CSoundList::GetSound(uint32_t index)
{
    return UseSound(index);
}

CSound* CSoundList::GetSoundByName(const char* name)
{
    if (m_Items.empty())
        return nullptr;
    // A null name comes back as -1 and so gives null.
    const int32_t index = FindIndexByName(name, -1);
    return index < 0 ? nullptr : GetSound(uint32_t(index));
}

bool CSoundList::PlayByName(const char* name)
{
    if (!m_bEnabled)
        return true;
    CSound* sound = GetSoundByName(name);
    if (!sound)
        return false;
    // True means the name was found; the result of Play is not passed on.
    sound->Play(kPlayOnCopyWhenBusy);
    return true;
}

bool CSoundList::Play(uint32_t index)
{
    if (!m_bEnabled)
        return true;
    CSound* sound = UseSound(index);
    if (!sound)
        return false;
    sound->Play(kPlayOnCopyWhenBusy);
    return true;
}

CSound* CSoundList::CreateInstance(uint32_t index)
{
    if (!m_bEnabled)
        return nullptr;
    CSound* source = UseSound(index);
    if (!source)
        return nullptr;
    // Loaded first, so the copy shares the data at once instead of keeping
    // a pointer to a sound the list may delete before the copy's first use.
    source->EnsureLoaded();
    CSound* copy = GetSoundDevice().CreateSound();
    copy->Duplicate(source);
    ++m_Items[index]->m_InstanceCount;
    return copy;
}

void CSoundList::ReleaseInstance(uint32_t index)
{
    // A surplus release is ignored, since the unsigned count would wrap from 0 to 4294967295.
    if (index < m_Items.size() && m_Items[index]->m_InstanceCount > 0)
        --m_Items[index]->m_InstanceCount;
}

uint32_t CSoundList::GetInstanceCount(uint32_t index) const
{
    return index < m_Items.size() ? m_Items[index]->m_InstanceCount : 0;
}

void CSoundList::ReloadItem(uint32_t index)
{
    if (index >= m_Items.size())
        return;
    CSoundListItem& item = *m_Items[index];
    // A sound that has not loaded yet will read the file on first use anyway.
    if (!item.m_pSound || !item.m_pSound->IsLoaded())
        return;
    item.m_Usage.MarkUnloaded();
    // The old sound object is gone, so pointers that GetSound gave out for this item end here.
    DeleteSound(item.m_pSound);
    CJString path = m_Folder;
    AppendPathComponent(path, item.m_Name.GetCString());
    item.m_pSound = GetSoundDevice().CreateSound();
    item.m_pSound->Load(path.GetCString(), false, kLoadDeferred, 0);
}

void CSoundList::LoadItemWithoutMarking(uint32_t index)
{
    if (index >= m_Items.size() || !m_Items[index]->m_pSound)
        return;
    CSoundListItem& item = *m_Items[index];
    item.m_pSound->EnsureLoaded();
    item.m_pSound->SetListIndex(int32_t(index));
}

uint32_t CSoundList::GetItemMemorySize(uint32_t index) const
{
    if (index >= m_Items.size() || !m_Items[index]->m_pSound)
        return 0;
    return m_Items[index]->m_pSound->GetDataSize();
}

const char* CSoundList::GetItemName(uint32_t index) const
{
    return index < m_Items.size() ? m_Items[index]->m_Name.GetCString() : nullptr;
}

CJString& CSoundList::GetItemNameString(CJString& out, uint32_t index) const
{
    if (index < m_Items.size())
        out = m_Items[index]->m_Name;
    else
        out.Empty();
    return out;
}

CJString& CSoundList::GetListName(CJString& out) const
{
    out = "Sound List";
    return out;
}

bool CSoundList::IsItemLoaded(uint32_t index) const
{
    return index < m_Items.size() && m_Items[index]->m_pSound && m_Items[index]->m_pSound->IsLoaded();
}

void CSoundList::LoadItem(uint32_t index)
{
    if (index >= m_Items.size() || !m_Items[index]->m_pSound)
        return;
    CSoundListItem& item = *m_Items[index];
    item.m_pSound->EnsureLoaded();
    // Does not go through MarkUsed as UseSound does: this is a load, not a use.
    item.m_Usage.m_Marks[1] = kLoadedThroughListMark;
    item.m_pSound->SetListIndex(int32_t(index));
}

CVirtualTree* CSoundList::GetTree()
{
    return m_pTree.get();
}

void CSoundList::PlayItem(uint32_t index)
{
    // Does not test m_bEnabled, so a browser can play an item while Play and PlayByName are
    // switched off.
    if (CSound* sound = UseSound(index))
        sound->Play(kPlayOnCopyWhenBusy);
}

void CSoundList::DoItemAction(uint32_t index)
{
    PlayItem(index);
}

void CSoundList::DoItemSecondaryAction(uint32_t index)
{
    PlayItem(index);
}

void CSoundList::OnItemChosen(uint32_t index)
{
    PlayItem(index);
}

void CSoundList::RemoveAll()
{
    for (auto& item : m_Items) {
        // Clearing the vector would not free the sounds, which the items hold by raw pointer.
        DeleteSound(item->m_pSound);
        item->m_pSound = nullptr;
    }
    m_Items.clear();
    // The tree holds item indexes: it goes with them.
    m_pTree.reset();
    SetSorted(false);
}

CItemUsageStats* CSoundList::GetItemInfo(uint32_t index) const
{
    // The record lives inside the item, which the vector holds by pointer, so sorting does not
    // move it; RemoveAll ends it.
    return index < m_Items.size() ? &m_Items[index]->m_Usage : nullptr;
}
