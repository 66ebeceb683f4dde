// CListFilter: decides which items of a named-item list are offered by a
// list box or a list property's editor. Owned by whoever makes it; lists
// and properties only point to it.
#pragma once

#include <cstdint>

class CVirtualArray;

class CListFilter {
public:
    virtual ~CListFilter();

    virtual bool AcceptsItem(const CVirtualArray& array, uint32_t index) = 0;
    // Folders of a tree-shaped list; every folder by default.
    virtual bool AcceptsFolder(const char* path);
    virtual bool HidesEmptyFolders();
};
