/*
 * Collects the files an enumeration finds into a sorted list and hands their names out one after
 * another in a chosen order. Fill drives the work: enumerate, strip the folder, sort, build the
 * pick order, build the tree. m_PickOrder holds indices into m_Items and m_Cursor the place of the
 * next pick, so both fit only the item order that Fill left behind. PickNext moves the cursor on
 * and starts a new pass at the end, which in shuffled mode means a new shuffle.
 */
#include "foundation/lists/FileList.h"

#include <algorithm>
#include <numeric>

#include "foundation/files/EnumerateFiles.h"
#include "foundation/files/PathFunctions.h"
#include "foundation/lists/DirectoryTree.h"
#include "foundation/math/Random.h"
#include "foundation/memory/ArrayHelpers.h"
#include "platform/AsciiCrt.h"

namespace {

// The receiver CFileList::Fill enumerates into.
class CFileListEnumerateCallback : public CEnumerateFilesCallback {
public:
    explicit CFileListEnumerateCallback(CFileList& list)
        : m_List(list)
    {
    }

    uint32_t GetCount() const override { return m_List.GetCount(); }
    void Add(const char* name, const FileInfo* info) override
    {
        m_List.AddEnumeratedFile(name, info ? info->m_Size : 0);
    }
    bool Contains(const char* name) const override { return m_List.ContainsEnumeratedFile(name); }

private:
    CFileList& m_List;
};

} // namespace

CFileList::CFileList() = default;

CFileList::~CFileList() = default;

uint32_t CFileList::Fill(const CEnumerateFilesOptions& options, uint32_t orderMode,
    FileListIndexCompare compare, uint32_t modeFlags)
{
    m_Folder = options.m_Folder;
    m_OrderMode = orderMode;
    m_Items.clear();
    m_PickOrder.clear();
    m_Cursor = kNone;
    m_LastPicked = kNone;

    CFileListEnumerateCallback receiver(*this);
    m_bFilling = true;
    EnumerateFiles(receiver, options, modeFlags);
    m_bFilling = false;

    // Stripping waits until the enumeration is over, because ContainsEnumeratedFile compares
    // against the names as they were added. It comes before the sort so that the final names are
    // the ones ordered.
    StripFolderFromNames();
    std::stable_sort(m_Items.begin(), m_Items.end(),
        [](const CFileListItem& a, const CFileListItem& b) { return a.m_Name.CompareNoCase(b.m_Name) < 0; });
    BuildPickOrder(compare);

    // The tree reads the names, so it is built over the final item order.
    m_pTree = std::make_unique<CDirectoryTree>(this);
    return GetCount();
}

// With folder "data/maps", the name "data/maps/a.txt" first becomes "/a.txt" and then "a.txt";
// with "data/maps/" one step is enough.
void CFileList::StripFolderFromNames()
{
    // An empty folder has nothing to strip, and length - 1 below would wrap.
    if (m_Folder.IsEmpty())
        return;
    const uint32_t length = m_Folder.GetLength();
    const char last = m_Folder.GetCString()[length - 1];
    const bool endsWithSeparator = last == '/' || last == '\\';
    for (CFileListItem& item : m_Items) {
        // A folder given without its final '/' leaves the '/' behind.
        if (item.m_Name.StripPrefixNoCaseString(m_Folder) && !endsWithSeparator)
            item.m_Name.StripPrefixNoCase("/");
    }
}

// Starts from list order, which stays in effect for an unknown mode and for kOrderByCaller without
// a compare function.
void CFileList::BuildPickOrder(FileListIndexCompare compare)
{
    const uint32_t n = GetCount();
    m_PickOrder.resize(n);
    std::iota(m_PickOrder.begin(), m_PickOrder.end(), 0u);
    m_Cursor = 0;
    switch (m_OrderMode) {
    case kOrderShuffled:
        Shuffle();
        break;
    case kOrderByName:
        std::stable_sort(m_PickOrder.begin(), m_PickOrder.end(), [this](uint32_t a, uint32_t b) {
            return platform::AsciiStrICmp(m_Items[a].m_Name.GetCString(), m_Items[b].m_Name.GetCString()) < 0;
        });
        break;
    case kOrderByCaller:
        if (compare) {
            std::stable_sort(m_PickOrder.begin(), m_PickOrder.end(),
                [this, compare](uint32_t a, uint32_t b) { return compare(*this, a, b) < 0; });
        }
        break;
    default:
        break;
    }
}

