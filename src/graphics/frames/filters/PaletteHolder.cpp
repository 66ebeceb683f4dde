/*
 * Defines the palette holder class and registers the "Palette" property that attaches such an
 * object to a frame.
 */
#include "graphics/frames/filters/PaletteHolder.h"

#include "graphics/frames/Frame.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/DynamicProperties.h"

DEFINE_CLASS_INFO(CPaletteHolder, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CPaletteHolder)
END_CLASS_PROPERTIES()

CPaletteHolder::~CPaletteHolder() = default;

// The local static registers the property once, on the first call, whichever file's start-up code
// makes it.
CPObjectProperty& GetFramePaletteProperty()
{
    // Attached by the program (frame readers, copies), never offered in the
    // editor's list.
    static CPObjectProperty* s_pProperty = static_cast<CPObjectProperty*>(RegisterDynamicPropertyAtStartup(
        new CPObjectProperty("Palette", 0, sizeof(CObject*), 0, CPaletteHolder::SGetClassInfo(), 1),
        *CFrame::SGetClassInfo(), kDynamicProgramOnly, nullptr));
    return *s_pProperty;
}

namespace {

// Forces the registration during start-up even if nobody else asks for the property.
[[maybe_unused]] CPObjectProperty& g_registerPaletteProperty = GetFramePaletteProperty();

} // namespace
