/*
 * Animates a group of overlays by evaluating five independent channels at the context's time and
 * composing the values into a copy of the draw context. Each draw first settles the cached
 * picture, then draws the group once or, with motion blur, several times at earlier and earlier
 * times. A single draw takes one of three routes: it blits the cached picture through a transform,
 * draws the overlays into a transforming proxy, or hands them the composed context directly. The
 * cached picture, its time and the window offset are run-time state kept between draws.
 */
#include "overlays/timelines/FrameOverlayTimeline.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Color.h"
#include "foundation/math/DrawableRange.h"
#include "graphics/blit/BlitNormal.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"
#include "graphics/frames/proxies/RespectDestAlphaProxyFrame.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/properties/NumericProperties.h"
#include "objects/properties/PObjectProperty.h"
#include "objects/properties/PointProperty.h"
#include "objects/properties/PropertyArrayProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "overlays/pictures/PictureOverlayMath.h"

DEFINE_CLASS_INFO(CFrameOverlayTimeline, CFrameOverlay, 1)

namespace {

// A list of owned objects of one class; fieldWords are PROPERTY_ARRAY_FIELD's.
template <class TMilestone, class... TFieldWords>
CProperty* OwnedListProperty(const char* name, const char* elementName, TFieldWords... fieldWords)
{
    // PROPERTY_ARRAY_FIELD stands for several arguments and names a member of the class being
    // registered, so it is expanded at the call and forwarded here as a pack.
    return new CPropertyArrayProperty(name, fieldWords..., true,
        new CPObjectProperty(
            elementName, 0, sizeof(COwnedObjectPointer<TMilestone>), 0, TMilestone::SGetClassInfo(), 1),
        1);
}

} // namespace

BEGIN_CLASS_PROPERTIES(CFrameOverlayTimeline)
    classInfo.AddProperty(new CFPointProperty("Initial Offset", PROPERTY_FIELD(m_InitialOffset), 1, 0.0f, 0.0f));
    classInfo.AddProperty(OwnedListProperty<CFrameOverlayOffsetMilestone>(
        "Offset Milestones", "Offset Milestone", PROPERTY_ARRAY_FIELD(m_OffsetMilestoneList)));
    classInfo.AddProperty(new CFloatProperty(
        "Initial Scale X", PROPERTY_FIELD(m_InitialScaleX), 1, 1.0f, nullptr, 0.0f, 9.0f, 0.05f));
    classInfo.AddProperty(OwnedListProperty<CFrameOverlayScaleMilestone>(
        "ScaleX Milestones", "ScaleX Milestone", PROPERTY_ARRAY_FIELD(m_ScaleXMilestoneList)));
    classInfo.AddProperty(new CFloatProperty(
        "Initial Scale Y", PROPERTY_FIELD(m_InitialScaleY), 1, 1.0f, nullptr, 0.0f, 9.0f, 0.05f));
    classInfo.AddProperty(OwnedListProperty<CFrameOverlayScaleMilestone>(
        "ScaleY Milestones", "ScaleY Milestone", PROPERTY_ARRAY_FIELD(m_ScaleYMilestoneList)));
    classInfo.AddProperty(new CFloatProperty(
        "Initial Opacity", PROPERTY_FIELD(m_InitialOpacity), 1, 1.0f, nullptr, 0.0f, 1.0f, 0.05f));
    classInfo.AddProperty(OwnedListProperty<CFrameOverlayOpacityMilestone>(
        "Opacity Milestones", "Opacity Milestone", PROPERTY_ARRAY_FIELD(m_OpacityMilestoneList)));
    classInfo.AddProperty(new CFloatProperty(
        "Initial Rotation", "degrees", PROPERTY_FIELD(m_InitialRotation), 1, 0.0f, nullptr, 0.0f, 0.0f, 1.0f));
    // AddRotationMilestone looks the list up by this exact name, which does not follow the pattern
    // of the other four milestone lists.
    classInfo.AddProperty(OwnedListProperty<CFrameOverlayRotationMilestone>(
        "Rotation Milestone List", "Rotation Milestone", PROPERTY_ARRAY_FIELD(m_RotationMilestoneList)));
    classInfo.AddProperty(OwnedListProperty<CFrameOverlay>(
        "Overlays/Overlay List", "Overlay", PROPERTY_ARRAY_FIELD(m_ListOfOverlays)));
    classInfo.AddProperty(
        new CBoolProperty("Options/Should Cache Frame", PROPERTY_FIELD(m_bShouldCacheFrame), 1, 0, nullptr));
    classInfo.AddProperty(new CBoolProperty(
        "Options/Should Use Timeline Center", PROPERTY_FIELD(m_bShouldUseTimelineCenter), 1, 0, nullptr));
    classInfo.AddProperty(
        new CFPointProperty("Options/Center Of Scale And Rotation", PROPERTY_FIELD(m_Center), 1, 0.0f, 0.0f));
    classInfo.AddProperty(
        new CBoolProperty("Options/Use Motion Blur", PROPERTY_FIELD(m_bUseMotionBlur), 1, 0, nullptr));
    // The 15 here, like the 0.5 and 0.8 of the two opacities below, repeats the member's
    // initialiser in the header.
    classInfo.AddProperty(new CUintProperty(
        "Options/Motion Blur Time Steps", PROPERTY_FIELD(m_MotionBlurTimeSteps), 1, 15, nullptr, 0, 0));
    classInfo.AddProperty(new CFloatProperty(
        "Options/First Step Opacity", PROPERTY_FIELD(m_FirstStepOpacity), 1, 0.5f, nullptr, 0.0f, 1.0f, 0.05f));
    classInfo.AddProperty(new CFloatProperty("Options/Additional Step Opacity Multiplier",
        PROPERTY_FIELD(m_AdditionalStepOpacityMultiplier), 1, 0.8f, nullptr, 0.0f, 1.0f, 0.05f));
