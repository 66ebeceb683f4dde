/*
 * Registers three reflected fixture classes, binding string fields to the names, levels and
 * defaults the object-model tests look up.
 */
#include "TestClasses.h"

#include "objects/properties/StringProperty.h"

DEFINE_CLASS_INFO(CTestEmpty, CObject, 0.0)

BEGIN_CLASS_PROPERTIES(CTestEmpty)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CTestRecord, CObject, 1.5)

BEGIN_CLASS_PROPERTIES(CTestRecord)
    classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, "Unnamed"));
    classInfo.AddProperty(
        new CJStringProperty("Margins and Folding/Initial Left Margin", PROPERTY_FIELD(m_LeftMargin), 2, "4"));
    // Acts on the property added last, so it must stay directly behind the margin's AddProperty.
    classInfo.GetLastProperty()->SetAlternateName("Left Margin");
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CTestDerivedRecord, CTestRecord, 1.0)

BEGIN_CLASS_PROPERTIES(CTestDerivedRecord)
    classInfo.AddProperty(new CJStringProperty("Notes", PROPERTY_FIELD(m_Notes), 0, nullptr));
    classInfo.AddIgnoredPropertyName("Old Notes");
END_CLASS_PROPERTIES()
