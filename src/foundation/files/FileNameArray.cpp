/*
 * Collects what an enumeration reports into an ordered list of records, with a parallel set of
 * lower-case names for quick lookups. Fill empties both and then lets the enumeration add entries
 * through a receiver, so the two must always change together.
 */
#include "foundation/files/FileNameArray.h"

#include "foundation/files/EnumerateFilesReceivers.h"
#include "platform/AsciiCrt.h"

const char* CFileNameArray::GetItemName(uint32_t index) const
{
    return index < m_Records.size() ? m_Records[index].m_Name.GetCString() : "";
}

CJString& CFileNameArray::GetItemNameString(CJString& out, uint32_t index) const
{
    if (index < m_Records.size())
        out = m_Records[index].m_Name;
    else
        out.Empty();
    return out;
}

void CFileNameArray::RemoveAll()
{
    m_Records.clear();
    m_FoldedNames.clear();
}

void CFileNameArray::AddEnumeratedFile(const char* name, const FileInfo* info)
{
    Record record;
    record.m_Name = name;
    // Without info the size and write time stay 0.
    if (info) {
        record.m_Size = info->m_Size;
        record.m_WriteTime = info->m_WriteTime;
    }
    // A repeated name gets another record, while the set holds it once.
    m_Records.push_back(std::move(record));
    m_FoldedNames.insert(platform::AsciiLowerCopy(name));
}

bool CFileNameArray::ContainsEnumeratedFile(const char* name) const
{
    return name && m_FoldedNames.count(platform::AsciiLowerCopy(name)) != 0;
}

uint32_t CFileNameArray::Fill(const CEnumerateFilesOptions& options, uint32_t modeFlags)
{
    RemoveAll();
    CEnumerateFilesCallbackTemplate<CFileNameArray> receiver(*this);
    return EnumerateFiles(receiver, options, modeFlags);
}