END_CLASS_PROPERTIES()

namespace {

float Interpolate(float from, float to, float fraction)
{
    return from + (to - from) * fraction;
}

CFPoint Interpolate(const CFPoint& from, const CFPoint& to, float fraction)
{
    return { Interpolate(from.x, to.x, fraction), Interpolate(from.y, to.y, fraction) };
}

// Walks one channel's milestones to time: the value reached, interpolated
// inside the milestone that time falls in. interpolated tells the caller
// which of the two it was.
template <class TMilestone, class TValue, class TGetValue>
TValue EvaluateChannel(const CPropertyArray<COwnedObjectPointer<TMilestone>>& milestones, TValue initial,
    float time, bool& interpolated, TGetValue valueOf)
{
    // Example: from 0, with milestones of 10 after 1 s and 30 after another 2 s, time 2 leaves 1 s
    // for the second milestone. The fraction is 0.5 and the linear result is 10 + 20 x 0.5 = 20.
    // At time 3 nothing remains to interpolate, so the loop ends with 30 and interpolated false.
    TValue current = initial;
    float remaining = time;
    interpolated = false;
    for (const COwnedObjectPointer<TMilestone>& milestone : milestones) {
        if (!milestone)
            continue;
        // A move starts from the value of the milestone before it, not from the channel's initial
        // value. Null entries are skipped above, so they take no time and leave the value as it
        // was.
        const TValue previous = current;
        current = valueOf(*milestone.Get());
        // A duration of 0 never divides: remaining < 0 only before the first
        // milestone, which a negative time reaches with a negative fraction.
        if (remaining < milestone->m_Duration) {
            const float fraction
                = ShapeMilestoneFraction(milestone->m_Interpolation, remaining / milestone->m_Duration);
            interpolated = true;
            return Interpolate(previous, current, fraction);
        }
        // Time equal to the duration also arrives here, so the next milestone starts at fraction 0
        // from the value just reached.
        remaining -= milestone->m_Duration;
    }
    return current;
}

template <class TMilestone>
float SummedDuration(const CPropertyArray<COwnedObjectPointer<TMilestone>>& milestones)
{
    float sum = 0.0f;
    for (const COwnedObjectPointer<TMilestone>& milestone : milestones) {
        if (milestone)
            sum += milestone->m_Duration;
    }
    return sum;
}

// An interpolated angle brought into range as whole turns added below 0 or
// taken off above 360 would bring it: into [0, 360) from below, (0, 360]
// from above, so 360 itself stays. fmod does it in one step, where counting
// turns would never end for a huge angle. A non-finite one is left as it is.
float WrapRotation(float degrees)
{
    if (!std::isfinite(degrees))
        return degrees;
    if (degrees < 0.0f) {
        // fmod keeps the sign of its first argument: -450 gives -90, which becomes 270. A whole
        // number of turns gives zero and needs no further turn.
        degrees = std::fmod(degrees, 360.0f);
        return degrees < 0.0f ? degrees + 360.0f : degrees;
    }
    if (degrees > 360.0f) {
        // 450 becomes 90, while 720 leaves 0 and is returned as 360, the end of the range that
        // counts as reached from above.
        degrees = std::fmod(degrees, 360.0f);
        return degrees == 0.0f ? 360.0f : degrees;
    }
    return degrees;
}

// propertyName is the name without its group ("Overlay List" of
// "Overlays/Overlay List").
template <class TObject, class TElement>
void AppendOwned(CObject& owner, const char* propertyName,
    CPropertyArray<COwnedObjectPointer<TElement>>& list, TObject* object)
{
    // The array grows through the reflected property, so the name has to be one registered for the
    // owner's class, and the list passed in has to be that property's own field.
    auto& property = static_cast<CPropertyArrayProperty&>(*owner.GetClassInfo()->FindProperty(propertyName));
    const uint32_t count = list.GetCount();
    // The function owns the object from the call on: a failed growth deletes it, so callers must
    // not assume that it is still alive.
    if (!property.SetCount(&owner, count + 1)) {
        delete object;
        return;
    }
    list[count].Reset(object);
}

// A centre read from a file may be any float pair; about one beyond the
// drawable range nothing is drawn.
bool IsDrawableCentre(const CFPoint& centre)
{
    return IsDrawablePosition(centre.x) && IsDrawablePosition(centre.y);
}

} // namespace

