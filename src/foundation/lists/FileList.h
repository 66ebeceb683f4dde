// CFileList: the files one enumeration found under a folder, named relative
// to it and kept in case-insensitive order, with a pick order for drawing
// names one after another (the music play lists are built on it): as found,
// shuffled so that a new pass never opens with the name that closed the last
// one, sorted by name, or sorted by the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/text/String.h"

class CDirectoryTree;
class CEnumerateFilesOptions;
class CFileList;

struct CFileListItem {
    CJString m_Name; // relative to the list's folder
    uint32_t m_Size = 0;
};

// Order mode 3: below zero when item a is to be picked before item b.
using FileListIndexCompare = int (*)(const CFileList& list, uint32_t a, uint32_t b);

class CFileList : public CSimpleVirtualArray {
public:
    enum OrderMode : uint32_t {
        kOrderAsFound = 0,
        kOrderShuffled = 1,
        kOrderByName = 2,
        kOrderByCaller = 3,
    };
    static constexpr uint32_t kNone = 0xFFFFFFFF;

    CFileList();
    ~CFileList() override;

    // Empties the list and fills it from the enumeration, then builds the
    // pick order and the folder tree. compare is used by order mode 3 only.
    // Returns the item count.
    uint32_t Fill(const CEnumerateFilesOptions& options, uint32_t orderMode, FileListIndexCompare compare,
        uint32_t modeFlags);

    // The next name of the pick order; null for an empty list. A preferred
    // name that the list holds is moved to the cursor and picked now, and the
    // rest of the pass keeps its order.
    const char* PickNext(const char* preferredName);
    // The folder and the picked name joined as a path; empty for an empty list.
    CJString PickNextPath(const char* preferredName);
    // The name picked last; null before the first pick of a fill.
    const char* GetLastPickedName() const;

    // Null past the end.
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return uint32_t(m_Items.size()); }
    // Null before the first fill.
    CVirtualTree* GetTree() override;

    uint32_t GetItemSize(uint32_t index) const { return index < m_Items.size() ? m_Items[index].m_Size : 0; }
    const CJString& GetFolderName() const { return m_Folder; }
    uint32_t GetOrderMode() const { return m_OrderMode; }
    bool IsFilling() const { return m_bFilling; }

    // The enumeration's side.
    void AddEnumeratedFile(const char* name, uint32_t size);
    // Ignoring case.
    bool ContainsEnumeratedFile(const char* name) const;

private:
    // A new random pass, starting at its first position.
    void Shuffle();
    void StripFolderFromNames();
    void BuildPickOrder(FileListIndexCompare compare);

    CJString m_Folder;
    std::vector<CFileListItem> m_Items;
    std::vector<uint32_t> m_PickOrder; // a permutation of the item indices
    uint32_t m_Cursor = kNone; // next position in the pick order
    uint32_t m_LastPicked = kNone; // item index
    uint32_t m_OrderMode = kOrderAsFound;
    std::unique_ptr<CDirectoryTree> m_pTree;
    bool m_bFilling = false;
};
