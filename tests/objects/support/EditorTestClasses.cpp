/*
 * Defines the reflected classes that the editor tests open, with property rows chosen to reach
 * particular cases: named values outside a range, a setter that refuses, bits sharing a word,
 * names with a category prefix and a page of many rows. Two further properties are registered
 * dynamically while the program starts, outside the class tables. Edits are observed through the
 * objects themselves: OnPropertyEdited appends a name for each notice, and the "Position" setter
 * logs each point it is given. A family of shape classes supplies the choices for an
 * object-pointer row.
 */
#include "EditorTestClasses.h"

#include <cstddef>
#include <cstdio>

#include "editors/objecteditor/PropertyEditNotice.h"
#include "objects/properties/ColorProperty.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/properties/StringProperty.h"
#include "objects/reflection/DynamicProperties.h"

namespace {

// Ignores the requested value and stores false, so a caller that sets true finds false when it
// reads the field back.
void RefuseTrue(void* object, bool)
{
    static_cast<CEditorTestObject*>(object)->m_bStubborn = false;
}

// The setter has to store the value itself as well as log it. Setting the same point twice leaves
// two entries in m_PositionsSet, so tests can count calls and not just changes.
void RecordPosition(void* object, const CPoint& point)
{
    auto* rows = static_cast<CEditorTestRowsObject*>(object);
    rows->m_Position = point;
    rows->m_PositionsSet.push_back(point);
}

// Runs during static initialisation. The value has no member in CEditorTestObject, so the offset
// is 0 and only the size describes its storage. The default is 7 within 0..100.
CProperty* const g_bonus = RegisterDynamicPropertyAtStartup(
    new CIntProperty("Editor Test Bonus", 0, sizeof(int32_t), 1, 7, nullptr, 0, 100),
    *CEditorTestObject::SGetClassInfo(), kDynamicOffered, nullptr);
// Differs from the bonus property in its registration kind, and its equal bounds of 0 and 0
// declare no range.
CProperty* const g_tag = RegisterDynamicPropertyAtStartup(
    new CIntProperty("Editor Test Tag", 0, sizeof(int32_t), 1, 0, nullptr, 0, 0),
    *CEditorTestObject::SGetClassInfo(), kDynamicProgramOnly, nullptr);

} // namespace

