/*
 * Builds the property table of a single object that mixes plain values, an embedded record, an
 * object pointer and two arrays. The rows are added in the order in which the members are
 * declared, and each gives the default for its field where the kind has one.
 */
#include "FixtureTestClasses.h"

#include "objects/properties/BoolProperty.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/IntProperty.h"
#include "objects/properties/ObjectProperty.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"

DEFINE_CLASS_INFO(CFixtureTree, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CFixtureTree)
    classInfo.AddProperty(new CJStringProperty("Title", PROPERTY_FIELD(m_Title), 1, "untitled"));
    classInfo.AddProperty(new CJStringProperty("Notes", PROPERTY_FIELD(m_Notes), 1, "", nullptr, 4));
    classInfo.AddProperty(new CIntProperty("Count", PROPERTY_FIELD(m_Count), 1, 0, nullptr, 0, 0));
    classInfo.AddProperty(new CBoolProperty("Enabled", PROPERTY_FIELD(m_Enabled), 1, 0, nullptr));
    // Held in a local variable so that the alpha setting can be made on the CColorProperty before
    // it joins the table. The default is opaque white.
    auto* tint = new CColorProperty("Tint", PROPERTY_FIELD(m_Tint), 1, 255, 255, 255, 255);
    tint->SetWithAlpha(true);
    classInfo.AddProperty(tint);
    classInfo.AddProperty(new CPointProperty("Anchor", PROPERTY_FIELD(m_Anchor), 1, 0, 0));
    classInfo.AddProperty(new CObjectProperty("Stats", PROPERTY_FIELD(m_Stats), 0, 1));
    // CTestPart is the required class, so an object of a derived class such as CTestSpecialPart
    // fits too.
    classInfo.AddProperty(new CPObjectProperty("Part", PROPERTY_FIELD(m_pPart), 0, CTestPart::SGetClassInfo(), 1));
    classInfo.AddProperty(new CPropertyArrayProperty(
        "Tags", PROPERTY_ARRAY_FIELD(m_Tags), true, new CJStringProperty("Tag", 0, sizeof(CJString), 1, ""), 1));
    // Elements are bare int32_t values; the inner property therefore has offset 0, and its equal
    // bounds declare no range.
    classInfo.AddProperty(new CPropertyArrayProperty(
        "Levels", PROPERTY_ARRAY_FIELD(m_Levels), true,
        new CIntProperty("Level", 0, sizeof(int32_t), 1, 0, nullptr, 0, 0), 1));
END_CLASS_PROPERTIES()
