// CTypedDynamicList<T>: a named-item array whose items each carry a name, a
// description, an enabled flag and one value of type T. Used for the named
// special values of numeric properties ("Unlimited"), the blit types by name,
// the message names and the lists of creatable classes.
//
// Built for T = uint32_t, float, int64_t, CClassInfo* and CBlitType*; the
// members are compiled once, in TypedDynamicList.cpp.
#pragma once

#include <cstdint>

#include "foundation/lists/VirtualArray.h"
#include "foundation/memory/ArrayPOD.h"
#include "foundation/memory/PooledClassBase.h"
#include "foundation/text/String.h"

template <class T> class CDynamicListItem : public CPooledClassBase {
public:
    CDynamicListItem(const CJString& name, T value)
        : m_Name(name)
        , m_Value(value)
    {
    }

    CJString m_Name;
    CJString m_Description;
    bool m_bEnabled = true;
    T m_Value;
};

template <class T> class CTypedDynamicList : public CVirtualArray {
public:
    using Item = CDynamicListItem<T>;

    CTypedDynamicList() = default;
    ~CTypedDynamicList() override;

    // Null at or past the count.
    const char* GetItemName(uint32_t index) const override;
    CJString& GetItemNameString(CJString& out, uint32_t index) const override;
    const CJString& GetItemDescription(uint32_t index) const override;
    void SetItemDescription(uint32_t index, const CJString& description) override;
    // Hinted item, then every item in order, then the file-name fallback.
    int32_t Find(const CJString& name, int32_t hint) const override;
    int32_t Find(const char* name, int32_t hint) const override;
    // Destroys every item; the storage is kept.
    void RemoveAll() override;
    // An item with a zero value; returns its index.
    int32_t AddItem(const CJString& name) override;
    int32_t AddItem(const char* name) override;
    // Ignored at or past the count.
    void RemoveAt(uint32_t index) override;
    void Swap(uint32_t i, uint32_t j) override;
    uint32_t GetCount() const override { return m_Items.GetCount(); }
    bool IsItemEnabled(uint32_t index) const override;
    void SetItemEnabled(uint32_t index, bool enabled) override;

    virtual Item* GetItemPointer(uint32_t index) const;
    // First item holding value, -1 when none.
    virtual int32_t FindValue(T value) const;

    // Adds other's items by name and value. Descriptions and enabled flags
    // are not copied: the copies have "" and are enabled.
    void CopyConstruct(const CTypedDynamicList& other);
    int32_t Add(const char* name, T value);
    int32_t AddWithValue(const CJString& name, T value);
    // index must be below the count.
    T GetValueAt(uint32_t index) const { return m_Items[index]->m_Value; }

private:
    CArrayPOD<Item*> m_Items;
};

class CClassInfo;
class CBlitType;

extern template class CTypedDynamicList<uint32_t>;
extern template class CTypedDynamicList<int32_t>;
extern template class CTypedDynamicList<float>;
extern template class CTypedDynamicList<int64_t>;
extern template class CTypedDynamicList<CClassInfo*>;
extern template class CTypedDynamicList<CBlitType*>;
