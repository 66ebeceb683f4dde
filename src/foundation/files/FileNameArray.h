// CFileNameArray: the names an enumeration found, with their sizes and
// write times, as a named-item list that browsers can show.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/files/EnumerateFiles.h"
#include "foundation/lists/SimpleVirtualArray.h"
#include "foundation/text/String.h"

class CFileNameArray : public CSimpleVirtualArray {
public:
    CFileNameArray() = default;
    ~CFileNameArray() override = default;

    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    uint32_t GetCount() const override { return uint32_t(m_Records.size()); }
    void RemoveAll() override;

    // The enumeration's side (through CEnumerateFilesCallbackTemplate).
    virtual uint32_t GetRecordCount() const { return uint32_t(m_Records.size()); }
    virtual uint32_t GetEnumeratedCount() const { return uint32_t(m_Records.size()); }
    virtual void AddEnumeratedFile(const char* name, const FileInfo* info);
    // Ignoring case.
    virtual bool ContainsEnumeratedFile(const char* name) const;

    // Empties the array, then enumerates into it; the count.
    uint32_t Fill(const CEnumerateFilesOptions& options, uint32_t modeFlags);
    CJString& GetName(CJString& out, uint32_t index) const { return GetItemNameString(out, index); }
    uint32_t GetSize(uint32_t index) const { return index < m_Records.size() ? m_Records[index].m_Size : 0; }
    uint64_t GetWriteTime(uint32_t index) const
    {
        return index < m_Records.size() ? m_Records[index].m_WriteTime : 0;
    }

private:
    struct Record {
        CJString m_Name;
        uint32_t m_Size = 0;
        uint64_t m_WriteTime = 0;
    };
    std::vector<Record> m_Records;
    // The names folded to lower case: Contains is asked once per name offered,
    // so it must not walk the whole array.
    std::unordered_set<std::string> m_FoldedNames;
};