CFrameOverlayTimeline::CFrameOverlayTimeline() = default;

// The constructor and destructor are defined here because the header only declares CFrame, and a
// unique_ptr needs the complete type wherever it may have to delete its object.
CFrameOverlayTimeline::~CFrameOverlayTimeline() = default;

CTimelineChannelValues CFrameOverlayTimeline::EvaluateChannels(float time, bool& animating) const
{
    CTimelineChannelValues values;
    bool interpolated = false;
    values.m_Offset = EvaluateChannel(m_OffsetMilestoneList, m_InitialOffset, time, interpolated,
        [](const CFrameOverlayOffsetMilestone& milestone) { return milestone.m_Offset; });
    // Every channel call overwrites interpolated, so it is merged after each one. Merging with |=
    // keeps a true that the caller passed in, which is how nested timelines add to one flag.
    animating |= interpolated;
    const auto scaleOf = [](const CFrameOverlayScaleMilestone& milestone) { return milestone.m_Scale; };
    values.m_ScaleX = EvaluateChannel(m_ScaleXMilestoneList, m_InitialScaleX, time, interpolated, scaleOf);
    animating |= interpolated;
    values.m_ScaleY = EvaluateChannel(m_ScaleYMilestoneList, m_InitialScaleY, time, interpolated, scaleOf);
    animating |= interpolated;
    values.m_Opacity = EvaluateChannel(m_OpacityMilestoneList, m_InitialOpacity, time, interpolated,
        [](const CFrameOverlayOpacityMilestone& milestone) { return milestone.m_Opacity; });
    animating |= interpolated;
    // Rotation has to be evaluated last, because the wrap below reads interpolated and needs this
    // channel's result. For a move from 350 to 370 degrees, three quarters of the way gives 365,
    // drawn as 5, but once the milestone is reached 370 is used unchanged.
    values.m_Rotation = EvaluateChannel(m_RotationMilestoneList, m_InitialRotation, time, interpolated,
        [](const CFrameOverlayRotationMilestone& milestone) { return milestone.m_Rotation; });
    animating |= interpolated;
    // Only a value between milestones wraps: one reached is used as it is.
    if (interpolated)
        values.m_Rotation = WrapRotation(values.m_Rotation);
    return values;
}

