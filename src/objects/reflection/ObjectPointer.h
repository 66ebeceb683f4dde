// Holders through which a freshly read object may replace itself in the
// pointer its owner keeps (CObject::AfterRead): an upgraded object can take
// the old one's place, as long as it is of the class the owner requires.
#pragma once

#include "objects/reflection/Object.h"
#include "objects/reflection/ReflectionMacros.h"

class CClassInfo;

class CGenericTypedCObjectPointer {
public:
    virtual void Set(CObject* object) = 0;
    virtual CObject* Get() const = 0;
    virtual CClassInfo* GetRequiredClass() const = 0;

protected:
    ~CGenericTypedCObjectPointer() = default;
};

// A pointer variable and the class its objects must be (or derive from).
class CUntypedCObjectPointer final : public CGenericTypedCObjectPointer {
public:
    CUntypedCObjectPointer(CObject** variable, CClassInfo* requiredClass)
        : m_ppVariable(variable)
        , m_pRequiredClass(requiredClass)
    {
    }

    // Stores null for an object of another class.
    void Set(CObject* object) override;
    CObject* Get() const override { return *m_ppVariable; }
    CClassInfo* GetRequiredClass() const override { return m_pRequiredClass; }

private:
    CObject** m_ppVariable;
    CClassInfo* m_pRequiredClass;
};

// The class of which no object exists: the required class of a holder that
// accepts no replacement.
class CClassThatCanNotBeConstructedOrDerivedFrom final : public CObject {
    DECLARE_CLASS_INFO(CClassThatCanNotBeConstructedOrDerivedFrom)
    CClassThatCanNotBeConstructedOrDerivedFrom() = delete;
};

// A pointer variable that only objects of exactly T may fill.
template <class T> class CTypedCObjectPointer final : public CGenericTypedCObjectPointer {
public:
    explicit CTypedCObjectPointer(T** variable)
        : m_ppVariable(variable)
    {
    }

    void Set(CObject* object) override
    {
        bool fits = object && object->GetClassInfo() == T::SGetClassInfo();
        *m_ppVariable = fits ? static_cast<T*>(object) : nullptr;
    }
    CObject* Get() const override { return *m_ppVariable; }
    CClassInfo* GetRequiredClass() const override { return T::SGetClassInfo(); }

private:
    T** m_ppVariable;
};
