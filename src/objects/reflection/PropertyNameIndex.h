// CPropertyNameIndex: a class record's properties by name, ignoring ASCII
// case, for the readers that look up every line of a file. Built from the
// record's finished list; each name leads to the first property that
// carries it, as a scan in order would find.
#pragma once

#include <cstdint>
#include <vector>

class CProperty;

class CPropertyNameIndex {
public:
    // Null when a name is 16-bit text, which the index does not fold: the
    // caller then scans.
    static CPropertyNameIndex* Build(CProperty* const* properties, uint32_t count);

    uint32_t GetPropertyCount() const { return m_Count; }
    // The index of the first property named name (null is the empty name),
    // or -1.
    int32_t FindName(const char* name) const;

private:
    struct CSlot {
        uint32_t m_Hash = 0;
        uint32_t m_IndexPlusOne = 0; // 0 for a free slot
    };

    CPropertyNameIndex(CProperty* const* properties, uint32_t count);
    static uint32_t HashOf(const char* name);
    // Enters the property under its name unless an earlier one holds it.
    void Insert(uint32_t index);

    CProperty* const* m_pProperties;
    uint32_t m_Count;
    uint32_t m_Mask;
    std::vector<CSlot> m_Slots;
};