// Shuffles again until the first index differs from the last one picked, so that a new pass does
// not open with the name that closed the old one. A single name could never meet that and an empty
// order has no first index, hence the test on n.
void CFileList::Shuffle()
{
    const uint32_t n = uint32_t(m_PickOrder.size());
    m_Cursor = 0;
    CRandom& random = GetGlobalRandom();
    do {
        std::iota(m_PickOrder.begin(), m_PickOrder.end(), 0u);
        for (uint32_t i = 0; i < n; ++i)
            std::swap(m_PickOrder[i], m_PickOrder[random.GetInt(n)]);
    } while (n >= 2 && m_PickOrder[0] == m_LastPicked);
}

const char* CFileList::PickNext(const char* preferredName)
{
    const uint32_t n = uint32_t(m_PickOrder.size());
    if (n == 0)
        return nullptr;
    if (m_Cursor >= n) {
        if (m_OrderMode == kOrderShuffled)
            Shuffle();
        else
            m_Cursor = 0;
    }

    if (preferredName) {
        const int32_t index = Find(preferredName, -1);
        const auto found = std::find(m_PickOrder.begin(), m_PickOrder.end(), uint32_t(index));
        if (index >= 0 && found != m_PickOrder.end()) {
            // For order A, B, C, D with the cursor at 2, asking for A steps the cursor back to 1
            // and gives B, A, C, D; after the pick the cursor is at 2 again and C is still next.
            const uint32_t position = uint32_t(found - m_PickOrder.begin());
            // Taking back a name already picked in this pass must not skip
            // the name that was due next.
            if (position < m_Cursor)
                --m_Cursor;
            MoveArrayElement(m_PickOrder.data(), sizeof(uint32_t), m_Cursor, position);
        }
    }

    m_LastPicked = m_PickOrder[m_Cursor++];
    return m_Items[m_LastPicked].m_Name.GetCString();
}

CJString CFileList::PickNextPath(const char* preferredName)
{
    CJString path;
    const char* name = PickNext(preferredName);
    if (!name)
        return path;
    path = m_Folder;
    AppendPathComponent(path, name);
    return path;
}

// m_Cursor - 1 is still right after the last name of a pass, because the wrap or new shuffle waits
// for the next PickNext. Before the first pick the result is null.
const char* CFileList::GetLastPickedName() const
{
    if (m_Cursor == 0 || m_Cursor == kNone || m_Cursor > m_PickOrder.size())
        return nullptr;
    return m_Items[m_PickOrder[m_Cursor - 1]].m_Name.GetCString();
}

const char* CFileList::GetItemName(uint32_t index) const
{
    return index < m_Items.size() ? m_Items[index].m_Name.GetCString() : nullptr;
}

CJString& CFileList::GetItemNameString(CJString& out, uint32_t index) const
{
    if (index < m_Items.size())
        out = m_Items[index].m_Name;
    else
        out.Empty();
    return out;
}

// Null before the first Fill; each Fill replaces the tree, so an earlier pointer must not be kept.
CVirtualTree* CFileList::GetTree()
{
    return m_pTree.get();
}

void CFileList::AddEnumeratedFile(const char* name, uint32_t size)
{
    CFileListItem item;
    item.m_Name = name;
    item.m_Size = size;
    m_Items.push_back(std::move(item));
}

bool CFileList::ContainsEnumeratedFile(const char* name) const
{
    if (!name)
        return false;
    for (const CFileListItem& item : m_Items) {
        if (platform::AsciiStrICmp(item.m_Name.GetCString(), name) == 0)
            return true;
    }
    return false;
}