DEFINE_CLASS_INFO(CEditorTestObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CEditorTestObject)
classInfo.AddProperty(new CIntProperty("Count", PROPERTY_FIELD(m_Count), 1, 3, nullptr, 0, 10));
classInfo.AddProperty(new CFloatProperty("Speed", PROPERTY_FIELD(m_Speed), 1, 1.0f, nullptr, 0.0f, 100.0f, 0.0f));
classInfo.AddProperty(new CUintProperty("Big", PROPERTY_FIELD(m_Big), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CInt64Property("Serial", PROPERTY_FIELD(m_Serial), 1, 0, nullptr, 0, 0, 1));
classInfo.AddProperty(new CLongProperty("Layer", PROPERTY_FIELD(m_Layer), 1, 0, nullptr, -5, 5));
// Both named values lie below the minimum of 2, and the default 0 is one of them, so a default
// object holds a value that the plain range check alone would reject.
auto* limit = new CUintProperty("Limit", PROPERTY_FIELD(m_Limit), 1, 0, nullptr, 2, 100);
limit->AddNamedValue(0, "Unlimited");
limit->AddNamedValue(1, "Auto");
classInfo.AddProperty(limit);
// The named value -1 sits below the minimum of 0 in the same way, here for a float with units.
auto* width
    = new CFloatProperty("Width", "Pixels", PROPERTY_FIELD(m_Width), 1, 10.0f, nullptr, 0.0f, 1000.0f, 1.0f);
width->AddNamedValue(-1.0f, "Auto");
classInfo.AddProperty(width);
classInfo.AddProperty(new CBoolProperty("Visible", PROPERTY_FIELD(m_bVisible), 1, 1, nullptr));
classInfo.AddProperty(new CBoolProperty("Stubborn", PROPERTY_FIELD(m_bStubborn), 1, 0, &RefuseTrue));
// The bit properties share m_Flags, each owning one mask. With "Shadow" off and "Glow" on by
// default, the word's default is 4.
classInfo.AddProperty(new CBitProperty("Shadow", PROPERTY_FIELD(m_Flags), kShadowBit, 1, 0, nullptr));
classInfo.AddProperty(new CBitProperty("Glow", PROPERTY_FIELD(m_Flags), kGlowBit, 1, 1, nullptr));
classInfo.AddProperty(new CIntProperty("Hidden", PROPERTY_FIELD(m_Hidden), 0, 0, nullptr, 0, 0));
classInfo.AddProperty(new CIntProperty("Locked", PROPERTY_FIELD(m_Locked), 3, 4, nullptr, 0, 9));
classInfo.AddProperty(new CIntProperty(kLongPropertyName, PROPERTY_FIELD(m_LongNamed), 1, 0, nullptr, 0, 0));
// The text before the slash is the category. The two rows spell it with different capitals, yet
// both belong under one Physics heading, which exercises case-insensitive grouping.
classInfo.AddProperty(new CFloatProperty("Physics/x", PROPERTY_FIELD(m_X), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
classInfo.AddProperty(new CFloatProperty("physics/y", PROPERTY_FIELD(m_Y), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
END_CLASS_PROPERTIES()

void CEditorTestObject::OnPropertyEdited(const CPropertyEditNotice& notice)
{
    // A notice may carry no category property; an empty string is recorded then, so the list still
    // has one entry per notice.
    m_EditedProperties.push_back(notice.m_pCategoryProperty ? notice.m_pCategoryProperty->GetName() : "");
}

// Usable only after this file's static initialisers have run, because g_bonus is null until then.
CProperty& CEditorTestObject::GetBonusProperty()
{
    return *g_bonus;
}

// Depends on start-up registration just as GetBonusProperty does.
CProperty& CEditorTestObject::GetTagProperty()
{
    return *g_tag;
}

DEFINE_CLASS_INFO(CEditorTestTallObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CEditorTestTallObject)
classInfo.AddProperty(new CIntProperty("Short", PROPERTY_FIELD(m_Short), 1, 0, nullptr, 0, 0));
// Adds one property per array element. Names count from 1 while the index counts from 0, so i = 0
// gives "Rows/Row 01" and i = 39 gives "Rows/Row 40".
for (uint32_t i = 0; i < kRowCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Rows/Row %02u", i + 1);
    // The offset is worked out by hand because each property covers one element, not the whole
    // member: i = 3 lies 12 bytes past the start of m_Rows.
    classInfo.AddProperty(new CIntProperty(name, static_cast<uint32_t>(offsetof(ThisClass, m_Rows) + i * sizeof(int32_t)),
        sizeof(int32_t), 1, 0, nullptr, 0, 0));
}
END_CLASS_PROPERTIES()

// --- shapes, in the registry order the header lists -----------------------------------------

DEFINE_ABSTRACT_CLASS_INFO(CTestShapeBase, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestShapeBase)
classInfo.SetCategory("Test Shapes");
classInfo.AddProperty(new CIntProperty("Area", PROPERTY_FIELD(m_Area), 1, 5, nullptr, 0, 0));
END_CLASS_PROPERTIES()

DEFINE_ABSTRACT_CLASS_INFO(CRoundTestShapeBase, CTestShapeBase, 1.0)

BEGIN_CLASS_PROPERTIES(CRoundTestShapeBase)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CSquareTestShape, CTestShapeBase, 1.0)

BEGIN_CLASS_PROPERTIES(CSquareTestShape)
classInfo.AddProperty(new CIntProperty("Side", PROPERTY_FIELD(m_Side), 1, 2, nullptr, 0, 0));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CEllipseTestShape, CRoundTestShapeBase, 1.0)

BEGIN_CLASS_PROPERTIES(CEllipseTestShape)
classInfo.SetHelpText("An oval.");
// CCircleTestShape has a property of the same name with default 4, so an untouched radius shows
// which of the two classes was created.
classInfo.AddProperty(new CIntProperty("Radius", PROPERTY_FIELD(m_Radius), 1, 3, nullptr, 0, 0));
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CHiddenTestShape, CRoundTestShapeBase, 1.0)

BEGIN_CLASS_PROPERTIES(CHiddenTestShape)
classInfo.SetOfferedInClassChoosers(false);
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(CCircleTestShape, CRoundTestShapeBase, 1.0)

BEGIN_CLASS_PROPERTIES(CCircleTestShape)
classInfo.AddProperty(new CIntProperty("Radius", PROPERTY_FIELD(m_Radius), 1, 4, nullptr, 0, 0));
END_CLASS_PROPERTIES()

// --- the rows of the further kinds ---------------------------------------------------------------

DEFINE_CLASS_INFO(CEditorTestRowsObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CEditorTestRowsObject)
classInfo.AddProperty(new CJStringProperty("Name", PROPERTY_FIELD(m_Name), 1, ""));
classInfo.AddProperty(new CJStringProperty("Notes", PROPERTY_FIELD(m_Notes), 1, "", nullptr, 2));
classInfo.AddProperty(new CPropertyArrayProperty("Way Points", PROPERTY_ARRAY_FIELD(m_WayPoints), true,
    new CPointProperty("Way Point", 0, sizeof(CPoint), 1, 0, 0), 1));
auto* shape = new CPObjectProperty("Shape", PROPERTY_FIELD(m_pShape), 0, CTestShapeBase::SGetClassInfo(), 1);
// A square meets the required class but not this narrower one; the ellipse, hidden and circle
// shapes meet both.
shape->SetNarrowerClass(CRoundTestShapeBase::SGetClassInfo());
classInfo.AddProperty(shape);
auto* tint = new CColorProperty("Tint", PROPERTY_FIELD(m_Tint), 1, 10, 20, 30, 40);
tint->SetWithAlpha(true);
classInfo.AddProperty(tint);
// SetWithAlpha is not called here, though the constructor still takes a fourth component, 255.
classInfo.AddProperty(new CColorProperty("Shade", PROPERTY_FIELD(m_Shade), 1, 1, 2, 3, 255));
classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 300, 300, &RecordPosition));
classInfo.AddProperty(new CFPointProperty("Offset", PROPERTY_FIELD(m_Offset), 1, 0.5f, 2.0f));
END_CLASS_PROPERTIES()

void CEditorTestRowsObject::OnPropertyEdited(const CPropertyEditNotice& notice)
{
    m_EditedProperties.push_back(notice.m_pCategoryProperty ? notice.m_pCategoryProperty->GetName() : "");
}
