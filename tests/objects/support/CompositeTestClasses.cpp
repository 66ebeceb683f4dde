/*
 * Builds the property tables of small reflected classes that hold other objects by value, by
 * owning pointer and in arrays. Each table ties a property name to a member's place in the object
 * and to a default. A derived class lists just its own additions, or nothing, since the rest comes
 * from its base class.
 */
#include "CompositeTestClasses.h"

#include "objects/properties/ObjectProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"

DEFINE_CLASS_INFO(CTestPart, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestPart)
classInfo.AddProperty(new CJStringProperty("Label", PROPERTY_FIELD(m_Label), 1, "part"));
classInfo.AddProperty(new CJStringProperty("Note", PROPERTY_FIELD(m_Note), 1, ""));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CTestSpecialPart, CTestPart, 1.0)

BEGIN_CLASS_PROPERTIES(CTestSpecialPart)
classInfo.AddProperty(new CJStringProperty("Extra", PROPERTY_FIELD(m_Extra), 1, "x"));
END_CLASS_PROPERTIES()

DEFINE_ABSTRACT_CLASS_INFO(CTestAbstractPart, CTestPart, 1.0)

BEGIN_CLASS_PROPERTIES(CTestAbstractPart)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CTestComposite, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestComposite)
classInfo.AddProperty(new CObjectProperty("Stats", PROPERTY_FIELD(m_Stats), 0, 1));
classInfo.AddProperty(
    new CPObjectProperty("Part", PROPERTY_FIELD(m_pPart), 0, CTestPart::SGetClassInfo(), 1));
// Names CTestPart twice: first as the class a pointee must have, then as the default class, which
// "Part" leaves out.
classInfo.AddProperty(new CPObjectProperty(
    "Options", PROPERTY_FIELD(m_pOptions), 0, CTestPart::SGetClassInfo(), 1, CTestPart::SGetClassInfo()));
// The inner property describes one element, not a member of CTestComposite, hence offset 0 and the
// size of a single CJString.
classInfo.AddProperty(new CPropertyArrayProperty("Names", PROPERTY_ARRAY_FIELD(m_Names), true,
    new CJStringProperty("Name", 0, sizeof(CJString), 1, "new"), 1));
// The element size is that of the owning pointer, not of the part it points to.
classInfo.AddProperty(new CPropertyArrayProperty("Parts", PROPERTY_ARRAY_FIELD(m_Parts), true,
    new CPObjectProperty(
        "Part Item", 0, sizeof(COwnedObjectPointer<CTestPart>), 0, CTestPart::SGetClassInfo(), 1),
    1));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CTestCompositeChild, CTestComposite, 1.0)

BEGIN_CLASS_PROPERTIES(CTestCompositeChild)
END_CLASS_PROPERTIES()
