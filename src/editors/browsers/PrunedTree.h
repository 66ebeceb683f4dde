// CPrunedTree: a view of another tree without its childless nodes. Over a
// library's folder tree (items are leaves, folders hold them) only the
// folders remain, which is what the asset browser's folder list shows. It
// keeps nothing but the viewed tree and asks it every question, so it
// follows every change of that tree at once; handles are the viewed tree's.
#pragma once

#include <cstdint>

#include "foundation/lists/VirtualTree.h"

class CPrunedTree : public CVirtualTree {
public:
    // tree is not owned and must outlive the view.
    explicit CPrunedTree(CVirtualTree* tree)
        : m_pInner(tree)
    {
    }

    Handle GetRoot() const override;
    Handle GetParent(Handle handle) const override;
    CJString& GetName(CJString& out, Handle handle) const override;
    // The name: a folder list shows folder names as they are.
    CJString& GetDisplayName(CJString& out, Handle handle) const override;
    // The viewed node's children that have children of their own.
    uint32_t GetChildCount(Handle handle) const override;
    // The index-th of those, in the viewed tree's order; 0 past the last.
    Handle GetChild(Handle handle, uint32_t index) const override;
    CVirtualArray* GetSourceArray() const override;
    bool IsItemEnabled(Handle handle) const override;
    bool QueryItemFlag(Handle handle) const override;

    CVirtualTree* GetInnerTree() const { return m_pInner; }

private:
    CVirtualTree* m_pInner;
};
