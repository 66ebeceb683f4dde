/*
 * Checks how a timeline turns its milestone lists into channel values at a given time, and how
 * those values combine with the drawing context its overlays receive. The first table calls
 * EvaluateChannels directly; the second calls Draw and reads what a probe overlay recorded.
 * Milestones of one channel run one after the other, each starting from the value the previous one
 * reached, or from the channel's initial value, while the channels run side by side. Evaluation
 * raises the animating flag but does not clear it, so callers have to reset it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TimelineTestSupport.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/timelines/FrameOverlayTimeline.h"

using namespace timeline_test;

namespace {

// Rows of the interpolation choice. Halfway through a milestone the table expects a fraction of
// 0.5 for linear, the square root of 0.5 (about 0.707) for fast and 0.25 for slow.
constexpr uint32_t kLinear = 0;
constexpr uint32_t kFast = 1;
constexpr uint32_t kSlow = 2;

using ChannelOf = float (*)(const CTimelineChannelValues&);

// This reader and the ones after it let a table row pick the channel it checks through a plain
// function pointer.
float ScaleX(const CTimelineChannelValues& values)
{
    return values.m_ScaleX;
}
float ScaleY(const CTimelineChannelValues& values)
{
    return values.m_ScaleY;
}
float Opacity(const CTimelineChannelValues& values)
{
    return values.m_Opacity;
}
float Rotation(const CTimelineChannelValues& values)
{
    return values.m_Rotation;
}
float OffsetX(const CTimelineChannelValues& values)
{
    return values.m_Offset.x;
}
float OffsetY(const CTimelineChannelValues& values)
{
    return values.m_Offset.y;
}

// m_Build runs on a timeline just reset to defaults. m_Animating is the flag expected after a call
// that started with false.
struct ChannelCase {
    const char* m_Name;
    std::function<void(CFrameOverlayTimeline&)> m_Build;
    float m_Time;
    ChannelOf m_Channel;
    float m_Expected;
    bool m_Animating;
};

void ScaleFrom1To3Over2s(CFrameOverlayTimeline& timeline, uint32_t interpolation)
{
    // The start value 1 is the default scale. Linear at 1 s gives 1 + 2 * 0.5 = 2; at -1 s the
    // fraction is -0.5, which gives 0.
    timeline.AddScaleXMilestone(NewScale(2.0f, 3.0f, interpolation));
}

void RotationFrom350To390(CFrameOverlayTimeline& timeline)
{
    // At 0.5 s the value is 370 and wraps to 10, while at 0.25 s it is exactly 360 and stays. Once
    // the milestone is reached, 390 comes back unwrapped, so only values between milestones are
    // brought into range.
    timeline.m_InitialRotation = 350.0f;
    timeline.AddRotationMilestone(NewRotation(1.0f, 390.0f));
}

TEST(TimelineChannels, EvaluateAsTheTableSays)
{
    // A time equal to the duration counts as reached: at 2 s of a 2 s milestone the value is final
    // and nothing animates. The row below 0 runs from 0 to -100, so halfway it is at -50, which
    // wraps to 310.
    const ChannelCase cases[] = {
        { "linear halfway", [](auto& t) { ScaleFrom1To3Over2s(t, kLinear); }, 1.0f, ScaleX, 2.0f, true },
        { "slow halfway", [](auto& t) { ScaleFrom1To3Over2s(t, kSlow); }, 1.0f, ScaleX, 1.5f, true },
        { "fast halfway", [](auto& t) { ScaleFrom1To3Over2s(t, kFast); }, 1.0f, ScaleX,
            1.0f + 2.0f * std::sqrt(0.5f), true },
        { "milestone reached", [](auto& t) { ScaleFrom1To3Over2s(t, kLinear); }, 2.0f, ScaleX, 3.0f, false },
        { "scale y is its own channel", [](auto& t) { t.AddScaleYMilestone(NewScale(2.0f, 3.0f)); }, 1.0f,
            ScaleY, 2.0f, true },
        { "opacity", [](auto& t) { t.AddOpacityMilestone(NewOpacity(1.0f, 0.0f)); }, 0.25f, Opacity, 0.75f,
            true },
        { "interpolated 370 wraps to 10", RotationFrom350To390, 0.5f, Rotation, 10.0f, true },
        { "interpolated 360 stays", RotationFrom350To390, 0.25f, Rotation, 360.0f, true },
        { "reached 390 is not wrapped", RotationFrom350To390, 1.5f, Rotation, 390.0f, false },
        { "initial 400 is not wrapped", [](auto& t) { t.m_InitialRotation = 400.0f; }, 0.0f, Rotation, 400.0f,
            false },
        { "interpolated below 0 wraps", [](auto& t) { t.AddRotationMilestone(NewRotation(1.0f, -100.0f)); },
            0.5f, Rotation, 310.0f, true },
        { "duration 0 is passed at once", [](auto& t) { t.AddScaleXMilestone(NewScale(0.0f, 5.0f)); }, 0.0f,
            ScaleX, 5.0f, false },
        { "after a duration 0 the next starts",
            [](auto& t) {
                // The first milestone takes no time, so its 5 becomes the start of the second: 1 s
                // into 2 s from 5 to 7 gives 6.
                t.AddScaleXMilestone(NewScale(0.0f, 5.0f));
                t.AddScaleXMilestone(NewScale(2.0f, 7.0f));
            },
            1.0f, ScaleX, 6.0f, true },
        { "second milestone",
            [](auto& t) {
                // Durations add up. The first milestone ends at 1 s with 2, so at 2 s the second
                // is halfway from 2 to 4, which gives 3.
                t.AddScaleXMilestone(NewScale(1.0f, 2.0f));
                t.AddScaleXMilestone(NewScale(2.0f, 4.0f));
            },
            2.0f, ScaleX, 3.0f, true },
        { "negative time extrapolates the first", [](auto& t) { ScaleFrom1To3Over2s(t, kLinear); }, -1.0f,
            ScaleX, 0.0f, true },
        { "negative time with Fast stays at the start", [](auto& t) { ScaleFrom1To3Over2s(t, kFast); }, -1.0f,
            ScaleX, 1.0f, true },
        { "unknown interpolation row is linear", [](auto& t) { ScaleFrom1To3Over2s(t, 77); }, 1.0f, ScaleX,
            2.0f, true },
        { "null milestones are skipped",
            [](auto& t) {
                // The null uses up no time and leaves the start value alone, so the result matches
                // the plain linear row.
                t.AddScaleXMilestone(nullptr);
                ScaleFrom1To3Over2s(t, kLinear);
            },
            1.0f, ScaleX, 2.0f, true },
        { "empty list keeps the initial value", [](auto& t) { t.m_InitialOpacity = 0.5f; }, 100.0f, Opacity,
            0.5f, false },
        { "offset x and y share the fraction",
            [](auto& t) {
                t.AddOffsetMilestone(NewOffset(2.0f, { 10.0f, -20.0f }));
            },
            1.0f, OffsetX, 5.0f, true },
        { "offset y",
            [](auto& t) {
                // Slow turns half the time into a fraction of 0.25, and -20 * 0.25 = -5.
                t.AddOffsetMilestone(NewOffset(2.0f, { 10.0f, -20.0f }, kSlow));
            },
            1.0f, OffsetY, -5.0f, true },
    };
    for (const ChannelCase& row : cases) {
        SCOPED_TRACE(row.m_Name);
        CFrameOverlayTimeline timeline;
        timeline.ResetToDefaults();
        row.m_Build(timeline);
        // Starts false, so a true afterwards can only come from the evaluation.
        bool animating = false;
        const CTimelineChannelValues values = timeline.EvaluateChannels(row.m_Time, animating);
        EXPECT_NEAR(row.m_Channel(values), row.m_Expected, 1e-4f);
        EXPECT_EQ(animating, row.m_Animating);
        // A channel at rest leaves a flag set elsewhere as it was.
        bool alreadySet = true;
        timeline.EvaluateChannels(row.m_Time, alreadySet);
        EXPECT_TRUE(alreadySet);
    }
}

// Halfway the angle is 1.5e30. Floats of that size lie so far apart that subtracting 360 changes
// nothing, so a loop taking off one turn at a time would never end. The upper bound includes 360
// because that value is left unwrapped.
TEST(TimelineChannels, AHugeInterpolatedRotationWrapsWithoutCountingTurns)
{
    CFrameOverlayTimeline timeline;
    timeline.AddRotationMilestone(NewRotation(1.0f, 3.0e30f));
    bool animating = false;
    const float rotation = timeline.EvaluateChannels(0.5f, animating).m_Rotation;
    EXPECT_GE(rotation, 0.0f);
    EXPECT_LE(rotation, 360.0f);
}

TEST(TimelineChannels, TotalDurationIsTheLongestListAndNeverNegative)
{
    CFrameOverlayTimeline timeline;
    EXPECT_EQ(timeline.GetTotalDuration(), 0.0f);
    // The scale x list lasts 1.0 + 1.5 = 2.5 s, with the null adding nothing. That beats 2.0 for
    // rotation and -7 for opacity; the lists are compared, not summed.
    timeline.AddScaleXMilestone(NewScale(1.0f, 2.0f));
    timeline.AddScaleXMilestone(nullptr);
    timeline.AddScaleXMilestone(NewScale(1.5f, 2.0f));
    timeline.AddRotationMilestone(NewRotation(2.0f, 90.0f));
    timeline.AddOpacityMilestone(NewOpacity(-7.0f, 0.0f));
    EXPECT_FLOAT_EQ(timeline.GetTotalDuration(), 2.5f);

    // With a single list of -3 s the total is held at 0.
    CFrameOverlayTimeline negative;
    negative.AddOffsetMilestone(NewOffset(-3.0f, {}));
    EXPECT_EQ(negative.GetTotalDuration(), 0.0f);
}

// The incoming context of the composition table: already moved, scaled,
// turned and faded by an outer group.
CFrameOverlayDrawContext OuterContext(CFrameInterface* target)
{
    CFrameOverlayDrawContext context;
    context.m_pTarget = target;
    // None of these transform values is neutral, so adding, multiplying and replacing give
    // different results in the table.
    context.m_OffsetX = 5.0f;
    context.m_OffsetY = 5.0f;
    context.m_ScaleX = 2.0f;
    context.m_ScaleY = 2.0f;
    context.m_Rotation = 30.0f;
    context.m_Opacity = 0.5f;
    context.m_Time = 0.0f;
    return context;
}

// The numbers after m_Editing are what the probe should see, not what the timeline itself
// evaluates to.
struct ComposeCase {
    const char* m_Name;
    std::function<void(CFrameOverlayTimeline&)> m_Build;
    bool m_Editing;
    float m_OffsetX, m_OffsetY, m_ScaleX, m_ScaleY, m_Rotation, m_Opacity;
};

// Against the outer context, offset y gives 5 - 4 = 1, scale x 2 * 3 = 6 and opacity 0.5 * 0.5 =
// 0.25. Rotation is not summed: 45 replaces the outer 30, but a timeline rotation of 0 counts as
// none, so it cannot turn the group back to 0.
TEST(TimelineComposition, ChannelsComposeIntoTheIncomingContext)
{
    const ComposeCase cases[] = {
        { "nothing", [](auto&) {}, false, 5, 5, 2, 2, 30, 0.5f },
        { "offsets add",
            [](auto& t) {
                t.m_InitialOffset = { 10.0f, -4.0f };
            },
            false, 15, 1, 2, 2, 30, 0.5f },
        { "scales multiply", [](auto& t) { t.m_InitialScaleX = 3.0f; }, false, 5, 5, 6, 2, 30, 0.5f },
        { "scale y alone", [](auto& t) { t.m_InitialScaleY = 0.5f; }, false, 5, 5, 2, 1, 30, 0.5f },
        { "opacity below 1 multiplies", [](auto& t) { t.m_InitialOpacity = 0.5f; }, false, 5, 5, 2, 2, 30,
            0.25f },
        { "a rotation replaces", [](auto& t) { t.m_InitialRotation = 45.0f; }, false, 5, 5, 2, 2, 45, 0.5f },
        { "a rotation of 0 leaves the incoming",
            [](auto& t) { t.AddRotationMilestone(NewRotation(1.0f, 0.0f)); }, false, 5, 5, 2, 2, 30, 0.5f },
        { "editing ignores every channel",
            [](auto& t) {
                // Without the editing flag these settings would give offsets of 15, a scale x of
                // 6, a rotation of 45 and an opacity of 0.05.
                t.m_InitialOffset = { 10.0f, 10.0f };
                t.m_InitialScaleX = 3.0f;
                t.m_InitialOpacity = 0.1f;
                t.m_InitialRotation = 45.0f;
                t.AddScaleYMilestone(NewScale(1.0f, 4.0f));
            },
            true, 5, 5, 2, 2, 30, 0.5f },
    };
    CStandAloneFrame target;
    target.Create(8, 8, 32);
    for (const ComposeCase& row : cases) {
        SCOPED_TRACE(row.m_Name);
        CFrameOverlayTimeline timeline;
        timeline.ResetToDefaults();
        row.m_Build(timeline);
        auto* probe = new COvTimeTestProbe("Probe");
        timeline.AddOverlay(probe);
        CFrameOverlayDrawContext context = OuterContext(&target);
        context.m_bEditing = row.m_Editing;
        timeline.Draw(context);
        // Has to hold before the first record is read. It also shows that one Draw of the timeline
        // draws the overlay exactly once.
        ASSERT_EQ(probe->m_Seen.size(), 1u);
        const CFrameOverlayDrawContext& seen = probe->m_Seen[0];
        EXPECT_EQ(seen.m_pTarget, &target);
        EXPECT_FLOAT_EQ(seen.m_OffsetX, row.m_OffsetX);
        EXPECT_FLOAT_EQ(seen.m_OffsetY, row.m_OffsetY);
        EXPECT_FLOAT_EQ(seen.m_ScaleX, row.m_ScaleX);
        EXPECT_FLOAT_EQ(seen.m_ScaleY, row.m_ScaleY);
        EXPECT_FLOAT_EQ(seen.m_Rotation, row.m_Rotation);
        EXPECT_FLOAT_EQ(seen.m_Opacity, row.m_Opacity);
        // The incoming context is as it was.
        const CFrameOverlayDrawContext outer = OuterContext(&target);
        // Draw gets the context by reference and reports animation through it, so the transform
        // fields are compared with a fresh copy to show that the group's own values did not leak
        // out.
        EXPECT_EQ(context.m_OffsetX, outer.m_OffsetX);
        EXPECT_EQ(context.m_ScaleX, outer.m_ScaleX);
        EXPECT_EQ(context.m_Rotation, outer.m_Rotation);
        EXPECT_EQ(context.m_Opacity, outer.m_Opacity);
        EXPECT_EQ(context.m_pTarget, &target);
    }
}

TEST(TimelineComposition, AMovingChannelTellsTheCallerTheGroupIsAnimating)
{
    CFrameOverlayTimeline timeline;
    timeline.AddScaleXMilestone(NewScale(2.0f, 3.0f));
    auto* probe = new COvTimeTestProbe("Probe");
    timeline.AddOverlay(probe);
    CStandAloneFrame target;
    target.Create(8, 8, 32);
    CFrameOverlayDrawContext context;
    context.m_pTarget = &target;
    // Halfway through the 2 s milestone, so the flag has to reach both the overlay inside and the
    // caller's context.
    context.m_Time = 1.0f;
    timeline.Draw(context);
    EXPECT_TRUE(probe->m_Seen.at(0).m_bAnimating);
    EXPECT_TRUE(context.m_bAnimating);

    // Cleared by hand because the first Draw left it set and a timeline at rest does not lower it.
    // At 2 s the milestone is reached, so the flag stays false.
    context.m_bAnimating = false;
    context.m_Time = 2.0f;
    timeline.Draw(context);
    EXPECT_FALSE(context.m_bAnimating);
}

} // namespace
