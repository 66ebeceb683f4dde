/*
 * Registers one record whose properties cover strings, colours, points and a list choice, and
 * builds the choice table that the list property draws on.
 */
#include "ValueTestClasses.h"

#include "objects/properties/ColorProperty.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"

CCodeTableList& GetTestJustifyTable()
{
    static const CCodeTableRow rows[] = {
        { "Justify Center", nullptr, 2 },
        { "Justify Left", nullptr, 1 },
        { "Justify Right", nullptr, 3 },
        { nullptr, nullptr, 0 },
    };
    // A static, because the list property is given its address: each call returns this same object
    // and the pointer stays valid.
    static CCodeTableList table(rows);
    return table;
}

DEFINE_CLASS_INFO(CTestValueRecord, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestValueRecord)
classInfo.AddProperty(new CJStringProperty("Caption", PROPERTY_FIELD(m_Caption), 1, nullptr, nullptr, 4));
classInfo.AddProperty(
    new CJStringProperty(CJStringProperty::kLocalized, "Title", PROPERTY_FIELD(m_Title), 1, "Untitled"));
auto* fill = new CColorProperty("Fill Color", PROPERTY_FIELD(m_FillColor), 1, 0, 0, 0, 255);
// Set through the local pointer before registration; "Text Color" below skips this call and keeps
// the constructor's setting.
fill->SetWithAlpha(true);
classInfo.AddProperty(fill);
classInfo.AddProperty(new CColorProperty("Text Color", PROPERTY_FIELD(m_TextColor), 1, 255, 255, 255, 255));
classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 300, 300));
classInfo.AddProperty(new CFPointProperty("Anchor", PROPERTY_FIELD(m_Anchor), 1, 0.5f, 2.0f));
classInfo.AddProperty(new CListProperty(
    "Justification", PROPERTY_FIELD(m_Justification), &GetTestJustifyTable(), 1, "Justify Left"));
END_CLASS_PROPERTIES()
