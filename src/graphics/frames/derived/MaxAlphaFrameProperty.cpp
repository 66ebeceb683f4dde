/*
 * Finds the highest alpha byte in a frame's pixels and remembers it on the frame as a dynamic
 * value. A request first looks for an attached value of the right class and scans only when there
 * is none. Later requests return the stored number without looking at the pixels again.
 */
#include "graphics/frames/derived/MaxAlphaFrameProperty.h"

#include "graphics/frames/derived/DerivedFrameProperty.h"
#include "graphics/frames/FrameInterface.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"

DEFINE_CLASS_INFO(CMaxAlphaFrameProperty, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CMaxAlphaFrameProperty)
END_CLASS_PROPERTIES()

uint32_t FindLargestAlpha(const CFrameInterface& frame)
{
    if (frame.GetBitDepth() != 32 || frame.IsCompressed())
        return 255;
    const uint8_t* pixels = frame.GetPixels();
    const uint32_t* rows = frame.GetRowOffsets();
    if (!pixels || !rows)
        return 0;
    uint32_t largest = 0;
    // 255 cannot be exceeded, so no further row is read once it is found.
    for (uint32_t y = 0; y < frame.GetHeight() && largest < 255; ++y) {
        // Row entries count pixels, not bytes: an entry of 10 puts the first alpha at byte 10 * 4
        // + 3 = 43.
        const uint8_t* alpha = pixels + size_t(rows[y]) * 4 + 3;
        for (uint32_t x = 0; x < frame.GetWidth(); ++x, alpha += 4)
            largest = *alpha > largest ? *alpha : largest;
    }
    return largest;
}

CPObjectProperty& GetMaxAlphaDynamicProperty()
{
    // Derived from the pixels and found again on demand: never written to a
    // file, never offered in the editor.
    static CPObjectProperty& s_property =
        RegisterDerivedFrameProperty("Max Alpha Frame Property", CMaxAlphaFrameProperty::SGetClassInfo(), 0);
    return s_property;
}

CMaxAlphaFrameProperty* GetMaxAlphaFrameProperty(CFrameInterface* frame)
{
    CPObjectProperty& property = GetMaxAlphaDynamicProperty();
    CObject* value = property.GetDynamicPointer(*frame);
    if (value && value->IsKindOf(CMaxAlphaFrameProperty::SGetClassInfo()))
        return static_cast<CMaxAlphaFrameProperty*>(value);
    auto* maxAlpha = new CMaxAlphaFrameProperty();
    property.SetDynamicPointer(*frame, maxAlpha);
    maxAlpha->m_MaxAlpha = FindLargestAlpha(*frame);
    return maxAlpha;
}

namespace {

// Runs the function-local static during start-up, so the property is registered even if no frame
// has asked for its value.
[[maybe_unused]] CPObjectProperty& g_registerMaxAlphaProperty = GetMaxAlphaDynamicProperty();

} // namespace
