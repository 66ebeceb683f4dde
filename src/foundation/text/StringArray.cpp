/*
 * Grows, fills and frees one heap block of strings, and empties arrays of owned string pointers.
 * Add calls Reserve when the count meets the capacity, and Reserve fills the new block before it
 * destroys the old one.
 */
#include "foundation/text/StringArray.h"

void CJStringArray::Reserve(uint32_t n)
{
    if (m_Capacity >= n)
        return;
    CJString* data = new CJString[n];
    for (uint32_t i = 0; i < m_Count; ++i)
        data[i] = m_pData[i];
    delete[] m_pData;  // array delete destroys the strings last to first
    m_pData = data;
    m_Capacity = n;
}

uint32_t CJStringArray::Add(const CJString& text)
{
    CJString share(text);  // text may live in the storage that growth frees
    if (m_Count == m_Capacity) {
        uint32_t doubled = m_Capacity > UINT32_MAX / 2 ? UINT32_MAX : m_Capacity * 2;
        // A capacity of 0 doubles to 0, so count + 1 wins there: single adds give capacities 1, 2,
        // 4, 8.
        Reserve(doubled > m_Count + 1 ? doubled : m_Count + 1);
    }
    m_pData[m_Count] = static_cast<CJString&&>(share);
    return m_Count++;
}

void CJStringArray::FreeMemory()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_Capacity = 0;
}

void DeleteAllStringPointers(CArrayPOD<CJString*>& array)
{
    while (array.GetCount() > 0) {
        uint32_t last = array.GetCount() - 1;
        CJString* text = array[last];
        array.RemoveAt(last);
        delete text;
    }
}
