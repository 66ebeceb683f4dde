// CSoundList: the library of the game's sound effects. Every ".wav" and
// ".ogg" file under its folder is one item with a sound that loads on first
// use; sounds are found and played by name. Browsers list it like any other
// object-file library: usage records, load and reload, and "Play" as the
// item action.
//
// The list owns its sounds and the copies it hands out through
// CreateInstance duplicate a sound that is already loaded, so a copy never
// waits on (and never outlives the use of) an item's sound.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lists/ItemUsageStats.h"
#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"
#include "objects/libraries/ObjectFileArray.h"

class CDirectoryTree;
class CSound;

class CSoundListItem : public CPooledClassBase {
public:
    CJString m_Name;  // relative to the list's folder
    CSound* m_pSound = nullptr;  // owned
    CItemUsageStats m_Usage {};
    uint32_t m_InstanceCount = 0;  // copies handed out and not yet released
};

class CSoundList : public CObjectFileArray {
public:
    // Usage mark set when an item is loaded through the list.
    static constexpr uint32_t kLoadedThroughListMark = 1;

    CSoundList();
    ~CSoundList() override;

    // Registers the list under listName and fills it from folder with one or
    // two extensions (a leading dot is dropped); secondExtension may be null.
    void Enumerate(const char* listName, const char* folder, const char* firstExtension,
        const char* secondExtension);

    // The sorted lookup; then the same name with ".ogg" and ".wav" swapped;
    // then the library's lookup by file name and its renamed items. -1 when
    // nothing matches.
    int32_t FindIndexByName(const char* name, int32_t hint) const;

    // Null out of range; else the item counts as used and its sound learns
    // its index.
    CSound* GetSound(uint32_t index);
    CSound* GetSoundByName(const char* name);
    // While disabled both answer true and play nothing.
    bool PlayByName(const char* name);
    bool Play(uint32_t index);
    // A copy of the item's sound that the caller owns and deletes
    // (DeleteSound), then reports with ReleaseInstance; null when disabled,
    // out of range or without a sound.
    CSound* CreateInstance(uint32_t index);
    void ReleaseInstance(uint32_t index);
    uint32_t GetInstanceCount(uint32_t index) const;
    const char* GetNameAt(uint32_t index) const { return GetItemName(index); }
    // A loaded item goes back to a deferred load of its file.
    void ReloadItem(uint32_t index);
    // Loads without counting a use.
    void LoadItemWithoutMarking(uint32_t index);
    // Bytes of the item's sound data; 0 without a sound.
    uint32_t GetItemMemorySize(uint32_t index) const;

    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    const CJString& GetFolderName() const { return m_Folder; }

    // --- named-item array ------------------------------------------------------------
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return uint32_t(m_Items.size()); }
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;
    CJString& GetListName(CJString& out) const override;
    const char* GetFolder() const override { return m_Folder.GetCString(); }
    bool IsItemLoaded(uint32_t index) const override;
    void LoadItem(uint32_t index) override;
    CVirtualTree* GetTree() override;
    bool HasItemAction() const override { return true; }
    const char* GetItemActionName() const override { return "Play"; }
    void DoItemAction(uint32_t index) override;
    void DoItemSecondaryAction(uint32_t index) override;
    // A sound chosen in an editor is played, as "Play" does.
    void OnItemChosen(uint32_t index) override;
    // Deletes every item's sound, then the items.
    void RemoveAll() override;

    // --- library operations ---------------------------------------------------------
    CItemUsageStats* GetItemInfo(uint32_t index) const override;

private:
    // The item's sound, marked used and told its index; null without one.
    CSound* UseSound(uint32_t index);
    void PlayItem(uint32_t index);

    CJString m_FolderPrefix;  // the folder as enumeration names start with it
    std::vector<std::unique_ptr<CSoundListItem>> m_Items;
    std::unique_ptr<CDirectoryTree> m_pTree;
    CJString m_Folder;
    bool m_bEnabled = true;
};

// The process-wide sound list, built on first use.
CSoundList& GetSoundList();
