/*
 * Draws timelines onto small frames and judges them by the contexts the probe was drawn with, the
 * number of draws reaching the counting proxy, and the pixels left in the target. Fixture tests
 * set up m_Timeline, call DrawAt, and go on using the same context, so a draw that failed to put
 * something back would spoil the next one. They cover the blur trail, the cached picture, turning
 * about a centre and the editing cross; the plain tests after them cover positions out of range,
 * search by ID and the window offsets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "TimelineTestSupport.h"
#include "foundation/math/Color.h"
#include "graphics/frames/StandAloneFrame.h"
#include "overlays/timelines/FrameOverlayTimeline.h"

using namespace timeline_test;

namespace {

const CColor kRed(255, 0, 0, 255);
const CColor kBlack(0, 0, 0, 255);

// The caller owns the frame and has to keep it alive while a probe, proxy or context holds a raw
// pointer to it.
std::unique_ptr<CStandAloneFrame> SolidFrame(int32_t width, int32_t height, const CColor& color)
{
    auto frame = std::make_unique<CStandAloneFrame>();
    frame->Create(uint32_t(width), uint32_t(height), 32);
    frame->FillWithColor(color);
    return frame;
}

// Alpha is left out of the comparison, and a pixel that cannot be read counts as not matching.
bool IsColor(const CFrameInterface& frame, int32_t x, int32_t y, const CColor& color)
{
    CColor seen;
    return frame.GetPixelColor(x, y, seen) && seen.GetRed() == color.GetRed()
        && seen.GetGreen() == color.GetGreen() && seen.GetBlue() == color.GetBlue();
}

// A timeline holding one probe that blits a 4x4 red square at (2, 2), drawn
// onto a black 32x32 frame through a proxy that counts what reaches it.
class TimelineDraw : public testing::Test {
protected:
    void SetUp() override
    {
        m_Timeline.ResetToDefaults();
        // The pointer is kept beside the timeline so that tests can look at m_Seen after drawing.
        m_pProbe = new COvTimeTestProbe("Probe", { 2, 2 });
        m_pProbe->m_pPicture = m_pSquare.get();
        m_Timeline.AddOverlay(m_pProbe);
        m_Context.m_pTarget = &m_Recording;
    }

    // A scale channel moving for 1000 s, so ghosts lie inside the animation.
    void AnimateForAWhile() { m_Timeline.AddScaleXMilestone(NewScale(1000.0f, 2.0f)); }

    // Only the time is set here; whatever else a test has put in the context stays for later
    // draws.
    void DrawAt(float time)
    {
        m_Context.m_Time = time;
        m_Timeline.Draw(m_Context);
    }

    // Members are built in the order they are declared, so the target has to stand before the
    // proxy that wraps it. They are destroyed in reverse, so both frames outlive the proxy, the
    // timeline and the context.
    std::unique_ptr<CStandAloneFrame> m_pSquare = SolidFrame(4, 4, kRed);
    std::unique_ptr<CStandAloneFrame> m_pTarget = SolidFrame(32, 32, kBlack);
    COvTimeRecordingProxy m_Recording { m_pTarget.get() };
    CFrameOverlayTimeline m_Timeline;
    COvTimeTestProbe* m_pProbe = nullptr;
    CFrameOverlayDrawContext m_Context;
};

// Nineteen draws are the group itself at full opacity and 18 ghosts. Ghost n has opacity 0.5 *
// 0.8^(n - 1): the last one drawn has about 0.0113, and one more would have about 0.0090. With the
// default 15 steps they lie 1/900 s apart, so the trail from 0.5 reaches back 18/900 = 0.02 s to
// 0.48.
TEST_F(TimelineDraw, MotionBlurDrawsNineteenFadingGhostsWithTheDefaults)
{
    AnimateForAWhile();
    m_Timeline.m_bUseMotionBlur = true;
    DrawAt(0.5f);
    ASSERT_EQ(m_pProbe->m_Seen.size(), 19u);
    EXPECT_EQ(m_Recording.m_Draws, 19u);
    // Holds the opacity expected of entry i: 1, 0.5, 0.4, 0.32 and so on. The first ghost takes
    // the first-step opacity outright, and the later ones multiply the one before.
    float weight = 1.0f;
    for (size_t i = 0; i < m_pProbe->m_Seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(m_pProbe->m_Seen[i].m_Opacity, weight, 1e-6f);
        EXPECT_NEAR(m_pProbe->m_Seen[i].m_Time, 0.5f - float(i) / 900.0f, 1e-5f);
        weight = i == 0 ? 0.5f : weight * 0.8f;
    }
    EXPECT_NEAR(m_pProbe->m_Seen[3].m_Opacity, 0.32f, 1e-6f);
    // The context's time is put back.
    EXPECT_EQ(m_Context.m_Time, 0.5f);
    EXPECT_EQ(m_Context.m_Opacity, 1.0f);
}

TEST_F(TimelineDraw, MotionBlurStopsAtTimeZeroAndAfterTheEnd)
{
    m_Timeline.AddScaleXMilestone(NewScale(1.0f, 2.0f));
    m_Timeline.m_bUseMotionBlur = true;
    // At 0 a ghost would lie before the start. At 1.025 the 1 s channel is over, and even a full
    // default trail of 0.02 s would reach back only to 1.005, still after the end.
    for (const float time : { 0.0f, 1.0f + 0.025f }) {
        SCOPED_TRACE(time);
        // Both the probe's list and the proxy's count add up over draws, so they are cleared for
        // each time.
        m_pProbe->m_Seen.clear();
        m_Recording.m_Draws = 0;
        DrawAt(time);
        EXPECT_EQ(m_pProbe->m_Seen.size(), 1u);
        EXPECT_EQ(m_Recording.m_Draws, 1u);
    }
    // Steps 0 means no trail.
    m_Timeline.m_MotionBlurTimeSteps = 0;
    m_pProbe->m_Seen.clear();
    // 0.5 lies inside the 1 s channel, where a trail was possible, so the step count alone
    // accounts for the single draw.
    DrawAt(0.5f);
    EXPECT_EQ(m_pProbe->m_Seen.size(), 1u);
}

TEST_F(TimelineDraw, AnUnfadingTrailStopsAtTheCap)
{
    AnimateForAWhile();
    m_Timeline.m_bUseMotionBlur = true;
    // With a multiplier of 1, each ghost keeps the first-step opacity, so fading cannot end the
    // trail.
    m_Timeline.m_AdditionalStepOpacityMultiplier = 1.0f;
    // At 1/900 s a step, time zero is 540000 steps back, and the channel runs to 1000 s, so
    // neither end of the animation stops the trail before the cap does.
    DrawAt(600.0f);
    EXPECT_EQ(m_pProbe->m_Seen.size(), 1u + CFrameOverlayTimeline::kMaxMotionBlurGhosts);
    EXPECT_EQ(m_Recording.m_Draws, 1u + CFrameOverlayTimeline::kMaxMotionBlurGhosts);
    EXPECT_EQ(m_Context.m_Time, 600.0f);
}

TEST_F(TimelineDraw, TheCachedPictureIsRenderedOnceWhileTimeMovesForward)
{
    // The scale changes between the draws, which shows that a changing transform alone does not
    // make the picture stale.
    AnimateForAWhile();
    m_Timeline.m_bShouldCacheFrame = true;
    for (const float time : { 0.0f, 0.1f, 0.2f })
        DrawAt(time);
    ASSERT_EQ(m_pProbe->m_Seen.size(), 1u);
    // Rendered untransformed into the picture, not onto the target.
    const CFrameOverlayDrawContext& render = m_pProbe->m_Seen[0];
    // The reference points into m_Seen, so it is read before the next draw, whose push_back may
    // move the entries.
    EXPECT_NE(render.m_pTarget, &m_Recording);
    EXPECT_EQ(render.m_Opacity, 1.0f);
    EXPECT_EQ(render.m_ScaleX, 1.0f);
    // Each draw is one transformed blit of the picture.
    EXPECT_EQ(m_Recording.m_Draws, 3u);
    ASSERT_NE(m_Timeline.GetCachedPicture(), nullptr);
    // The time kept is that of the latest draw and not that of the render at 0, which is why the
    // draw at 0.1 below counts as going back.
    EXPECT_EQ(m_Timeline.GetCachedPictureTime(), 0.2f);

    DrawAt(0.1f); // time went back
    EXPECT_EQ(m_pProbe->m_Seen.size(), 2u);

    auto larger = SolidFrame(40, 32, kBlack);
    // The context now points straight at this frame and past the counting proxy, so from here on
    // only the probe's list is checked.
    m_Context.m_pTarget = larger.get();
    DrawAt(0.3f); // the target's size changed
    EXPECT_EQ(m_pProbe->m_Seen.size(), 3u);
    EXPECT_EQ(m_Timeline.GetCachedPicture()->GetWidth(), 40u);

    // While editing, each draw reaches the overlays, 3 + 2 = 5 in all, and the kept picture is
    // given up.
    m_Context.m_bEditing = true;
    DrawAt(0.4f);
    DrawAt(0.5f);
    EXPECT_EQ(m_pProbe->m_Seen.size(), 5u);
    EXPECT_EQ(m_Timeline.GetCachedPicture(), nullptr);

    m_Context.m_bEditing = false;
    // With caching off the overlays are drawn directly again and no picture is made.
    m_Timeline.m_bShouldCacheFrame = false;
    DrawAt(0.6f);
    EXPECT_EQ(m_Timeline.GetCachedPicture(), nullptr);
    EXPECT_EQ(m_pProbe->m_Seen.size(), 6u);
}

TEST_F(TimelineDraw, TheCachedPictureTurnsAboutTheCentre)
{
    m_Timeline.m_bShouldCacheFrame = true;
    // The centre counts for a cached picture even though m_bShouldUseTimelineCenter is left off
    // here.
    m_Timeline.m_Center = { 16.0f, 16.0f };
    // Half a turn about (16, 16) takes pixel column x to 31 - x, and rows likewise: 2 becomes 29
    // and 5 becomes 26. The points checked lie one pixel inside the square, away from its edges.
    m_Timeline.m_InitialRotation = 180.0f;
    DrawAt(0.0f);
    EXPECT_EQ(m_Recording.m_Draws, 1u);
    // The square at (2..5, 2..5) lands at (26..29, 26..29).
    EXPECT_TRUE(IsColor(*m_pTarget, 27, 27, kRed));
    EXPECT_TRUE(IsColor(*m_pTarget, 3, 3, kBlack));
    EXPECT_TRUE(IsColor(*m_pTarget, 16, 16, kBlack));
}

TEST_F(TimelineDraw, UsingTheCentreTurnsTheGroupAsOnePicture)
{
    // Caching stays off here, so the same half turn has to come about without a kept picture, and
    // the pixels expected are the same as for the cached one.
    m_Timeline.m_bShouldUseTimelineCenter = true;
    m_Timeline.m_Center = { 16.0f, 16.0f };
    m_Timeline.m_InitialRotation = 180.0f;
    DrawAt(0.0f);
    ASSERT_EQ(m_pProbe->m_Seen.size(), 1u);
    // The overlays draw untransformed through the group's proxy.
    const CFrameOverlayDrawContext& seen = m_pProbe->m_Seen[0];
    EXPECT_NE(seen.m_pTarget, &m_Recording);
    // The rotation is missing from the context the probe sees because it is applied to the group
    // as a whole; if it showed up here too, the square would be turned twice.
    EXPECT_EQ(seen.m_Rotation, 0.0f);
    EXPECT_EQ(seen.m_Opacity, 1.0f);
    EXPECT_TRUE(IsColor(*m_pTarget, 27, 27, kRed));
    EXPECT_TRUE(IsColor(*m_pTarget, 3, 3, kBlack));

    // At rest and opaque, no proxy is put in front.
    m_Timeline.m_InitialRotation = 0.0f;
    DrawAt(0.0f);
    EXPECT_EQ(m_pProbe->m_Seen.at(1).m_pTarget, &m_Recording);
}

TEST_F(TimelineDraw, WhileEditingTheCentreCrossIsDrawnInRed)
{
    // Without a picture the probe leaves no pixels, so red in the target can only come from the
    // cross.
    m_pProbe->m_pPicture = nullptr;
    m_Timeline.m_bShouldUseTimelineCenter = true;
    m_Timeline.m_Center = { 15.6f, 16.4f }; // rounds to (16, 16)
    m_Timeline.m_InitialRotation = 90.0f;
    m_Context.m_bEditing = true;
    DrawAt(0.0f);
    // While editing, the rotation of 90 is not applied: the probe gets the real target and a
    // rotation of 0.
    EXPECT_EQ(m_pProbe->m_Seen.at(0).m_pTarget, &m_Recording);
    EXPECT_EQ(m_pProbe->m_Seen[0].m_Rotation, 0.0f);
    // Each arm runs from 8 pixels before the centre to 7 past it, 16 - 8 = 8 to 16 + 7 = 23. The
    // points at 7 and 24 are the first ones outside, and (15, 15) shows that the space between the
    // arms is not filled.
    for (const CPoint on :
        { CPoint { 8, 16 }, CPoint { 23, 16 }, CPoint { 16, 8 }, CPoint { 16, 23 }, CPoint { 12, 16 } }) {
        SCOPED_TRACE(testing::Message() << on.x << "," << on.y);
        EXPECT_TRUE(IsColor(*m_pTarget, on.x, on.y, kRed));
    }
    for (const CPoint off :
        { CPoint { 7, 16 }, CPoint { 24, 16 }, CPoint { 16, 7 }, CPoint { 16, 24 }, CPoint { 15, 15 } }) {
        SCOPED_TRACE(testing::Message() << off.x << "," << off.y);
        EXPECT_TRUE(IsColor(*m_pTarget, off.x, off.y, kBlack));
    }

    // No cross without the centre option, nor when not editing.
    auto clean = SolidFrame(32, 32, kBlack);
    m_Context.m_pTarget = clean.get();
    m_Timeline.m_bShouldUseTimelineCenter = false;
    DrawAt(0.0f);
    m_Timeline.m_bShouldUseTimelineCenter = true;
    m_Context.m_bEditing = false;
    m_Timeline.m_InitialRotation = 0.0f;
    DrawAt(0.0f);
    // Looked at after both draws, since a cross from either one would have left red here.
    EXPECT_TRUE(IsColor(*clean, 16, 16, kBlack));
    EXPECT_TRUE(IsColor(*clean, 8, 16, kBlack));
}

// A group moved, or transformed about a centre, past the drawable range
// draws nothing (its positions could not become pixels) and still tells
// that it moves; a far centre that transforms nothing changes nothing.
TEST(TimelinePastTheDrawableRange, TheGroupDrawsNothing)
{
    // place changes the timeline and context of its case before the draw; drawn and animating are
    // what has to hold afterwards.
    const struct {
        const char* name;
        std::function<void(CFrameOverlayTimeline&, CFrameOverlayDrawContext&)> place;
        float time;
        bool drawn;
        bool animating;
    } cases[] = {
        { "on its way to 1e30",
            [](CFrameOverlayTimeline& timeline, CFrameOverlayDrawContext&) {
                // Halfway through the second the offset is already near 5e29, far beyond any
                // int32. The milestone is not over, so the context still has to report movement.
                timeline.AddOffsetMilestone(NewOffset(1.0f, CFPoint { 1e30f, -1e30f }));
            },
            0.5f, false, true },
        { "at -2^31",
            [](CFrameOverlayTimeline& timeline, CFrameOverlayDrawContext&) {
                // This is the lowest int32 value and exact as a float, and it already counts as
                // out of range.
                timeline.m_InitialOffset = { 0.0f, -2147483648.0f };
            },
            0.0f, false, false },
        { "turned about a far centre",
            [](CFrameOverlayTimeline& timeline, CFrameOverlayDrawContext&) {
                timeline.m_bShouldUseTimelineCenter = true;
                // 3e9 is above the highest int32, 2147483647. The rotation matters: it is what
                // brings the centre into play.
                timeline.m_Center = { 3e9f, 0.0f };
                timeline.m_InitialRotation = 90.0f;
            },
            0.0f, false, false },
        { "cached about a far centre",
            [](CFrameOverlayTimeline& timeline, CFrameOverlayDrawContext&) {
                timeline.m_bShouldCacheFrame = true;
                // A cached group uses its centre without the centre option, and no rotation is
                // needed for this case to draw nothing.
                timeline.m_Center = { 0.0f, -INFINITY };
            },
            0.0f, false, false },
        { "edited with a far centre",
            [](CFrameOverlayTimeline& timeline, CFrameOverlayDrawContext& context) {
                timeline.m_bShouldUseTimelineCenter = true;
                // While editing the group is not turned, so neither the NaN nor the 1e30 is used
                // for a transform and the square appears at its own place.
                timeline.m_Center = { NAN, 1e30f };
                timeline.m_InitialRotation = 90.0f;
                context.m_bEditing = true;
            },
            0.0f, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto square = SolidFrame(4, 4, kRed);
        auto target = SolidFrame(32, 32, kBlack);
        COvTimeRecordingProxy recording { target.get() };
        CFrameOverlayTimeline timeline;
        timeline.ResetToDefaults();
        auto* probe = new COvTimeTestProbe("Probe", { 2, 2 });
        probe->m_pPicture = square.get();
        timeline.AddOverlay(probe);
        CFrameOverlayDrawContext context;
        context.m_pTarget = &recording;
        context.m_Time = c.time;
        // Runs after the defaults and the context are set, so that nothing overwrites what the
        // case puts in.
        c.place(timeline, context);
        timeline.Draw(context);
        EXPECT_EQ(recording.m_Draws, c.drawn ? 1u : 0u);
        // (3, 3) lies inside the 4x4 square at (2, 2), so its colour tells whether the square was
        // drawn.
        EXPECT_EQ(IsColor(*target, 3, 3, kRed), c.drawn);
        EXPECT_EQ(context.m_bAnimating, c.animating);
    }
}

TEST_F(TimelineDraw, TheContextIsAsItWasAfterEveryKindOfDraw)
{
    AnimateForAWhile();
    // Values away from rest, so that the draws have something to change in the context and to put
    // back.
    m_Timeline.m_InitialOffset = { 3.0f, 4.0f };
    m_Timeline.m_InitialOpacity = 0.5f;
    m_Timeline.m_InitialRotation = 20.0f;
    // Not zero, so that an offset cleared instead of restored would be noticed.
    m_Context.m_WindowOffsetX = 7;
    m_Context.m_WindowOffsetY = 8;
    // All eight combinations run on one context without a reset between them, so something left
    // behind by one would also show in the next.
    for (const bool cache : { false, true })
        for (const bool centre : { false, true })
            for (const bool blur : { false, true }) {
                m_Timeline.m_bShouldCacheFrame = cache;
                m_Timeline.m_bShouldUseTimelineCenter = centre;
                m_Timeline.m_bUseMotionBlur = blur;
                DrawAt(0.5f);
                EXPECT_EQ(m_Context.m_pTarget, &m_Recording);
                EXPECT_EQ(m_Context.m_Opacity, 1.0f);
                EXPECT_EQ(m_Context.m_OffsetX, 0.0f);
                EXPECT_EQ(m_Context.m_OffsetY, 0.0f);
                EXPECT_EQ(m_Context.m_ScaleX, 1.0f);
                EXPECT_EQ(m_Context.m_ScaleY, 1.0f);
                EXPECT_EQ(m_Context.m_Rotation, 0.0f);
                EXPECT_EQ(m_Context.m_Time, 0.5f);
                EXPECT_EQ(m_Context.m_WindowOffsetX, 7);
                EXPECT_EQ(m_Context.m_WindowOffsetY, 8);
            }
}

TEST(TimelineFind, AnswersTheInnerOverlayMarksItAndKeepsTheWindowOffset)
{
    CFrameOverlayTimeline outer;
    outer.m_ID = "Outer";
    auto* first = new COvTimeTestProbe("First");
    auto* inner = new CFrameOverlayTimeline();
    inner->m_ID = "Inner";
    auto* deep = new COvTimeTestProbe("Deep");
    // A null entry may stand in the list; the search and the draw below have to pass over it.
    inner->AddOverlay(nullptr);
    inner->AddOverlay(deep);
    outer.AddOverlay(first);
    outer.AddOverlay(inner);

    CPoint windowOffset { 3, 4 };
    // The ID differs in case from "Deep", so the search ignores case. It goes down through inner,
    // and both containers on the way keep the window offset.
    EXPECT_EQ(outer.FindById(CJString("deep"), nullptr, &windowOffset), deep);
    EXPECT_TRUE(deep->IsSelected());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(inner->GetWindowOffset().x, 3);
    EXPECT_EQ(inner->GetWindowOffset().y, 4);
    EXPECT_EQ(outer.GetWindowOffset().x, 3);

    // A container found by its own ID; without a window offset none is kept.
    CPoint other { 50, 60 };
    EXPECT_EQ(outer.FindById(CJString("INNER"), nullptr, nullptr), inner);
    EXPECT_TRUE(inner->IsSelected());
    EXPECT_EQ(outer.GetWindowOffset().x, 3);
    // Nothing found: nothing changes.
    EXPECT_EQ(outer.FindById(CJString("nobody"), nullptr, &other), nullptr);
    // A timeline does not answer to its own ID, as it searches only its list; were it found, the
    // offset (50, 60) would show up in the next check.
    EXPECT_EQ(outer.FindById(CJString("outer"), nullptr, &other), nullptr);
    EXPECT_EQ(outer.GetWindowOffset().y, 4);

    // The kept offset is added while the list draws and taken off after.
    auto target = SolidFrame(8, 8, kBlack);
    CFrameOverlayDrawContext context;
    context.m_pTarget = target.get();
    context.m_WindowOffsetX = 10;
    context.m_WindowOffsetY = 20;
    outer.Draw(context);
    ASSERT_EQ(first->m_Seen.size(), 1u);
    // The context's 10 and 20 plus the kept 3 and 4.
    EXPECT_EQ(first->m_Seen[0].m_WindowOffsetX, 13);
    EXPECT_EQ(first->m_Seen[0].m_WindowOffsetY, 24);
    ASSERT_EQ(deep->m_Seen.size(), 1u);
    // This probe sits two containers deep and each adds its own kept offset: 10 + 3 + 3 = 16.
    EXPECT_EQ(deep->m_Seen[0].m_WindowOffsetX, 16);
    EXPECT_EQ(context.m_WindowOffsetX, 10);
    EXPECT_EQ(context.m_WindowOffsetY, 20);
}

TEST(TimelineFind, OffsetByMovesTheOverlaysAndNotTheChannels)
{
    CFrameOverlayTimeline timeline;
    timeline.m_InitialOffset = { 1.0f, 2.0f };
    auto* probe = new COvTimeTestProbe("Probe", { 5, 6 });
    timeline.AddOverlay(nullptr);
    timeline.AddOverlay(probe);
    // The probe goes from (5, 6) to (5 + 10, 6 - 20) = (15, -14). The null entry ahead of it is
    // passed over, and the initial offset stays, as changing it too would move the group twice.
    timeline.OffsetBy(10, -20);
    EXPECT_EQ(probe->m_Position.x, 15);
    EXPECT_EQ(probe->m_Position.y, -14);
    EXPECT_EQ(timeline.m_InitialOffset.x, 1.0f);
}

} // namespace
