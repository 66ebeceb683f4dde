/*
 * Stores one record per array at the position given by the array's id; Find also compares the
 * array's address, so a null answer means Add must come first.
 */
#include "objects/messages/ItemIndexTable.h"

#include "foundation/lists/VirtualArray.h"

CItemIndexTable::SRecord* CItemIndexTable::Find(const CVirtualArray& array)
{
    int32_t id = array.GetArrayId();
    if (id < 0 || static_cast<uint32_t>(id) >= m_Records.size())
        return nullptr;
    SRecord* record = m_Records[static_cast<uint32_t>(id)].get();
    // Ids are reused once an array is gone; its successor starts unknown.
    if (!record || record->m_pArray != &array)
        return nullptr;
    return record;
}

CItemIndexTable::SRecord& CItemIndexTable::Add(const CVirtualArray& array, uint32_t count)
{
    auto id = static_cast<uint32_t>(array.GetArrayId());
    // The gap is filled with null records: id 5 in an empty table makes six entries.
    if (id >= m_Records.size())
        m_Records.resize(id + 1);
    auto record = std::make_unique<SRecord>();
    record->m_pArray = &array;
    record->m_Count = count;
    record->m_Slots.assign(count, kUnknown);
    // Frees any record held under this id, ending pointers to it.
    m_Records[id] = std::move(record);
    return *m_Records[id];
}

void CItemIndexTable::Clear()
{
    m_Records.clear();
}
