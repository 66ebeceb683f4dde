#include "EditorTestClasses.h"

#include <cstddef>
#include <cstdio>

#include "editors/objecteditor/PropertyEditNotice.h"
#include "objects/properties/NumericProperties.h"
#include "objects/reflection/DynamicProperties.h"

namespace {

void RefuseTrue(void* object, bool)
{
    static_cast<CEditorTestObject*>(object)->m_bStubborn = false;
}

CProperty* const g_bonus = RegisterDynamicPropertyAtStartup(
    new CIntProperty("Editor Test Bonus", 0, sizeof(int32_t), 1, 7, nullptr, 0, 100),
    *CEditorTestObject::SGetClassInfo(), kDynamicOffered, nullptr);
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
auto* limit = new CUintProperty("Limit", PROPERTY_FIELD(m_Limit), 1, 0, nullptr, 2, 100);
limit->AddNamedValue(0, "Unlimited");
limit->AddNamedValue(1, "Auto");
classInfo.AddProperty(limit);
auto* width
    = new CFloatProperty("Width", "Pixels", PROPERTY_FIELD(m_Width), 1, 10.0f, nullptr, 0.0f, 1000.0f, 1.0f);
width->AddNamedValue(-1.0f, "Auto");
classInfo.AddProperty(width);
classInfo.AddProperty(new CBoolProperty("Visible", PROPERTY_FIELD(m_bVisible), 1, 1, nullptr));
classInfo.AddProperty(new CBoolProperty("Stubborn", PROPERTY_FIELD(m_bStubborn), 1, 0, &RefuseTrue));
classInfo.AddProperty(new CBitProperty("Shadow", PROPERTY_FIELD(m_Flags), kShadowBit, 1, 0, nullptr));
classInfo.AddProperty(new CBitProperty("Glow", PROPERTY_FIELD(m_Flags), kGlowBit, 1, 1, nullptr));
classInfo.AddProperty(new CIntProperty("Hidden", PROPERTY_FIELD(m_Hidden), 0, 0, nullptr, 0, 0));
classInfo.AddProperty(new CIntProperty("Locked", PROPERTY_FIELD(m_Locked), 3, 4, nullptr, 0, 9));
classInfo.AddProperty(new CIntProperty(kLongPropertyName, PROPERTY_FIELD(m_LongNamed), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CFloatProperty("Physics/x", PROPERTY_FIELD(m_X), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
classInfo.AddProperty(new CFloatProperty("physics/y", PROPERTY_FIELD(m_Y), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
END_CLASS_PROPERTIES()

void CEditorTestObject::OnPropertyEdited(const CPropertyEditNotice& notice)
{
    m_EditedProperties.push_back(notice.m_pCategoryProperty ? notice.m_pCategoryProperty->GetName() : "");
}

CProperty& CEditorTestObject::GetBonusProperty()
{
    return *g_bonus;
}

CProperty& CEditorTestObject::GetTagProperty()
{
    return *g_tag;
}

DEFINE_CLASS_INFO(CEditorTestTallObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CEditorTestTallObject)
classInfo.AddProperty(new CIntProperty("Short", PROPERTY_FIELD(m_Short), 1, 0, nullptr, 0, 0));
for (uint32_t i = 0; i < kRowCount; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Rows/Row %02u", i + 1);
    classInfo.AddProperty(new CIntProperty(name, static_cast<uint32_t>(offsetof(ThisClass, m_Rows) + i * sizeof(int32_t)),
        sizeof(int32_t), 1, 0, nullptr, 0, 0));
}
END_CLASS_PROPERTIES()
