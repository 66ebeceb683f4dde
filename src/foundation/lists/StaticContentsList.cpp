/*
 * Counts the rows once at construction, then serves names straight from the table without copying
 * it. Find tries the hint, main names, alternate names and lastly the file-name fallback.
 */
#include "foundation/lists/StaticContentsList.h"

#include <cstring>

#include "foundation/text/String.h"
#include "platform/AsciiCrt.h"

namespace {

bool NamesEqual(const char* a, const char* b)
{
    // Only the row's name may be null; Find replaces a null search name beforehand.
    return a && platform::AsciiStrICmp(a, b) == 0;
}

} // namespace

CStaticContentsList::CStaticContentsList(
    const void* rows, uint32_t rowStride, const void* table, const char* const* alternateNames)
    : m_pRows(rows)
    , m_pAlternateNames(alternateNames)
    , m_pTable(table)
    , m_RowStride(rowStride)
{
    // The null name is the only stop, so a table lacking it would be read past its end.
    while (RowField(m_pRows, m_RowCount))
        ++m_RowCount;
}

// The pointer stored at first + index rows. Read by bytes: a row need not be
// laid out for pointer access at every stride.
const char* CStaticContentsList::RowField(const void* first, uint32_t index) const
{
    const char* field;
    std::memcpy(&field, static_cast<const char*>(first) + std::size_t { index } * m_RowStride, sizeof(field));
    return field;
}

const char* CStaticContentsList::GetItemName(uint32_t index) const
{
    return index < m_RowCount ? RowField(m_pRows, index) : nullptr;
}

CJString& CStaticContentsList::GetItemNameString(CJString& out, uint32_t index) const
{
    out = GetItemName(index); // a null name empties out
    return out;
}

int32_t CStaticContentsList::Find(const CJString&, int32_t) const
{
    return -1;
}

int32_t CStaticContentsList::Find(const char* name, int32_t hint) const
{
    if (!name)
        name = "";
    // The cast makes other negative hints huge, so they fail the range check.
    if (hint != -1 && static_cast<uint32_t>(hint) < m_RowCount && NamesEqual(GetItemName(hint), name))
        return hint;
    for (uint32_t i = 0; i < m_RowCount; ++i) {
        if (NamesEqual(GetItemName(i), name))
            return static_cast<int32_t>(i);
    }
    // A separate pass, so a main name in a later row beats an alternate name in an earlier one.
    if (m_pAlternateNames) {
        for (uint32_t i = 0; i < m_RowCount; ++i) {
            if (NamesEqual(RowField(m_pAlternateNames, i), name))
                return static_cast<int32_t>(i);
        }
    }
    return FindByFileNameChars(name);
}
