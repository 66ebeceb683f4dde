// CStaticContentsList: a named-item list over a table of fixed rows in static
// data. Each row starts with a pointer to its name; the table ends with a row
// whose name is null. Rows may also carry an alternate name, matched when no
// main name matches.
#pragma once

#include "foundation/lists/VirtualArray.h"

class CStaticContentsList : public CVirtualArray {
public:
    // rows: the first row; rowStride: bytes from one row to the next; table:
    // the start of the whole table; alternateNames: the first row's
    // alternate-name field (null when the rows have none), stepping by the
    // same stride.
    CStaticContentsList(
        const void* rows, uint32_t rowStride, const void* table, const char* const* alternateNames);

    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    // Only the C-string form searches: the string form answers -1.
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;
    uint32_t GetCount() const override { return m_RowCount; }

    const void* GetTable() const { return m_pTable; }

private:
    const char* RowField(const void* first, uint32_t index) const;

    const void* m_pRows;
    const char* const* m_pAlternateNames;
    const void* m_pTable;
    uint32_t m_RowStride;
    uint32_t m_RowCount = 0;
};
