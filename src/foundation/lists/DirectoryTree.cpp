/*
 * Turns the '/'-separated item names of an array into a folder tree addressed by plain integer
 * handles. Build makes the node table, with node 0 as the root, and records the folder of each
 * item; the query methods then translate handles into items or nodes. Item names, display names
 * and flags are still asked of the array on each call, while the structure and the item count are
 * those of the last Build. With the 2 items "a/x" and "y", the root is handle 2 and folder a is
 * handle 3.
 */
#include "foundation/lists/DirectoryTree.h"

#include <cstring>

#include "foundation/files/PathFunctions.h"
#include "foundation/lists/VirtualArray.h"
#include "platform/AsciiCrt.h"

namespace {

// The name part of an item name; "" for a missing name.
const char* NamePart(const char* path)
{
    return path ? GetFileNamePart(path) : "";
}

} // namespace

CDirectoryTree::CDirectoryTree(CVirtualArray* array)
{
    Build(array);
}

void CDirectoryTree::Build(CVirtualArray* array)
{
    m_Nodes.clear();
    m_Nodes.emplace_back();
    m_ItemFolder.clear();
    m_pArray = array;
    m_ItemCount = array ? array->GetCount() : 0;
    if (array)
        array->GetListName(m_Nodes[0].m_Name);
    m_ItemFolder.resize(m_ItemCount, 0);

    // A null array has a count of 0, so it is not touched here. An item whose name is null or has
    // no '/' goes to the root.
    for (uint32_t i = 0; i < m_ItemCount; ++i) {
        const char* name = array->GetItemName(i);
        const char* cut = name ? std::strrchr(name, '/') : nullptr;
        uint32_t node = 0;
        if (cut) {
            // Walk the folder part one component at a time; empty components
            // (a leading or doubled '/') name no folder.
            for (const char* part = name; part < cut;) {
                // The searched range includes the '/' at cut, so memchr finds one each time and
                // end is never null.
                const char* end = static_cast<const char*>(std::memchr(part, '/', size_t(cut - part) + 1));
                if (end > part)
                    node = FindOrAddFolder(node, part, uint32_t(end - part));
                part = end + 1;
            }
        }
        m_Nodes[node].m_Items.push_back(i);
        m_ItemFolder[i] = node;
    }
}

uint32_t CDirectoryTree::FindOrAddFolder(uint32_t node, const char* name, uint32_t length)
{
    for (uint32_t child : m_Nodes[node].m_Folders) {
        const CJString& childName = m_Nodes[child].m_Name;
        if (childName.GetLength() == length
            && platform::AsciiStrNICmp(childName.GetCString(), name, length) == 0)
            return child;
    }
    // The parent is looked up again by index below, since emplace_back can move the whole table
    // and leave references to nodes dangling.
    const uint32_t made = uint32_t(m_Nodes.size());
    m_Nodes.emplace_back();
    m_Nodes[made].m_Name.AssignCharsN(name, length);
    m_Nodes[made].m_Parent = node;
    m_Nodes[node].m_Folders.push_back(made);
    return made;
}

const CDirectoryTree::FolderNode* CDirectoryTree::NodeOf(Handle handle) const
{
    if (handle < m_ItemCount)
        return nullptr;
    const uint64_t index = uint64_t(handle) - m_ItemCount;
    return index < m_Nodes.size() ? &m_Nodes[size_t(index)] : nullptr;
}

CVirtualTree::Handle CDirectoryTree::GetParent(Handle handle) const
{
    if (IsItem(handle))
        return m_ItemCount + m_ItemFolder[handle];
    const FolderNode* node = NodeOf(handle);
    if (!node || node->m_Parent == kNoNode)
        return kNoHandle;
    return m_ItemCount + node->m_Parent;
}

CJString& CDirectoryTree::GetName(CJString& out, Handle handle) const
{
    if (IsItem(handle)) {
        out = NamePart(m_pArray->GetItemName(handle));
    } else if (const FolderNode* node = NodeOf(handle)) {
        out = node->m_Name;
    } else {
        out.Empty();
    }
    return out;
}

CJString& CDirectoryTree::GetDisplayName(CJString& out, Handle handle) const
{
    if (!IsItem(handle))
        return GetName(out, handle);
    CJString displayName;
    m_pArray->GetItemDisplayName(displayName, handle);
    out = NamePart(displayName.GetCString());
    return out;
}

uint32_t CDirectoryTree::GetChildCount(Handle handle) const
{
    const FolderNode* node = NodeOf(handle);
    return node ? uint32_t(node->m_Items.size() + node->m_Folders.size()) : 0;
}

CVirtualTree::Handle CDirectoryTree::GetChild(Handle handle, uint32_t index) const
{
    const FolderNode* node = NodeOf(handle);
    if (!node)
        return kNoHandle;
    if (index < node->m_Items.size())
        return node->m_Items[index];
    // Folders follow the items: with 2 items and 1 folder, index 2 becomes 0 here and selects the
    // folder.
    index -= uint32_t(node->m_Items.size());
    if (index < node->m_Folders.size())
        return m_ItemCount + node->m_Folders[index];
    return kNoHandle;
}

// Folders count as enabled, and so does a handle that belongs to nothing.
bool CDirectoryTree::IsItemEnabled(Handle handle) const
{
    return IsItem(handle) ? m_pArray->IsItemEnabled(handle) : true;
}

bool CDirectoryTree::QueryItemFlag(Handle handle) const
{
    return IsItem(handle) ? m_pArray->GetReservedFlagTrue() : true;
}
