/*
 * Draws the current frame of a library sequence, with its own scale and rotation, and offers a
 * tool tip when the pointer is over a visible pixel. Draw fetches the frame, lets GetDrawnPicture
 * swap in a transformed copy where needed, blits it, then tests the pointer against that same
 * picture. The tool tip is a pair of texts: slot 0 decides whether there is one, slot 1 is what
 * gets shown.
 */
#include "overlays/pictures/FrameOverlaySequenceOverlay.h"

#include "foundation/math/Color.h"
#include "foundation/math/DrawableRange.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/derived/TransformedFrameCache.h"
#include "graphics/frames/sequences/SequenceList.h"
#include "objects/libraries/Localization.h"
#include "objects/properties/ListProperty.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/StringProperty.h"
#include "overlays/base/FrameOverlayDrawContext.h"
#include "overlays/base/FrameOverlayTransform.h"
#include "overlays/pictures/PictureOverlayMath.h"

DEFINE_CLASS_INFO(CFrameOverlaySequenceOverlay, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(CFrameOverlaySequenceOverlay)
    classInfo.AddProperty(new CListProperty("Sequence", PROPERTY_FIELD(m_Sequence), &GetSequenceList(), 1, nullptr));
    classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
    classInfo.AddProperty(
        new CFloatProperty("Scale", "X", PROPERTY_FIELD(m_Scale), 1, 1.0f, nullptr, -10.0f, 10.0f, 0.1f));
    classInfo.AddProperty(
        new CFloatProperty("Rotate", "Deg", PROPERTY_FIELD(m_Rotation), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
    classInfo.AddProperty(
        new CJStringProperty(CJStringProperty::kLocalized, "Tool Tip", PROPERTY_FIELD(m_ToolTip), 1, ""));
END_CLASS_PROPERTIES()

namespace {

// Scales and turns this close to none are drawn as they are: the copy would
// only blur the picture.
constexpr float kScaleTolerance = 0.01f;
// In the property's degrees. A full turn of 360 is not close to 0 here, so it still goes through
// the cache.
constexpr float kRotationTolerance = 0.01f;
// A picked pixel shows the tool tip only when it is more than faintly
// visible.
constexpr uint8_t kToolTipAlpha = 5;

} // namespace

CFrameOverlaySequenceOverlay::~CFrameOverlaySequenceOverlay() = default;

CSequence* CFrameOverlaySequenceOverlay::GetSequence() const
{
    return GetSequenceList().GetAt(m_Sequence);
}

bool CFrameOverlaySequenceOverlay::IsDrawnUntransformed() const
{
    // Written so that a NaN read from a binary file takes the cache's path,
    // which draws nothing for it.
    return m_Scale >= 1.0f - kScaleTolerance && m_Scale <= 1.0f + kScaleTolerance
        && m_Rotation >= -kRotationTolerance && m_Rotation <= kRotationTolerance;
}

CFrame* CFrameOverlaySequenceOverlay::GetDrawnPicture(CFrame* frame) const
{
    // Both values must be near neutral to skip the copy: scale 1.005 at rotation 0 returns the
    // frame itself, while scale 1.005 at rotation 5 asks the cache, with both values applied.
    if (!frame || IsDrawnUntransformed())
        return frame;
    const CBlitXParams parameters(frame, 0.0f, 0.0f, m_Rotation, m_Scale, m_Scale, OpaqueWhite, 0, 0.0f, 0.0f, true);
    return TransformedFrameCache_Get(frame, parameters);
}

void CFrameOverlaySequenceOverlay::Draw(CFrameOverlayDrawContext& context)
{
    CSequence* sequence = GetSequence();
    CFrame* frame = sequence ? sequence->GetCurrentFrame() : nullptr;
    if (!frame || !context.m_pTarget || !IsDrawablePoint(m_Position))
        return;
    // Declared outside the block because the tool tip test needs the picture after the transform
    // scope has ended.
    CFrame* picture = nullptr;
    {
        CSeparateOpacityTransformScope transform(context, CFPoint { float(m_Position.x), float(m_Position.y) });
        picture = GetDrawnPicture(frame);
        // A sequence without a blit type draws nothing, but picture stays set and the tool tip
        // test below still runs.
        if (CBlitType* type = sequence->GetBlitType(); picture && type)
            context.m_pTarget->BlitAt(picture, m_Position.x, m_Position.y, type);
    }
    // The cheap tests come first, so the pixel is read only when there is a tip to show and a
    // pointer to test.
    if (!picture || m_ToolTip[0].IsEmpty() || !context.HasPointer())
        return;
    // The pointer is tested against the picture as drawn at the position.
    const int64_t x = int64_t(context.m_PointerX) - m_Position.x;
    // Pointer (130, 90) over a picture at (100, 80) gives picture pixel (30, 10).
    const int64_t y = int64_t(context.m_PointerY) - m_Position.y;
    // A difference that does not fit 32 bits is dropped, since narrowing it could land on some
    // unrelated pixel of the picture.
    if (x != ClampToInt32(x) || y != ClampToInt32(y))
        return;
    CColor color;
    // The colour is judged only if the pixel could be read. Alpha 5 still shows no tip, 6 does.
    if (picture->GetPixelColor(int32_t(x), int32_t(y), color) && color.GetAlpha() > kToolTipAlpha)
        SetOverlayHoverText(context, m_ToolTip[1]);
}

void CFrameOverlaySequenceOverlay::OffsetBy(int32_t dx, int32_t dy)
{
    MovePoint(m_Position, dx, dy);
}

CJString& CFrameOverlaySequenceOverlay::GetDescription(CJString& out, const char* removeText) const
{
    CSequenceList& sequences = GetSequenceList();
    const uint32_t count = sequences.GetCount();
    // Past the end the overlay draws entry 0, so it names entry 0.
    const char* entryName = count ? sequences.GetItemName(m_Sequence < count ? m_Sequence : 0) : nullptr;
    return DescribeWithEntryFileName(*this, out, removeText, entryName);
}

void CFrameOverlaySequenceOverlay::SetToolTip(const CJString& text)
{
    // Slot 0 is set before the pair is handed over for translation. Writing slot 0 alone would
    // leave Draw showing the former text from slot 1.
    m_ToolTip[0] = text;
    TranslatePropertyText(m_ToolTip);
}
