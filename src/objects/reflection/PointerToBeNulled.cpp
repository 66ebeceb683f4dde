#include "objects/reflection/PointerToBeNulled.h"

#include "foundation/memory/ArrayHelpers.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/DynamicProperties.h"

DEFINE_ABSTRACT_CLASS_INFO(CBasePointerToBeNulledArray, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBasePointerToBeNulledArray)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CPointerToBeNulledArray, CBasePointerToBeNulledArray, 1.0)

BEGIN_CLASS_PROPERTIES(CPointerToBeNulledArray)
END_CLASS_PROPERTIES()

namespace {

// Hidden (level 5) and attached by the program only: never written to object
// files, never offered in the editor. It is bookkeeping, not data: a copy of
// the object does not get the holders, and a reset or a read keeps them.
CPObjectProperty* MakePointerToBeNulledArrayProperty()
{
    auto* property = new CPObjectProperty(
        "PointerToBeNulledArray", 0, sizeof(CObject*), 0, CPointerToBeNulledArray::SGetClassInfo(), 5);
    property->SetBookkeeping(true);
    return property;
}

CPObjectProperty* const g_pointerToBeNulledArrayProperty = static_cast<CPObjectProperty*>(
    RegisterDynamicPropertyAtStartup(MakePointerToBeNulledArrayProperty(), *CObject::SGetClassInfo(),
                                     kDynamicProgramOnly, nullptr));

} // namespace

CPointerToBeNulledArray* GetPointerToBeNulledArrayOf(const CObject& object)
{
    return static_cast<CPointerToBeNulledArray*>(g_pointerToBeNulledArrayProperty->GetDynamicPointer(object));
}

void SetPointerToBeNulledArrayOf(CObject& object, CPointerToBeNulledArray* array)
{
    g_pointerToBeNulledArrayProperty->SetDynamicPointer(object, array);
}

CBasePointerToBeNulledArray::~CBasePointerToBeNulledArray()
{
    // The holders only forget their target; they do not leave the list, which
    // is going away with it.
    for (uint32_t i = m_Holders.GetCount(); i > 0; --i)
        m_Holders[i - 1]->SetToNull();
    m_Holders.FreeMemory();
}

void CBasePointerToBeNulledArray::Add(CGenericPointerToBeNulled* holder)
{
    m_Holders.Add(holder);
}

void CBasePointerToBeNulledArray::Remove(CGenericPointerToBeNulled* holder)
{
    RemoveFromPointerArray(m_Holders, holder, UINT32_MAX);
}
