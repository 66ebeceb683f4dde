// Pointers cleared on destruction. Windows, overlays and editor frames keep
// plain pointers to objects they do not own and that may die first. Such a
// pointer lives in a holder (CSmartPointerToBeNulledTemplate) that registers
// itself in its target's list of holders (CPointerToBeNulledArray); the
// target deletes that list when it dies, and the list's destructor tells
// every holder to forget the target.
//
//   class CPanel {                 // a target that is not a reflected object
//   public:
//       CPointerToBeNulledArrayOwner m_Holders;
//   };
//   CSmartPointerToBeNulledTemplate<CPanel> m_pPanel;   // in the user
//
// Reflected objects keep their list in the hidden dynamic property
// "PointerToBeNulledArray" (CObjectPointerToBeNulledArrayAccessor).
#pragma once

#include <cstdint>

#include "foundation/memory/ArrayPOD.h"
#include "objects/reflection/ReflectionMacros.h"

// The holder interface seen by the list.
class CGenericPointerToBeNulled {
public:
    CGenericPointerToBeNulled() = default;
    virtual ~CGenericPointerToBeNulled() = default;
    CGenericPointerToBeNulled(const CGenericPointerToBeNulled&) = delete;
    CGenericPointerToBeNulled& operator=(const CGenericPointerToBeNulled&) = delete;

    // The target is being destroyed: forget it without touching it.
    virtual void SetToNull() = 0;
};

// The holders of one target, in registration order; it does not own them.
class CBasePointerToBeNulledArray : public CObject {
    DECLARE_CLASS_INFO(CBasePointerToBeNulledArray)

public:
    CBasePointerToBeNulledArray() = default;
    // Every holder, last to first, forgets the target; none calls back.
    ~CBasePointerToBeNulledArray() override;

    void Add(CGenericPointerToBeNulled* holder);
    // Removes the first entry equal to holder; nothing when it is absent.
    void Remove(CGenericPointerToBeNulled* holder);

    uint32_t GetCount() const { return m_Holders.GetCount(); }
    CGenericPointerToBeNulled* GetAt(uint32_t index) const { return m_Holders[index]; }

private:
    CArrayPOD<CGenericPointerToBeNulled*> m_Holders;
};

// The list class that targets create.
class CPointerToBeNulledArray : public CBasePointerToBeNulledArray {
    DECLARE_CLASS_INFO(CPointerToBeNulledArray)

public:
    CPointerToBeNulledArray() = default;
};

// The member of a target that is not a reflected object: null until the
// first holder registers, deleted (clearing every holder) with the target.
class CPointerToBeNulledArrayOwner {
public:
    CPointerToBeNulledArrayOwner() = default;
    ~CPointerToBeNulledArrayOwner() { delete m_pArray; }
    CPointerToBeNulledArrayOwner(const CPointerToBeNulledArrayOwner&) = delete;
    CPointerToBeNulledArrayOwner& operator=(const CPointerToBeNulledArrayOwner&) = delete;

    CPointerToBeNulledArray* Get() const { return m_pArray; }
    void Set(CPointerToBeNulledArray* array) { m_pArray = array; }

private:
    CPointerToBeNulledArray* m_pArray = nullptr;
};

// Where a target keeps its list: here, in a public member m_Holders of type
// CPointerToBeNulledArrayOwner.
template <class T> struct CNonCObjectPointerToBeNulledArrayAccessor {
    static CPointerToBeNulledArray* Get(T* target) { return target->m_Holders.Get(); }
    static void Set(T* target, CPointerToBeNulledArray* array) { target->m_Holders.Set(array); }
};

// A reflected object keeps its list as the value of its hidden dynamic
// property "PointerToBeNulledArray", which the object's destruction deletes.
CPointerToBeNulledArray* GetPointerToBeNulledArrayOf(const CObject& object);
// The object takes ownership of array.
void SetPointerToBeNulledArrayOf(CObject& object, CPointerToBeNulledArray* array);

template <class T> struct CObjectPointerToBeNulledArrayAccessor {
    static CPointerToBeNulledArray* Get(T* target) { return GetPointerToBeNulledArrayOf(*target); }
    static void Set(T* target, CPointerToBeNulledArray* array) { SetPointerToBeNulledArrayOf(*target, array); }
};

template <class T, class Array = CPointerToBeNulledArray,
          class Accessor = CNonCObjectPointerToBeNulledArrayAccessor<T>>
class CSmartPointerToBeNulledTemplate : public CGenericPointerToBeNulled {
public:
    CSmartPointerToBeNulledTemplate() = default;
    explicit CSmartPointerToBeNulledTemplate(T* target) { Set(target); }
    ~CSmartPointerToBeNulledTemplate() override { Leave(); }

    CSmartPointerToBeNulledTemplate& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    // Registers with the new target (creating its list on first use).
    // Pointing again at the same target moves the holder to the end of the
    // list.
    void Set(T* target)
    {
        Leave();
        m_pTarget = target;
        if (!target)
            return;
        Array* array = static_cast<Array*>(Accessor::Get(target));
        if (!array) {
            array = new Array;
            Accessor::Set(target, array);
        }
        array->Add(this);
    }

    T* Get() const { return m_pTarget; }
    T* operator->() const { return m_pTarget; }
    operator T*() const { return m_pTarget; }

    void SetToNull() override { m_pTarget = nullptr; }

private:
    void Leave()
    {
        if (!m_pTarget)
            return;
        if (Array* array = static_cast<Array*>(Accessor::Get(m_pTarget)))
            array->Remove(this);
        m_pTarget = nullptr;
    }

    T* m_pTarget = nullptr;
};