float CFrameOverlayTimeline::GetTotalDuration() const
{
    // The channels run side by side, so the longest one decides: offset milestones of 1 s and 2 s
    // beside a single opacity milestone of 2.5 s give 3 s.
    const float sums[] = { SummedDuration(m_OffsetMilestoneList), SummedDuration(m_ScaleXMilestoneList),
        SummedDuration(m_ScaleYMilestoneList), SummedDuration(m_OpacityMilestoneList),
        SummedDuration(m_RotationMilestoneList) };
    float total = 0.0f;
    for (float sum : sums)
        total = std::max(total, sum);
    return total;
}

CFrameOverlayDrawContext CFrameOverlayTimeline::ComposeContext(
    const CFrameOverlayDrawContext& context, float opacityFactor) const
{
    CFrameOverlayDrawContext composed = context;
    // Returning before the channels are evaluated shows the group untransformed while editing and
    // leaves the animating flag alone.
    if (composed.m_bEditing)
        return composed;
    const CTimelineChannelValues values = EvaluateChannels(composed.m_Time, composed.m_bAnimating);
    const float opacity = values.m_Opacity * opacityFactor;
    // Offsets add to those of the enclosing context, whereas the scales below multiply: a scale of
    // 2 inside one of 1.5 gives 3.
    if (values.m_Offset.x != 0.0f || values.m_Offset.y != 0.0f) {
        composed.m_OffsetX += values.m_Offset.x;
        composed.m_OffsetY += values.m_Offset.y;
    }
    if (values.m_ScaleX != 1.0f || values.m_ScaleY != 1.0f) {
        composed.m_ScaleX = values.m_ScaleX * context.m_ScaleX;
        composed.m_ScaleY = values.m_ScaleY * context.m_ScaleY;
    }
    // A product of 1 or more is ignored, so a channel can fade the group but not raise the opacity
    // it was given. A context at 0.5, a channel at 0.8 and a ghost factor of 0.5 give 0.2.
    if (opacity < 1.0f)
        composed.m_Opacity *= opacity;
    // Nested timelines' rotations do not add up: the innermost turning one
    // decides.
    if (values.m_Rotation != 0.0f)
        composed.m_Rotation = values.m_Rotation;
    return composed;
}

void CFrameOverlayTimeline::Draw(CFrameOverlayDrawContext& context)
{
    if (!context.m_pTarget)
        return;
    // This must come before any drawing, because DrawOnce picks its route by whether a cached
    // picture exists. All motion-blur steps of this draw then share the same picture.
    UpdateCachedPicture(context);
    // With 0 time steps the blur's step length would divide by zero, so the group is drawn once
    // instead.
    if (m_bUseMotionBlur && m_MotionBlurTimeSteps > 0)
        DrawWithMotionBlur(context);
    else
        DrawOnce(context, 1.0f);
    // Drawn last so that the cross lies over the group, and on the context's own target, so no
    // channel moves it.
    if (m_bShouldUseTimelineCenter && context.m_bEditing)
        DrawCenterCross(context);
}

