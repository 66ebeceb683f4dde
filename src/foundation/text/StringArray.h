// CJStringArray: a plain growable array of strings whose storage is one
// heap array (array-new form, so every slot is a live, default-constructed
// string). DeleteAllStringPointers empties an owning array of heap strings.
#pragma once

#include <cstdint>

#include "foundation/memory/ArrayPOD.h"
#include "foundation/text/String.h"

class CJStringArray {
public:
    CJStringArray() = default;
    ~CJStringArray() { FreeMemory(); }

    // One owner per storage block.
    CJStringArray(const CJStringArray&) = delete;
    CJStringArray& operator=(const CJStringArray&) = delete;

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }
    CJString* GetData() { return m_pData; }
    const CJString* GetData() const { return m_pData; }

    // Unchecked.
    CJString& operator[](uint32_t index) { return m_pData[index]; }
    const CJString& operator[](uint32_t index) const { return m_pData[index]; }

    // Grows the storage to exactly n strings (never shrinks): the strings in
    // use are assigned into a new array and the old one is destroyed, last
    // string first.
    void Reserve(uint32_t n);
    // Appends a share of text (which may be an element of this array),
    // growing to max(count + 1, 2 x capacity) when full. Returns its index.
    uint32_t Add(const CJString& text);
    // Frees the storage (data null, capacity 0). The count is the caller's to
    // reset.
    void FreeMemory();

    CJString* m_pData = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};

// Destroys every heap-allocated string of the array, last to first, each
// entry leaving the array before its string dies, until the count is 0.
void DeleteAllStringPointers(CArrayPOD<CJString*>& array);
