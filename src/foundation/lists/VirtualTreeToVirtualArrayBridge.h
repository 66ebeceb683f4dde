// CVirtualTreeToVirtualArrayBridge: a named-item array shown as a tree of one
// level, for views that take a tree. The root's handle is kNoHandle; every
// item's handle is its index.
#pragma once

#include "foundation/lists/VirtualTree.h"

class CVirtualTreeToVirtualArrayBridge : public CVirtualTree {
public:
    // array is not owned and must outlive the bridge.
    explicit CVirtualTreeToVirtualArrayBridge(CVirtualArray* array)
        : m_pArray(array)
    {
    }

    Handle GetRoot() const override { return kNoHandle; }
    Handle GetParent(Handle) const override { return kNoHandle; }
    // The root: the array's list name; an item: its name.
    CJString& GetName(CJString& out, Handle handle) const override;
    CJString& GetDisplayName(CJString& out, Handle handle) const override;
    uint32_t GetChildCount(Handle handle) const override;
    Handle GetChild(Handle handle, uint32_t index) const override;
    CVirtualArray* GetSourceArray() const override { return m_pArray; }
    bool IsItemEnabled(Handle handle) const override;
    bool QueryItemFlag(Handle handle) const override;

private:
    CVirtualArray* m_pArray;
};