void CFrameOverlayTimeline::UpdateCachedPicture(const CFrameOverlayDrawContext& context)
{
    CFrameInterface& target = *context.m_pTarget;
    if (!m_bShouldCacheFrame || context.m_bEditing) {
        m_pCachedPicture.reset();
        return;
    }
    // The picture is kept while time stands still or advances and the target keeps its size. If it
    // was last drawn at 2.0 s, a draw at 1.5 s remakes it and one at 2.5 s reuses it.
    if (m_pCachedPicture
        && !(m_CachedPictureTime <= context.m_Time && m_pCachedPicture->GetWidth() == target.GetWidth()
            && m_pCachedPicture->GetHeight() == target.GetHeight()))
        m_pCachedPicture.reset();
    // A target without pixels has nothing to cache; the group draws
    // directly.
    if (m_pCachedPicture || target.GetWidth() == 0 || target.GetHeight() == 0)
        return;
    auto picture = std::make_unique<CStandAloneFrame>();
    picture->Create(target.GetWidth(), target.GetHeight(), 32);
    CRespectDestAlphaProxyFrame keepAlpha;
    keepAlpha.SetTarget(picture.get());
    // The overlays are drawn as they stand at this time, and later draws reuse that image while
    // the group's own channels go on moving it. Whatever the overlays write into this copy of the
    // context ends with it.
    CFrameOverlayDrawContext untransformed = context;
    untransformed.m_pTarget = &keepAlpha;
    // The picture holds the group without any transform, since DrawOnce applies the composed one
    // when blitting. Values left in here would take effect twice.
    untransformed.m_Opacity = 1.0f;
    untransformed.m_OffsetX = 0.0f;
    untransformed.m_OffsetY = 0.0f;
    untransformed.m_ScaleX = 1.0f;
    untransformed.m_ScaleY = 1.0f;
    untransformed.m_Rotation = 0.0f;
    DrawOverlayList(untransformed);
    m_pCachedPicture = std::move(picture);
}

void CFrameOverlayTimeline::DrawWithMotionBlur(CFrameOverlayDrawContext& context)
{
    const float totalDuration = GetTotalDuration();
    const float startTime = context.m_Time;
    // The steps divide one sixtieth of a second: the default 15 puts ghosts 1/900 s apart.
    const float step = (1.0f / 60.0f) / float(m_MotionBlurTimeSteps);
    float back = 0.0f;
    float weight = 1.0f;
    // Pass 0 is the current-time draw, so <= allows the full number of ghosts after it. With the
    // default opacities the weights run 1, 0.5, 0.4, 0.32 and so on, and fall to the 0.01 limit
    // after 18 ghosts.
    for (uint32_t ghosts = 0; ghosts <= kMaxMotionBlurGhosts; ++ghosts) {
        const float time = startTime + back;
        // DrawOnce reads the time from the context, so it is changed for each pass and put back
        // after the loop. A ghost still inside a milestone can therefore report the group as
        // moving when the current time is already past the end.
        context.m_Time = time;
        // Ghosts after the end would all show the finished picture again.
        if (weight == 1.0f || time <= totalDuration)
            DrawOnce(context, weight);
        // Passes skipped above still step back and fade. With a total of 1 s and a draw at 1.005
        // s, the first four default ghosts are left out and the fifth, at about 0.9994 s, appears
        // with its already reduced weight.
        back -= step;
        weight = weight == 1.0f ? m_FirstStepOpacity : weight * m_AdditionalStepOpacityMultiplier;
        // Written as a negated comparison so that a NaN weight also ends the trail. The second
        // test keeps ghosts from reaching times before 0.
        if (!(weight > 0.01f) || startTime + back < 0.0f)
            break;
    }
    context.m_Time = startTime;
}

