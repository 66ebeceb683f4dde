/*
 * Holds raw pointers to heap items that the list owns, so every path that drops a pointer must
 * delete its item first. All the adding methods end in AddWithValue, and both Find forms end in
 * the linear search. Name and description access checks the index, while swapping, enabled flags
 * and item pointers rely on the caller.
 */
#include "foundation/lists/TypedDynamicList.h"

template <class T> CTypedDynamicList<T>::~CTypedDynamicList()
{
    // Inside a destructor this virtual call reaches this class's version, not a subclass override.
    // It keeps the storage, hence the separate release after it.
    RemoveAll();
    m_Items.FreeMemory();
}

template <class T> const char* CTypedDynamicList<T>::GetItemName(uint32_t index) const
{
    return index < m_Items.GetCount() ? m_Items[index]->m_Name.GetCString() : nullptr;
}

template <class T> CJString& CTypedDynamicList<T>::GetItemNameString(CJString& out, uint32_t index) const
{
    if (index < m_Items.GetCount())
        out = m_Items[index]->m_Name;
    else
        out.Empty();
    return out;
}

template <class T> const CJString& CTypedDynamicList<T>::GetItemDescription(uint32_t index) const
{
    // The result is a reference, so past the end the base class has to supply the string.
    if (index >= m_Items.GetCount())
        return CVirtualArray::GetItemDescription(index);
    return m_Items[index]->m_Description;
}

template <class T> void CTypedDynamicList<T>::SetItemDescription(uint32_t index, const CJString& description)
{
    if (index < m_Items.GetCount())
        m_Items[index]->m_Description = description;
}

template <class T> int32_t CTypedDynamicList<T>::Find(const CJString& name, int32_t hint) const
{
    return FindLinear(name, hint);
}

template <class T> int32_t CTypedDynamicList<T>::Find(const char* name, int32_t hint) const
{
    // Goes through the virtual string form, so a subclass that overrides that one changes both.
    return Find(CJString(name), hint);
}

template <class T> void CTypedDynamicList<T>::RemoveAll()
{
    for (uint32_t i = m_Items.GetCount(); i-- > 0;)
        delete m_Items[i];
    m_Items.Reset();
}

template <class T> int32_t CTypedDynamicList<T>::AddItem(const CJString& name)
{
    return AddWithValue(name, T {});
}

template <class T> int32_t CTypedDynamicList<T>::AddItem(const char* name)
{
    return AddWithValue(CJString(name), T {});
}

template <class T> void CTypedDynamicList<T>::RemoveAt(uint32_t index)
{
    if (index >= m_Items.GetCount())
        return;
    delete m_Items[index];
    m_Items.RemoveAt(index);
}

template <class T> void CTypedDynamicList<T>::Swap(uint32_t i, uint32_t j)
{
    // Only the pointers trade places: an Item pointer obtained earlier still refers to the same
    // item, now at the other index. Both indices must be below the count.
    Item* first = m_Items[i];
    m_Items[i] = m_Items[j];
    m_Items[j] = first;
}

template <class T> bool CTypedDynamicList<T>::IsItemEnabled(uint32_t index) const
{
    return m_Items[index]->m_bEnabled;
}

template <class T> void CTypedDynamicList<T>::SetItemEnabled(uint32_t index, bool enabled)
{
    m_Items[index]->m_bEnabled = enabled;
}

template <class T>
typename CTypedDynamicList<T>::Item* CTypedDynamicList<T>::GetItemPointer(uint32_t index) const
{
    return m_Items[index];
}

template <class T> int32_t CTypedDynamicList<T>::FindValue(T value) const
{
    // Plain equality: for floats 0.0 equals -0.0 and NaN matches nothing; for
    // 64-bit values both halves must match.
    for (uint32_t i = 0; i < m_Items.GetCount(); ++i) {
        if (m_Items[i]->m_Value == value)
            return static_cast<int32_t>(i);
    }
    return -1;
}

template <class T> void CTypedDynamicList<T>::CopyConstruct(const CTypedDynamicList& other)
{
    // Nothing is cleared first: a list of two items given another's three ends up with five.
    m_Items.Reserve(other.GetCount());
    for (uint32_t i = 0; i < other.GetCount(); ++i)
        AddWithValue(other.m_Items[i]->m_Name, other.m_Items[i]->m_Value);
}

template <class T> int32_t CTypedDynamicList<T>::Add(const char* name, T value)
{
    return AddWithValue(CJString(name), value);
}

template <class T> int32_t CTypedDynamicList<T>::AddWithValue(const CJString& name, T value)
{
    // The array takes ownership of the new item. Names are not checked for duplicates.
    return static_cast<int32_t>(m_Items.Add(new Item(name, value)));
}

// The member bodies are visible only in this source, so a new T needs its own line here, or code
// using it will not link.
template class CTypedDynamicList<uint32_t>;
template class CTypedDynamicList<int32_t>;
template class CTypedDynamicList<float>;
template class CTypedDynamicList<int64_t>;
template class CTypedDynamicList<CClassInfo*>;
template class CTypedDynamicList<CBlitType*>;
