// Growable array with virtual operations and heap storage (element
// constructors run, so it can hold strings and other classes). Every growth
// is a heap call, which is why growth is counted process-wide: once lists
// grow often, a debug warning suggests the pooled CArrayPOD instead.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "platform/FatalExit.h"

// Counts one CList storage growth; every growth after the first 1000 in the
// process writes a warning to the debug output. The count is never reset.
void CountCListGrowth();
uint32_t GetCListGrowthCount();

template <class T> class CList {
public:
    CList() = default;
    virtual ~CList() { RemoveAll(); }

    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;

    // Count becomes 0; the storage is kept for reuse.
    virtual void Reset() { m_Count = 0; }

    // Appends a copy of item (which may be an element of this list) and
    // returns its index; grows to max(count + 1, 2 x capacity) when full.
    virtual uint32_t Add(const T& item)
    {
        if (m_Count == m_Capacity) {
            T copy = item;
            uint32_t doubled = m_Capacity > UINT32_MAX / 2 ? UINT32_MAX : m_Capacity * 2;
            Reserve(doubled > m_Count + 1 ? doubled : m_Count + 1);
            m_pData[m_Count] = std::move(copy);
        } else {
            m_pData[m_Count] = item;
        }
        return m_Count++;
    }

    // Grows the storage to exactly n elements; never shrinks.
    void Reserve(uint32_t n)
    {
        if (m_Capacity >= n)
            return;
        CountCListGrowth();
        T* data = new (std::nothrow) T[n];
        if (!data)
            platform::AbortWithMessage("Out of memory growing a list.");
        for (uint32_t i = 0; i < m_Count; ++i)
            data[i] = std::move(m_pData[i]);
        delete[] m_pData;
        m_pData = data;
        m_Capacity = n;
    }

    // Removes the element at index (nothing when out of range); the later
    // elements move down one place.
    void RemoveAt(uint32_t index)
    {
        if (index >= m_Count)
            return;
        for (uint32_t i = index; i + 1 < m_Count; ++i)
            m_pData[i] = std::move(m_pData[i + 1]);
        m_pData[--m_Count] = T();
    }

    // Frees the storage; the list is empty afterwards.
    void RemoveAll()
    {
        delete[] m_pData;
        m_pData = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }

    T& operator[](uint32_t index) { return m_pData[index]; }
    const T& operator[](uint32_t index) const { return m_pData[index]; }

protected:
    T* m_pData = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
};
