// A pointer to a reflected object that the object's destruction clears,
// and that says so: whoever holds it is called back (from inside the
// object's destructor, so the callback only takes note; it must not delete
// other holders of the same object).
#pragma once

#include "objects/reflection/Object.h"
#include "objects/reflection/PointerToBeNulled.h"

class CClearedObjectPointer
    : public CSmartPointerToBeNulledTemplate<CObject, CPointerToBeNulledArray,
          CObjectPointerToBeNulledArrayAccessor<CObject>> {
public:
    using Callback = void (*)(void* context);

    CClearedObjectPointer() = default;
    CClearedObjectPointer(Callback onCleared, void* context)
        : m_pOnCleared(onCleared)
        , m_pContext(context)
    {
    }
    using CSmartPointerToBeNulledTemplate::operator=;

    void SetCallback(Callback onCleared, void* context)
    {
        m_pOnCleared = onCleared;
        m_pContext = context;
    }

    void SetToNull() override
    {
        CSmartPointerToBeNulledTemplate::SetToNull();
        if (m_pOnCleared)
            m_pOnCleared(m_pContext);
    }

private:
    Callback m_pOnCleared = nullptr;
    void* m_pContext = nullptr;
};
