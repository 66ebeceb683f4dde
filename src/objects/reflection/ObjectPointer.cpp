/*
 * Stores a replacement object in the owner's pointer only if it passes the class check, and
 * otherwise clears that pointer.
 */
#include "objects/reflection/ObjectPointer.h"

#include "objects/reflection/ClassInfo.h"

void CUntypedCObjectPointer::Set(CObject* object)
{
    *m_ppVariable = object && object->IsKindOf(m_pRequiredClass) ? object : nullptr;
}

DEFINE_ABSTRACT_CLASS_INFO(CClassThatCanNotBeConstructedOrDerivedFrom, CObject, 0.0)

BEGIN_CLASS_PROPERTIES(CClassThatCanNotBeConstructedOrDerivedFrom)
END_CLASS_PROPERTIES()
