// CDirectoryTree: the items of a named-item array shown as folders, built
// from the '/'-separated paths of their names. Under each folder its items
// come first, then its subfolders. Folder names compare without regard to
// case; the first spelling met names the folder.
//
// Handles: an item's handle is its index in the array (below the item count
// taken at the build); a folder's handle is the item count plus the folder's
// index in the tree's node table, the root being node 0.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/lists/VirtualTree.h"
#include "foundation/text/String.h"

class CDirectoryTree : public CVirtualTree {
public:
    // Builds the tree of array (not owned; it must outlive the tree).
    explicit CDirectoryTree(CVirtualArray* array);
    ~CDirectoryTree() override = default;

    CDirectoryTree(const CDirectoryTree&) = delete;
    CDirectoryTree& operator=(const CDirectoryTree&) = delete;

    // Forgets every folder and builds the tree again from array.
    void Build(CVirtualArray* array);

    Handle GetRoot() const override { return m_ItemCount; }
    // A folder's parent folder; kNoHandle for the root.
    Handle GetParent(Handle handle) const override;
    CJString& GetName(CJString& out, Handle handle) const override;
    CJString& GetDisplayName(CJString& out, Handle handle) const override;
    uint32_t GetChildCount(Handle handle) const override;
    Handle GetChild(Handle handle, uint32_t index) const override;
    CVirtualArray* GetSourceArray() const override { return m_pArray; }
    bool IsItemEnabled(Handle handle) const override;
    bool QueryItemFlag(Handle handle) const override;

    uint32_t GetItemCount() const { return m_ItemCount; }
    uint32_t GetFolderCount() const { return uint32_t(m_Nodes.size()); }

private:
    static constexpr uint32_t kNoNode = 0xFFFFFFFF;

    struct FolderNode {
        CJString m_Name;
        std::vector<uint32_t> m_Folders; // node indices, in the order met
        std::vector<uint32_t> m_Items; // item indices, in array order
        uint32_t m_Parent = kNoNode; // node index; none for the root
    };

    bool IsItem(Handle handle) const { return handle < m_ItemCount; }
    // The node of a folder handle, or null for any other handle.
    const FolderNode* NodeOf(Handle handle) const;
    // The child folder of node called name (ignoring case), made when missing.
    uint32_t FindOrAddFolder(uint32_t node, const char* name, uint32_t length);

    CVirtualArray* m_pArray = nullptr;
    uint32_t m_ItemCount = 0;
    std::vector<FolderNode> m_Nodes; // [0] is the root
    std::vector<uint32_t> m_ItemFolder; // the node holding each item
};
