// Layouts holding timelines, built in code over the picture overlays' set:
// the seeds of the overlay-file fuzz target, one ordinary and one with every
// value a file may push to an extreme.
#pragma once

#include <cfloat>
#include <climits>
#include <cmath>

#include "overlays/base/FrameOverlayOptions.h"
#include "overlays/pictures/PictureLayouts.h"
#include "overlays/timelines/FrameOverlayTimeline.h"

namespace timeline_layouts {

// The defaults go in first, because resetting after the assignments would wipe them out. The new
// object belongs to the caller until it is handed to a timeline.
template <class TMilestone> TMilestone* Milestone(float duration, uint32_t interpolation)
{
    auto* milestone = new TMilestone();
    milestone->ResetToDefaults();
    milestone->m_Duration = duration;
    milestone->m_Interpolation = interpolation;
    return milestone;
}

// Row 0, used when no interpolation is given, is the linear one.
inline CFrameOverlayScaleMilestone* Scale(float duration, float value, uint32_t interpolation = 0)
{
    auto* milestone = Milestone<CFrameOverlayScaleMilestone>(duration, interpolation);
    milestone->m_Scale = value;
    return milestone;
}

inline CFrameOverlayRotationMilestone* Rotation(float duration, float value, uint32_t interpolation = 0)
{
    auto* milestone = Milestone<CFrameOverlayRotationMilestone>(duration, interpolation);
    milestone->m_Rotation = value;
    return milestone;
}

inline CFrameOverlayOpacityMilestone* Opacity(float duration, float value, uint32_t interpolation = 0)
{
    auto* milestone = Milestone<CFrameOverlayOpacityMilestone>(duration, interpolation);
    milestone->m_Opacity = value;
    return milestone;
}

inline CFrameOverlayOffsetMilestone* Offset(float duration, CFPoint value, uint32_t interpolation = 0)
{
    auto* milestone = Milestone<CFrameOverlayOffsetMilestone>(duration, interpolation);
    milestone->m_Offset = value;
    return milestone;
}

// A title that slides in, grows, turns and fades with a trail, holding a
// cached group turned about its centre.
inline void BuildTimelineLayout(CFrameOverlayOptions& layout, const pictures_test::CPictureSet& set)
{
    using namespace pictures_test;
    // The reset has to come before the fields and milestones are set, here and for the other
    // timelines below.
    auto* slide = new CFrameOverlayTimeline();
    slide->ResetToDefaults();
    slide->m_ID = "Slide";
    slide->m_InitialOffset = { -200.0f, 0.0f };
    slide->AddOffsetMilestone(Offset(0.5f, { 0.0f, 0.0f }, 1));
    slide->m_InitialScaleX = 0.5f;
    slide->AddScaleXMilestone(Scale(0.75f, 1.0f, 2));
    // Two milestones on one channel: the height grows from the default 1 to 1.5 and then goes back
    // to 1.
    slide->AddScaleYMilestone(Scale(0.25f, 1.5f));
    slide->AddScaleYMilestone(Scale(0.25f, 1.0f));
    slide->m_InitialOpacity = 0.0f;
    slide->AddOpacityMilestone(Opacity(0.4f, 1.0f));
    // From 350 to 390 is a turn of 40 degrees across the full circle; with 390 wrapped to 30 it
    // would be 320 degrees the other way.
    slide->m_InitialRotation = 350.0f;
    slide->AddRotationMilestone(Rotation(1.0f, 390.0f));
    slide->m_bUseMotionBlur = true;
    slide->AddOverlay(NewFrame(set.m_Badge, { 8, 8 }));
    slide->AddOverlay(NewSequence(set.m_Dart, { 40, 30 }, 1.0f, 0.0f));

    auto* cached = new CFrameOverlayTimeline();
    cached->ResetToDefaults();
    cached->m_ID = "Cached";
    // The ghosts of the outer timeline draw this group at earlier and earlier times, and a time
    // that goes back makes a cached picture render again, so the nesting exercises that path as
    // well.
    cached->m_bShouldCacheFrame = true;
    cached->m_bShouldUseTimelineCenter = true;
    // The middle of the box added below: 20 + 24 / 2 = 32 and 16 + 16 / 2 = 24.
    cached->m_Center = { 32.0f, 24.0f };
    cached->AddRotationMilestone(Rotation(2.0f, 180.0f));
    cached->AddOverlay(
        NewBox({ 20, 16 }, { 24, 16 }, CColor(40, 160, 90, 255), CColor(250, 250, 250, 255), 1));
    cached->AddOverlay(NewFrame(set.m_Arrow, { 16, 12 }));
    slide->AddOverlay(cached);
    layout.AddOverlay(slide);
}

// Values a damaged or hand-edited file may hold: an unfading endless trail,
// steps by the billion, zero, negative and huge durations, unknown
// interpolation rows, huge angles and centres, null entries.
inline void BuildTimelineExtremesLayout(CFrameOverlayOptions& layout, const pictures_test::CPictureSet& set)
{
    using namespace pictures_test;
    auto* endless = new CFrameOverlayTimeline();
    endless->ResetToDefaults();
    endless->m_ID = "Endless";
    endless->m_bUseMotionBlur = true;
    // Together with the two opacities of 1 this gives a trail of tiny steps that does not fade, so
    // only the ghost cap bounds the work.
    endless->m_MotionBlurTimeSteps = UINT32_MAX;
    endless->m_FirstStepOpacity = 1.0f;
    endless->m_AdditionalStepOpacityMultiplier = 1.0f;
    // The huge duration keeps the timeline animating at ordinary times, and 77 is none of the rows
    // Linear, Fast and Slow.
    endless->AddScaleXMilestone(Scale(1.0e30f, 9.0f, 77));
    endless->AddScaleXMilestone(nullptr);
    // Neither the duration nor the scale can be divided by, and the negative duration on the next
    // line ends before it begins.
    endless->AddScaleYMilestone(Scale(0.0f, 0.0f));
    endless->AddOpacityMilestone(Opacity(-5.0f, 0.5f, 1));
    // Still finite, but close to the largest float of about 3.4e38, so doubling it would overflow
    // to infinity.
    endless->AddRotationMilestone(Rotation(1.0f, 3.0e38f));
    // The shortest duration a normal float can hold, with a target far past the int32 range.
    endless->AddOffsetMilestone(Offset(FLT_MIN, { 1.0e30f, -1.0e30f }));
    endless->AddOverlay(nullptr);
    endless->AddOverlay(NewFrame(set.m_Badge, { 1000000, -1000000 }));

    auto* odd = new CFrameOverlayTimeline();
    odd->ResetToDefaults();
    odd->m_ID = "Odd Centre";
    odd->m_bShouldCacheFrame = true;
    odd->m_bShouldUseTimelineCenter = true;
    // Each coordinate is finite, but their difference, 6e38, is more than a float can hold.
    odd->m_Center = { 3.0e38f, -3.0e38f };
    odd->m_InitialScaleX = 0.0f;
    odd->m_InitialRotation = -1.0e9f;
    odd->AddOverlay(NewSequence(set.m_Dart, { 10, 10 }, 2.0f, 45.0f));
    // Nested in the endless trail, so this group is drawn again for the ghosts too.
    endless->AddOverlay(odd);
    layout.AddOverlay(endless);
    // An ordinary box after the extreme group, so the layout has something left to draw once that
    // group is done.
    layout.AddOverlay(NewBox({ 0, 0 }, { 8, 8 }, CColor(255, 255, 255, 255), CColor(0, 0, 0, 0), 0));
}

} // namespace timeline_layouts
