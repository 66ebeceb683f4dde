// The properties of the object-editor scene's object: one place, since
// several benchmarks (and the program that links them all) share the class.
#include "ObjectEditorScene.h"

#include <cstddef>
#include <cstdio>

#include "objects/properties/NumericProperties.h"

// Registers the benchmark object's 200 properties by looping over its four arrays and adding one
// property of each kind per pass. The kinds therefore alternate, and the property at index 100 is
// "Count 25".
DEFINE_CLASS_INFO(CBenchEditorObject, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CBenchEditorObject)
for (uint32_t i = 0; i < kRowsPerKind; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Count %02u", i);
    // The offset steps by 4 bytes per element, which holds for all four arrays; a member of
    // another size would need another step.
    classInfo.AddProperty(new CIntProperty(name, uint32_t(offsetof(ThisClass, m_Ints) + 4 * i), 4, 1, int32_t(i), nullptr, 0, 1000));
    std::snprintf(name, sizeof name, "Width %02u", i);
    classInfo.AddProperty(new CFloatProperty(name, "Pixels", uint32_t(offsetof(ThisClass, m_Floats) + 4 * i), 4, 1,
        float(i) * 0.5f, nullptr, 0.0f, 500.0f, 0.5f));
    std::snprintf(name, sizeof name, "Shown %02u", i);
    classInfo.AddProperty(new CBoolProperty(name, uint32_t(offsetof(ThisClass, m_Flags) + 4 * i), 1, 1, i & 1, nullptr));
    std::snprintf(name, sizeof name, "Limit %02u", i);
    auto* limit = new CUintProperty(name, uint32_t(offsetof(ThisClass, m_Limits) + 4 * i), 4, 1, 0, nullptr, 1, 99);
    // Zero lies outside the 1 to 99 range given above, so it gets a name of its own.
    limit->AddNamedValue(0, "Unlimited");
    classInfo.AddProperty(limit);
}
END_CLASS_PROPERTIES()
