/*
 * Builds a frame's chain of half-size copies and picks one for a given drawing scale. The first
 * request attaches a property to the frame, halves level after level until a side is odd, then
 * crops the source and its copies. Selection walks the same chain, doubling the scales once per
 * level. Where halving stops, the remaining slots repeat the last frame; selection, cropping and
 * deletion all recognise the end of the chain by comparing neighbouring pointers.
 */
#include "graphics/frames/derived/MipMapFrameProperty.h"

#include "graphics/frames/derived/DerivedFrameProperty.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/filters/FrameFilter.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/DynamicProperties.h"

DEFINE_CLASS_INFO(CMipMapFrameProperty, CObject, 1.0)

BEGIN_CLASS_PROPERTIES(CMipMapFrameProperty)
END_CLASS_PROPERTIES()

namespace {

// Each byte of the destination is the rounded mean of the same byte in a
// 2 x 2 block of the source; rows are found through both row tables.
void AverageBlocks(CFrame& destination, const CFrameInterface& source, uint32_t bytesPerPixel)
{
    const uint8_t* pixels = source.GetPixels();
    const uint32_t* rows = source.GetRowOffsets();
    uint8_t* out = destination.GetPixels();
    const uint32_t* outRows = destination.GetRowOffsets();
    for (uint32_t y = 0; y < destination.GetHeight(); ++y) {
        const uint8_t* upper = pixels + size_t(rows[2 * y]) * bytesPerPixel;
        const uint8_t* lower = pixels + size_t(rows[2 * y + 1]) * bytesPerPixel;
        uint8_t* target = out + size_t(outRows[y]) * bytesPerPixel;
        for (uint32_t x = 0; x < destination.GetWidth(); ++x, upper += 2 * bytesPerPixel,
                      lower += 2 * bytesPerPixel, target += bytesPerPixel) {
            for (uint32_t c = 0; c < bytesPerPixel; ++c) {
                const uint32_t sum = uint32_t(upper[c]) + upper[c + bytesPerPixel] + lower[c]
                    + lower[c + bytesPerPixel];
                // Adding 2 rounds to nearest: a sum of 7 gives 9 >> 2 = 2, where plain truncation
                // would give 1. The largest sum, 1020, still gives 255.
                target[c] = uint8_t((sum + 2) >> 2);
            }
        }
    }
}

// Crops frame to its visible pixels, keeping them where they were relative
// to the hot spot. Only in-memory frames can be cut.
void CropToVisible(CFrameFilter& chain, CFrameInterface* frame)
{
    if (auto* plain = dynamic_cast<CFrame*>(frame))
        chain.ApplyAll(*plain);
}

} // namespace

bool HalveFrame(CFrame& destination, const CFrameInterface& source)
{
    const uint32_t width = source.GetWidth();
    const uint32_t height = source.GetHeight();
    // A 1 x 1 frame is odd on both sides.
    if (width == 0 || height == 0 || (width & 1) != 0 || (height & 1) != 0)
        return false;
    if (source.IsCompressed() || static_cast<const CFrameInterface*>(&destination) == &source)
        return false;
    const uint32_t depth = source.GetBitDepth();
    if (depth == 24 || depth == 32) {
        if (!source.GetPixels() || !source.GetRowOffsets())
            return false;
        destination.Create(width / 2, height / 2, depth);
        AverageBlocks(destination, source, depth / 8);
    } else {
        destination.FreePixels();
    }
    // Integer division truncates toward zero, as the levels' offsets do.
    destination.SetOffset(int16_t(source.GetOffsetX() / 2), int16_t(source.GetOffsetY() / 2));
    return true;
}

CMipMapFrameProperty::~CMipMapFrameProperty()
{
    // A repeated frame is deleted only at its first slot: in A, B, B, ... the later B slots equal
    // their predecessor and are skipped. Going backwards means the predecessor has not been
    // deleted yet when it is compared.
    for (uint32_t i = kLevelCount; i-- > 0;) {
        CFrameInterface* level = m_pLevels[i];
        const CFrameInterface* before = i == 0 ? m_pSource : m_pLevels[i - 1];
        if (level && level != m_pSource && level != before)
            delete level;
    }
}

CMipMapFrameProperty* CMipMapFrameProperty::Build(CFrameInterface* frame)
{
    auto* property = new CMipMapFrameProperty();
    GetMipMapDynamicProperty().SetDynamicPointer(*frame, property);
    property->m_pSource = frame;

    CFrameInterface* previous = frame;
    // Once a step fails, the later ones test the same frame and fail too. A 12 x 8 source gives 6
    // x 4, then 3 x 2; 3 is odd, so the other ten slots repeat the 3 x 2 frame.
    for (CFrameInterface*& level : property->m_pLevels) {
        auto* halved = new CFrame();
        if (HalveFrame(*halved, *previous)) {
            level = halved;
        } else {
            delete halved;
            level = previous;
        }
        previous = level;
    }

    // Cropping waits until the levels exist: it can change a frame's sides, and an odd side would
    // end the halving early.
    CFrameFilter chain(CFrameFilter::kHead);
    chain.AddFilterById(CFrameFilter::kCropColor0);
    CropToVisible(chain, frame);
    const CFrameInterface* lastCropped = frame;
    for (CFrameInterface* level : property->m_pLevels) {
        // Repeats are always adjacent, so remembering the last cropped frame is enough to crop
        // each one once.
        if (level != lastCropped) {
            CropToVisible(chain, level);
            lastCropped = level;
        }
    }
    return property;
}

CFrameInterface* CMipMapFrameProperty::SelectLevel(float& scaleX, float& scaleY) const
{
    // In a property that was never built both pointers are null and therefore equal, which is how
    // null comes back.
    if (scaleX > 0.5f || scaleY > 0.5f || m_pLevels[0] == m_pSource)
        return m_pSource;
    // At scales of 0.2 the first pass gives 0.4 and the second 0.8, so the quarter-size level is
    // returned, to be drawn at 0.8. Slot k has been halved k + 1 times, matching the doublings
    // done by then.
    for (uint32_t k = 0; k < kLevelCount; ++k) {
        scaleX *= 2.0f;
        scaleY *= 2.0f;
        if (scaleX > 0.5f || scaleY > 0.5f)
            return m_pLevels[k];
        // The chain stopped halving: drawing the repeat would not be smaller.
        if (k + 1 < kLevelCount && m_pLevels[k + 1] == m_pLevels[k])
            return m_pLevels[k];
    }
    return m_pLevels[kLevelCount - 1];
}

CPObjectProperty& GetMipMapDynamicProperty()
{
    // Derived from the pixels and made again on demand: never written to a
    // file, never offered in the editor.
    static CPObjectProperty& s_property =
        RegisterDerivedFrameProperty("Mip Map Frame Texture", CMipMapFrameProperty::SGetClassInfo(), 0);
    return s_property;
}

CMipMapFrameProperty* GetMipMapFrameProperty(CFrameInterface* frame)
{
    CPObjectProperty& property = GetMipMapDynamicProperty();
    // Presence is tested apart from the value's class, so a value of another class is left in
    // place instead of being replaced by a new chain.
    if (!frame->HasDynamicPropertyValue(property))
        return CMipMapFrameProperty::Build(frame);
    CObject* value = property.GetDynamicPointer(*frame);
    if (value && value->IsKindOf(CMipMapFrameProperty::SGetClassInfo()))
        return static_cast<CMipMapFrameProperty*>(value);
    return nullptr;
}

namespace {

[[maybe_unused]] CPObjectProperty& g_registerMipMapProperty = GetMipMapDynamicProperty();

} // namespace
