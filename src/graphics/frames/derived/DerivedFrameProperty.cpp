/*
 * Builds the object property shared by the derived frame values, turns off text and binary saving
 * before registering it on the frame interface class, and returns whatever property the registry
 * hands back.
 */
#include "graphics/frames/derived/DerivedFrameProperty.h"

#include "graphics/frames/FrameInterface.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"

CPObjectProperty& RegisterDerivedFrameProperty(const char* name, CClassInfo* valueClass, int32_t level)
{
    auto* property = new CPObjectProperty(name, 0, sizeof(CObject*), 0, valueClass, level);
    property->SetTextSave(false);
    property->SetBinarySave(false);
    return *static_cast<CPObjectProperty*>(RegisterDynamicPropertyAtStartup(
        property, *CFrameInterface::SGetClassInfo(), kDynamicProgramOnly, nullptr));
}
