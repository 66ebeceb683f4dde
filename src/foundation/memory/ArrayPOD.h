// Plain growable array of trivially copyable elements (pointers, integers,
// small structs) whose storage is one block from the small-block pool. No
// virtual functions and no element constructors: growth and removal move the
// bytes. Element access is unchecked.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "foundation/memory/SmallBlockPool.h"
#include "platform/FatalExit.h"

template <class T> class CArrayPOD {
    static_assert(std::is_trivially_copyable_v<T>, "CArrayPOD moves its elements as bytes");
    static_assert(alignof(T) <= 16, "pool blocks are at most 16-byte aligned");

public:
    CArrayPOD() = default;
    ~CArrayPOD() { FreeMemory(); }

    // One owner per block: copying would free it twice.
    CArrayPOD(const CArrayPOD&) = delete;
    CArrayPOD& operator=(const CArrayPOD&) = delete;

    CArrayPOD(CArrayPOD&& other) noexcept
        : m_pData(other.m_pData)
        , m_Count(other.m_Count)
        , m_Capacity(other.m_Capacity)
    {
        other.m_pData = nullptr;
        other.m_Count = 0;
        other.m_Capacity = 0;
    }

    CArrayPOD& operator=(CArrayPOD&& other) noexcept
    {
        if (this != &other) {
            FreeMemory();
            m_pData = other.m_pData;
            m_Count = other.m_Count;
            m_Capacity = other.m_Capacity;
            other.m_pData = nullptr;
            other.m_Count = 0;
            other.m_Capacity = 0;
        }
        return *this;
    }

    uint32_t GetCount() const { return m_Count; }
    uint32_t GetCapacity() const { return m_Capacity; }
    T* GetData() { return m_pData; }
    const T* GetData() const { return m_pData; }

    T& operator[](uint32_t index) { return m_pData[index]; }
    const T& operator[](uint32_t index) const { return m_pData[index]; }

    T* begin() { return m_pData; }
    T* end() { return m_pData + m_Count; }
    const T* begin() const { return m_pData; }
    const T* end() const { return m_pData + m_Count; }

    // Grows the storage to exactly n elements; never shrinks.
    void Reserve(uint32_t n)
    {
        if (m_Capacity >= n)
            return;
        CSmallBlockPool* pool = Pool();
        T* data = static_cast<T*>(pool->Allocate(ByteSize(n)));
        if (m_Count)
            std::memcpy(static_cast<void*>(data), m_pData, m_Count * sizeof(T));
        pool->Free(m_pData, ByteSize(m_Capacity));
        m_pData = data;
        m_Capacity = n;
    }

    // Opens a slot at index (clamped to the count, so a larger index appends)
    // and returns it for the caller to fill; the tail moves up one place.
    T* InsertAt(uint32_t index)
    {
        if (index > m_Count)
            index = m_Count;
        if (m_Count == m_Capacity) {
            uint32_t doubled = m_Capacity > UINT32_MAX / 2 ? UINT32_MAX : m_Capacity * 2;
            Reserve(doubled > m_Count + 1 ? doubled : m_Count + 1);
        }
        T* slot = m_pData + index;
        if (index < m_Count)
            std::memmove(static_cast<void*>(slot + 1), slot, (m_Count - index) * sizeof(T));
        ++m_Count;
        return slot;
    }

    // Appends a copy of value (which may be an element of this array) and
    // returns its index.
    uint32_t Add(const T& value)
    {
        T copy = value;
        *InsertAt(m_Count) = copy;
        return m_Count - 1;
    }

    // Removes one element; the tail moves down. An index at or past the count
    // is ignored.
    void RemoveAt(uint32_t index)
    {
        if (index >= m_Count)
            return;
        --m_Count;
        if (index < m_Count)
            std::memmove(
                static_cast<void*>(m_pData + index), m_pData + index + 1, (m_Count - index) * sizeof(T));
    }

    // Forgets the elements, keeps the storage.
    void Reset() { m_Count = 0; }

    // Gives the storage back to the pool; the array is empty afterwards.
    void FreeMemory()
    {
        if (m_pData)
            Pool()->Free(m_pData, ByteSize(m_Capacity));
        m_pData = nullptr;
        m_Count = 0;
        m_Capacity = 0;
    }

    T* m_pData = nullptr;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;

private:
    static uint32_t ByteSize(uint32_t elements)
    {
        uint64_t bytes = uint64_t { elements } * sizeof(T);
        if (bytes > UINT32_MAX)
            platform::AbortWithMessage("Array too large for a pool block.");
        return static_cast<uint32_t>(bytes);
    }

    static CSmallBlockPool* Pool()
    {
        CSmallBlockPool* pool = GetSmallBlockPool();
        if (!pool)
            platform::AbortWithMessage("An array was used after the small-block pool was destroyed.");
        return pool;
    }
};

// The engine's historical names for the array primitives; pointer arrays use
// them too, so the element width is whatever T is.
template <class T> T* InsertIntoFourByteArray(CArrayPOD<T>& array, uint32_t index)
{
    return array.InsertAt(index);
}

// The reserve of the 8-byte twin (pairs of 32-bit values, integer points).
template <class T> void ReserveEightByteArray(CArrayPOD<T>& array, uint32_t n)
{
    static_assert(sizeof(T) == 8, "the 8-byte array holds 8-byte elements");
    array.Reserve(n);
}
