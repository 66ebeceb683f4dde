/*
 * Implements the probe overlay and the milestone builders shared by the timeline tests. The probe
 * notes each context it is drawn with and then, if it has a picture and a target, blits the
 * picture through the transform scope. Its position is a registered property, so it is stored
 * along with a timeline that holds it.
 */
#include "TimelineTestSupport.h"

#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "objects/properties/PointProperty.h"
#include "overlays/base/FrameOverlayTransform.h"

DEFINE_CLASS_INFO(COvTimeTestProbe, CFrameOverlay, 0)

BEGIN_CLASS_PROPERTIES(COvTimeTestProbe)
    classInfo.AddProperty(new CPointProperty("Position", PROPERTY_FIELD(m_Position), 1, 0, 0));
END_CLASS_PROPERTIES()

COvTimeTestProbe::COvTimeTestProbe(const char* id, CPoint position)
    : m_Position(position)
{
    m_ID = id;
}

COvTimeTestProbe::~COvTimeTestProbe() = default;

void COvTimeTestProbe::Draw(CFrameOverlayDrawContext& context)
{
    // Noted before the early return, so that a probe without a picture is recorded too, and before
    // the scope below can change the context. The entry is a copy, so later changes to the context
    // do not reach it.
    m_Seen.push_back(context);
    if (!m_pPicture || !context.m_pTarget)
        return;
    // The hot spot is the middle of the picture: for a 4x4 picture at (2, 2) it is (4, 4).
    const CFPoint hotSpot { float(m_Position.x + m_pPicture->GetWidth() / 2),
        float(m_Position.y + m_pPicture->GetHeight() / 2) };
    // The scope has to stand until the blit is done, and the target is read from the context only
    // after it is set up, so that the transform applies to the blit.
    CSeparateOpacityTransformScope transform(context, hotSpot);
    context.m_pTarget->BlitAt(m_pPicture, m_Position.x, m_Position.y, &CBlitTrans::GetInstance());
}

void COvTimeTestProbe::OffsetBy(int32_t dx, int32_t dy)
{
    m_Position.x += dx;
    m_Position.y += dy;
}

namespace timeline_test {

namespace {

// Does not reset to defaults: duration and interpolation are set here, and the value is left to
// the typed builder that calls it.
template <class TMilestone> TMilestone* NewMilestone(float duration, uint32_t interpolation)
{
    auto* milestone = new TMilestone();
    milestone->m_Duration = duration;
    milestone->m_Interpolation = interpolation;
    return milestone;
}

} // namespace

CFrameOverlayScaleMilestone* NewScale(float duration, float value, uint32_t interpolation)
{
    auto* milestone = NewMilestone<CFrameOverlayScaleMilestone>(duration, interpolation);
    milestone->m_Scale = value;
    return milestone;
}

CFrameOverlayRotationMilestone* NewRotation(float duration, float value, uint32_t interpolation)
{
    auto* milestone = NewMilestone<CFrameOverlayRotationMilestone>(duration, interpolation);
    milestone->m_Rotation = value;
    return milestone;
}

CFrameOverlayOpacityMilestone* NewOpacity(float duration, float value, uint32_t interpolation)
{
    auto* milestone = NewMilestone<CFrameOverlayOpacityMilestone>(duration, interpolation);
    milestone->m_Opacity = value;
    return milestone;
}

CFrameOverlayOffsetMilestone* NewOffset(float duration, CFPoint value, uint32_t interpolation)
{
    auto* milestone = NewMilestone<CFrameOverlayOffsetMilestone>(duration, interpolation);
    milestone->m_Offset = value;
    return milestone;
}

} // namespace timeline_test