void CFrameOverlayTimeline::DrawOnce(CFrameOverlayDrawContext& context, float opacityFactor)
{
    CFrameOverlayDrawContext composed = ComposeContext(context, opacityFactor);
    // Moved, or transformed about a centre, beyond the drawable range, the
    // group lands on no frame; it still reports that it moves.
    const bool aboutCentre
        = m_pCachedPicture || (m_bShouldUseTimelineCenter && !composed.IsIdentityAndOpaque());
    // The centre matters only on routes that transform about it: a cached picture always does, the
    // timeline centre only when there is something to apply. An unusable centre therefore does not
    // stop a plain draw.
    if (!IsDrawablePosition(composed.m_OffsetX) || !IsDrawablePosition(composed.m_OffsetY)
        || (aboutCentre && !IsDrawableCentre(m_Center))) {
        context.m_bAnimating = composed.m_bAnimating;
        return;
    }
    // The cached picture takes precedence over the timeline-centre option and turns and scales
    // about m_Center whether or not that option is set.
    if (m_pCachedPicture) {
        COffsetRotateScaleProxyFrame transform;
        transform.SetTarget(composed.m_pTarget);
        transform.SetOpacity(composed.m_Opacity);
        transform.SetHotSpot(m_Center);
        transform.SetOffset(CFPoint { composed.m_OffsetX, composed.m_OffsetY });
        transform.SetScaleXY(CFPoint { composed.m_ScaleX, composed.m_ScaleY });
        transform.SetRotation(composed.m_Rotation);
        // Position 0, 0 fits because the picture has the target's size and was drawn in its
        // coordinates; the movement comes from the transform alone.
        transform.BlitAt(m_pCachedPicture.get(), 0, 0, &CBlitNormal::GetInstance());
        // UpdateCachedPicture compares this with the next draw's time. It is recorded only when
        // the picture is really blitted, not on the early return above.
        m_CachedPictureTime = context.m_Time;
    } else if (m_bShouldUseTimelineCenter) {
        // Declared outside the if because composed.m_pTarget may point to it until DrawOverlayList
        // has returned. With nothing to apply it stays unused and the overlays draw straight into
        // the original target.
        COffsetRotateScaleProxyFrame transform;
        if (!composed.IsIdentityAndOpaque()) {
            transform.SetTarget(composed.m_pTarget);
            transform.SetOpacity(composed.m_Opacity);
            transform.SetHotSpot(m_Center);
            transform.SetOffset(CFPoint { composed.m_OffsetX, composed.m_OffsetY });
            transform.SetScaleXY(CFPoint { composed.m_ScaleX, composed.m_ScaleY });
            transform.SetRotation(composed.m_Rotation);
            composed.m_pTarget = &transform;
        }
        // The proxy now carries the transform and opacity for the group as a whole, so the
        // overlays must see neutral values or both would be applied twice.
        composed.m_Opacity = 1.0f;
        composed.m_OffsetX = 0.0f;
        composed.m_OffsetY = 0.0f;
        composed.m_ScaleX = 1.0f;
        composed.m_ScaleY = 1.0f;
        composed.m_Rotation = 0.0f;
        DrawOverlayList(composed);
    } else {
        // Without a common centre the transform stays in the context, and each overlay receives it
        // there.
        DrawOverlayList(composed);
    }
    // What the group reports back: whether it moves, and the tool tip under
    // the pointer.
    context.m_bAnimating = composed.m_bAnimating;
    // Only these results are copied back, not the whole context: composed may still point to a
    // proxy that no longer exists, and its transform belongs to this group alone.
    context.m_HoverText = composed.m_HoverText;
}

void CFrameOverlayTimeline::DrawOverlayList(CFrameOverlayDrawContext& context)
{
    const int32_t keptX = context.m_WindowOffsetX;
    const int32_t keptY = context.m_WindowOffsetY;
    // Offsets of nested timelines add up: 10 outside and 5 here give 15 for the overlays.
    // WrappingAdd keeps an extreme sum from being a signed overflow, which C++ leaves undefined.
    context.m_WindowOffsetX = WrappingAdd(keptX, m_WindowOffset.x);
    context.m_WindowOffsetY = WrappingAdd(keptY, m_WindowOffset.y);
    // Later entries draw after earlier ones and share the same context, so what one overlay writes
    // into it is visible to the next.
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_ListOfOverlays) {
        if (overlay)
            overlay->Draw(context);
    }
    // Restored from the saved values because an enclosing timeline goes on to use the same kind of
    // context for the overlays that follow.
    context.m_WindowOffsetX = keptX;
    context.m_WindowOffsetY = keptY;
}

