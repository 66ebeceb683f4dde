// CItemIndexTable: what one side of a message link knows about the items of
// each named-item array it has exchanged references to. Indexed by the
// array's process-wide id, so the lookup per reference is one array access.
//
// A record is made the first time an array is referenced and keeps one slot
// per item announced for it. The writer marks a slot kSent once the item's
// name went out; the reader stores the local index the received name maps to.
// kUnknown means "name not exchanged yet" on both sides.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CVirtualArray;

class CItemIndexTable {
public:
    static constexpr int32_t kUnknown = -1;
    static constexpr int32_t kSent = 0;

    struct SRecord {
        const CVirtualArray* m_pArray = nullptr;
        uint32_t m_Count = 0;
        std::vector<int32_t> m_Slots; // m_Count entries
    };

    CItemIndexTable() = default;
    CItemIndexTable(const CItemIndexTable&) = delete;
    CItemIndexTable& operator=(const CItemIndexTable&) = delete;

    // The array's record, null when none was made. A record left by an
    // earlier array that had the same id does not count.
    SRecord* Find(const CVirtualArray& array);
    // A new record with count slots, all kUnknown; replaces whatever the
    // array's id slot held.
    SRecord& Add(const CVirtualArray& array, uint32_t count);
    // Forgets every record (a new link starts from scratch).
    void Clear();

    // Number of id slots (grown up to the highest id used); for tests.
    uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_Records.size()); }

private:
    std::vector<std::unique_ptr<SRecord>> m_Records;
};
