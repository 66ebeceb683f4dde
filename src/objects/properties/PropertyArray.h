// CPropertyArray<T>: the member type of a field that a CPropertyArrayProperty
// describes: the record {data, count, capacity}. The property sizes and
// fills it (declare it with PROPERTY_ARRAY_FIELD and plain storage); the
// owner's destructor destroys the elements and releases the block through
// this wrapper.
//
// T is the element's C++ type and must match the element property: the
// property's storage size is sizeof(T) and its DestroyValue does what ~T
// does (CJString for a string property, COwnedObjectPointer<X> for an
// object-pointer property, plain numbers for numeric properties).
#pragma once

#include <cstddef>
#include <cstdint>

// Returns a block of plain element storage to the small-block pool.
void ReleasePropertyArrayBlock(void* block, uint32_t bytes);

template <class T> class CPropertyArray {
public:
    CPropertyArray() = default;
    ~CPropertyArray()
    {
        T* data = GetData();
        for (uint32_t i = 0; i < m_Count; ++i)
            data[i].~T();
        ReleasePropertyArrayBlock(m_pData, static_cast<uint32_t>(sizeof(T)) * m_Capacity);
    }
    CPropertyArray(const CPropertyArray&) = delete;
    CPropertyArray& operator=(const CPropertyArray&) = delete;

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }
    T* GetData() const { return static_cast<T*>(m_pData); }
    T& operator[](uint32_t index) const { return GetData()[index]; }
    T* begin() const { return GetData(); }
    T* end() const { return GetData() + m_Count; }

    // The record is a standard-layout struct, so the property may address
    // its three words by offsetof.
    void* m_pData = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};

// The count, capacity, data and record arguments of a CPropertyArrayProperty
// constructor for a CPropertyArray member (inside BEGIN_CLASS_PROPERTIES).
#define PROPERTY_ARRAY_FIELD(member)                                                                         \
    static_cast<uint32_t>(offsetof(ThisClass, member) + offsetof(decltype(ThisClass::member), m_Count)),     \
        static_cast<uint32_t>(sizeof(uint32_t)),                                                             \
        static_cast<uint32_t>(                                                                               \
            offsetof(ThisClass, member) + offsetof(decltype(ThisClass::member), m_Capacity)),                \
        static_cast<uint32_t>(sizeof(uint32_t)),                                                             \
        static_cast<uint32_t>(offsetof(ThisClass, member) + offsetof(decltype(ThisClass::member), m_pData)), \
        static_cast<uint32_t>(sizeof(void*)), static_cast<uint32_t>(offsetof(ThisClass, member)),            \
        static_cast<uint32_t>(sizeof(ThisClass::member))