void CFrameOverlayTimeline::DrawCenterCross(CFrameOverlayDrawContext& context) const
{
    // This test has to precede the conversions below, since converting a float outside the range
    // of int32_t is undefined.
    if (!IsDrawableCentre(m_Center))
        return;
    const CColor red(255, 0, 0, 255);
    const int32_t x = int32_t(std::round(m_Center.x));
    const int32_t y = int32_t(std::round(m_Center.y));
    // For a centre at 100.4, 50 the lines run from x 92 to 107 and from y 42 to 57.
    context.m_pTarget->DrawLine(x - 8, y, x + 7, y, red);
    context.m_pTarget->DrawLine(x, y - 8, x, y + 7, red);
}

void CFrameOverlayTimeline::OffsetBy(int32_t dx, int32_t dy)
{
    // The overlays move but m_Center does not, so a common centre keeps its place relative to the
    // frame, not to the group.
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_ListOfOverlays) {
        if (overlay)
            overlay->OffsetBy(dx, dy);
    }
}

CFrameOverlay* CFrameOverlayTimeline::FindById(
    const CJString& id, CTextSubstitutionList* substitutions, CPoint* windowOffset)
{
    for (const COwnedObjectPointer<CFrameOverlay>& overlay : m_ListOfOverlays) {
        if (!overlay)
            continue;
        // The search inside an overlay comes before the test of its own ID, so when a group and
        // one of its members share an ID, the member is found.
        CFrameOverlay* found = overlay->FindById(id, substitutions, windowOffset);
        if (!found && overlay->HasId(id))
            found = overlay.Get();
        if (!found)
            continue;
        // Only a successful search given an offset replaces the stored one; otherwise the earlier
        // offset stays in use for drawing.
        if (windowOffset)
            m_WindowOffset = *windowOffset;
        found->SetSelected(true);
        return found;
    }
    return nullptr;
}

void CFrameOverlayTimeline::AddOverlay(CFrameOverlay* overlay)
{
    // The timeline takes ownership even when the list cannot grow, in which case the overlay is
    // deleted at once.
    AppendOwned(*this, "Overlay List", m_ListOfOverlays, overlay);
}

void CFrameOverlayTimeline::AddOffsetMilestone(CFrameOverlayOffsetMilestone* milestone)
{
    AppendOwned(*this, "Offset Milestones", m_OffsetMilestoneList, milestone);
}

void CFrameOverlayTimeline::AddScaleXMilestone(CFrameOverlayScaleMilestone* milestone)
{
    // Both scale channels take the same milestone class, but each list owns its entries, so an
    // object added here must not be added to the Y list as well.
    AppendOwned(*this, "ScaleX Milestones", m_ScaleXMilestoneList, milestone);
}

void CFrameOverlayTimeline::AddScaleYMilestone(CFrameOverlayScaleMilestone* milestone)
{
    AppendOwned(*this, "ScaleY Milestones", m_ScaleYMilestoneList, milestone);
}

void CFrameOverlayTimeline::AddOpacityMilestone(CFrameOverlayOpacityMilestone* milestone)
{
    AppendOwned(*this, "Opacity Milestones", m_OpacityMilestoneList, milestone);
}

void CFrameOverlayTimeline::AddRotationMilestone(CFrameOverlayRotationMilestone* milestone)
{
    AppendOwned(*this, "Rotation Milestone List", m_RotationMilestoneList, milestone);
}
