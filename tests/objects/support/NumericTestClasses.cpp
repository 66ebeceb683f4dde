/*
 * Builds the property table of one object covering the numeric and truth-value kinds, with
 * variations in range, units, named values and display formula. Properties needing extra set-up
 * are held in a local variable, completed and then added.
 */
#include "NumericTestClasses.h"

#include <climits>

#include "objects/properties/NumericProperties.h"

namespace {

// Stores the value as given, without checking the 0..5 range itself. Writing m_Count directly
// bypasses the call counter.
void SetCount(void* object, int32_t value)
{
    auto* numbers = static_cast<CTestNumbers*>(object);
    numbers->m_Count = value;
    ++numbers->m_CountSetterCalls;
}

} // namespace

DEFINE_CLASS_INFO(CTestNumbers, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CTestNumbers)
classInfo.AddProperty(new CIntProperty("Count", PROPERTY_FIELD(m_Count), 1, 2, &SetCount, 0, 5));
// Equal bounds mean no range, even when they are not zero; the value is not pinned to 10.
classInfo.AddProperty(new CLongProperty("Layer", PROPERTY_FIELD(m_Layer), 1, 10, nullptr, 10, 10));
classInfo.AddProperty(new CIntProperty("Signed", PROPERTY_FIELD(m_Signed), 1, 0, nullptr, INT_MIN, INT_MAX));

// The named value 0 lies just below the minimum of 1, so it is valid by name and not by range.
auto* height
    = new CUintProperty("Text Bounds Height", PROPERTY_FIELD(m_TextBoundsHeight), 1, 9999, nullptr, 1, 9999);
height->AddNamedValue(0, "Unlimited");
classInfo.AddProperty(height);
classInfo.AddProperty(new CUintProperty("Limit", "Items", PROPERTY_FIELD(m_Limit), 1, 0, nullptr, 0, 0));
classInfo.AddProperty(new CUintProperty("Raw Limit", PROPERTY_FIELD(m_RawLimit), 1, 0, nullptr, 0, 0));
auto* nextSet = new CUintProperty(
    "Debug/Next Set Index", "0 Based", PROPERTY_FIELD(m_NextSetIndex), 3, 0, nullptr, 0, 0);
nextSet->SetFormula(&g_OneBasedFormula);
classInfo.AddProperty(nextSet);

auto* volume
    = new CFloatProperty("Volume", "Percent", PROPERTY_FIELD(m_Volume), 1, 1.0f, nullptr, 0.0f, 5.0f, 1.0f);
volume->SetFormula(&g_PercentFormula);
classInfo.AddProperty(volume);
auto* angle
    = new CFloatProperty("Angle", "Degrees", PROPERTY_FIELD(m_Angle), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f);
angle->SetFormula(&g_DegreesFormula);
classInfo.AddProperty(angle);
classInfo.AddProperty(new CInt64Property("Serial", PROPERTY_FIELD(m_Serial), 1, 0, nullptr, 0, 0, 1));

classInfo.AddProperty(new CBoolProperty("Visible", PROPERTY_FIELD(m_bVisible), 1, 1, nullptr));
// The numbers are masks, not bit positions. Only "Do Dither" defaults to on, making the default
// word 16.
classInfo.AddProperty(new CBitProperty("Run Length Encode", PROPERTY_FIELD(m_Flags), 2, 1, 0, nullptr));
classInfo.AddProperty(new CBitProperty("Crop Color 0", PROPERTY_FIELD(m_Flags), 8, 1, 0, nullptr));
classInfo.AddProperty(new CBitProperty("Do Dither", PROPERTY_FIELD(m_Flags), 16, 1, 1, nullptr));
classInfo.AddProperty(new CBitProperty("RLE All Copy", PROPERTY_FIELD(m_Flags), 32, 1, 0, nullptr));
END_CLASS_PROPERTIES()
