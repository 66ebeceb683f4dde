// COwnedObjectPointer<T>: the member type of a field that a CPObjectProperty
// describes. The property reads and writes it as one CObject* (the first and
// only member); the owner's destructor deletes the object through this
// wrapper, since C++ and not the property destroys members.
//
//   COwnedObjectPointer<CPalette> m_pPalette;
//   classInfo.AddProperty(new CPObjectProperty("Palette", PROPERTY_FIELD(m_pPalette), 0,
//                                              CPalette::SGetClassInfo(), 1));
#pragma once

#include "objects/reflection/Object.h"

// Tells the editors to forget the object, then deletes it; null is ignored.
void DeleteOwnedObject(CObject* object);

template <class T> class COwnedObjectPointer {
public:
    COwnedObjectPointer() = default;
    ~COwnedObjectPointer() { DeleteOwnedObject(m_pObject); }
    COwnedObjectPointer(const COwnedObjectPointer&) = delete;
    COwnedObjectPointer& operator=(const COwnedObjectPointer&) = delete;

    // The property checks the class when it stores an object.
    T* Get() const { return static_cast<T*>(m_pObject); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return m_pObject != nullptr; }
    // Deletes the current object and takes ownership of object.
    void Reset(T* object = nullptr)
    {
        CObject* old = m_pObject;
        m_pObject = object;
        if (old != object)
            DeleteOwnedObject(old);
    }
    // Gives the object to the caller.
    T* Release()
    {
        T* object = Get();
        m_pObject = nullptr;
        return object;
    }

private:
    CObject* m_pObject = nullptr;
};
