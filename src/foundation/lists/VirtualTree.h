// CVirtualTree: how browsers and list boxes show a named-item array as a tree.
// Nodes are plain 32-bit handles whose meaning belongs to each tree; a tree
// never hands out an address, so a handle can be stored anywhere a number
// can.
#pragma once

#include <cstdint>

class CJString;
class CVirtualArray;

class CVirtualTree {
public:
    using Handle = uint32_t;
    // "No node": the parent of a root, or a child that does not exist.
    static constexpr Handle kNoHandle = 0xFFFFFFFF;

    virtual Handle GetRoot() const = 0;
    virtual Handle GetParent(Handle handle) const = 0;
    virtual CJString& GetName(CJString& out, Handle handle) const = 0;
    virtual CJString& GetDisplayName(CJString& out, Handle handle) const = 0;
    // Empty for the root; else the parent's path, a '/' unless the parent is
    // the root, and the node's name.
    virtual CJString& GetPath(CJString& out, Handle handle) const;
    virtual uint32_t GetChildCount(Handle handle) const = 0;
    virtual Handle GetChild(Handle handle, uint32_t index) const = 0;
    virtual CVirtualArray* GetSourceArray() const = 0;
    // Reserved; no tree answers anything but 0.
    virtual uint32_t ReservedQuery() const { return 0; }
    virtual bool IsItemEnabled(Handle handle) const = 0;
    virtual bool QueryItemFlag(Handle handle) const = 0;
    virtual ~CVirtualTree() = default;
};
