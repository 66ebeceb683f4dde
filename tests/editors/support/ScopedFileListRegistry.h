// Empties the process-wide registry of object-file lists for a test and puts
// its entries back afterwards, in their order: the dependency searches walk
// every registered library, and the libraries other tests of the program
// registered (over folders that are gone) are none of this test's business.
// Lists registered during the scope must be gone, or be removed, by its end.
#pragma once

#include <vector>

#include "foundation/lists/FileListList.h"

namespace editors_test {

class ScopedFileListRegistry {
public:
    ScopedFileListRegistry()
    {
        CFileListList& registry = CFileListList::GetGlobal();
        for (uint32_t i = 0; i < registry.GetCount(); ++i)
            m_Saved.push_back(registry.GetItem(i));
        Clear();
    }
    ~ScopedFileListRegistry()
    {
        Clear();
        CFileListList& registry = CFileListList::GetGlobal();
        for (const CFileListListItem& item : m_Saved) {
            if (item.m_pObjectFileList)
                registry.AddObjectFileList(item.m_Name.GetCString(), item.m_Folder.GetCString(),
                    item.m_pObjectFileList, item.m_Tag, item.m_Flag);
            else
                registry.Add(item.m_Name.GetCString(), item.m_Folder.GetCString(), item.m_pList, item.m_Tag,
                    item.m_Flag);
        }
    }
    ScopedFileListRegistry(const ScopedFileListRegistry&) = delete;
    ScopedFileListRegistry& operator=(const ScopedFileListRegistry&) = delete;

    static void Clear()
    {
        CFileListList& registry = CFileListList::GetGlobal();
        while (registry.GetCount() > 0)
            registry.Remove(registry.GetItem(registry.GetCount() - 1).m_pList);
    }

private:
    std::vector<CFileListListItem> m_Saved;
};

} // namespace editors_test
