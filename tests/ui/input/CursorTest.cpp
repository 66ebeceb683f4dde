// The pointer's system side, against the recording cursor backend, and the
// cursor the engine draws itself.
#include "ui/input/CursorHelpers.h"
#include "ui/input/MouseState.h"

#include "foundation/math/Color.h"
#include "foundation/math/FastMath.h"
#include "foundation/math/Rect.h"
#include "foundation/system/Cursor.h"
#include "foundation/text/String.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "objects/properties/Property.h"
#include "objects/reflection/ClassInfo.h"
#include "platform/Clock.h"
#include "platform/input/RecordingCursorBackend.h"
#include "platform/input/SystemCursor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Warps = std::vector<std::pair<int32_t, int32_t>>;

// The cursor backend and the show count belong to the process, not to a test. Resetting before and
// after each test gives it a known start and leaves nothing behind for the next one.
class CursorTest : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        platform::SetCursorBackend(nullptr);
        platform::ResetSystemCursor();
        // Cleared last, so anything the two calls above report to the recording backend does not
        // show up in a test's counts.
        platform::GetRecordingCursorBackend().Clear();
    }
    static platform::RecordingCursorBackend& Backend() { return platform::GetRecordingCursorBackend(); }
};

TEST_F(CursorTest, RepeatedHidesAreUndoneByOneShow)
{
    for (int i = 0; i < 3; ++i)
        HideOSCursor();
    // Three hides stop at -1 instead of reaching -3, which is why a single show is enough to bring
    // the cursor back.
    EXPECT_EQ(platform::GetCursorShowCount(), -1);
    EXPECT_FALSE(Backend().IsVisible());

    InstallToolkitCursorHooks();
    ShowArrowCursor();
    EXPECT_TRUE(platform::IsSystemCursorVisible());
    EXPECT_TRUE(Backend().IsVisible());
    EXPECT_GE(platform::GetCursorShowCount(), 0);

    // Hiding takes the shape away, whatever the count reached.
    ShowArrowCursor();
    HideOSCursor();
    EXPECT_FALSE(Backend().IsVisible());
    ShowArrowCursor();
    ClearCursor();
    EXPECT_FALSE(Backend().IsVisible());
}

TEST_F(CursorTest, TheMouseStateHidesTheSystemCursorWhileItsOwnIsDrawn)
{
    CMouseState mouse;
    // Nothing has been called on the mouse state yet: creating it is enough to leave the system
    // cursor hidden.
    EXPECT_FALSE(Backend().IsVisible());

    // Outside the client area the arrow is used, and any confinement ends.
    mouse.UseSystemCursor();
    EXPECT_TRUE(Backend().IsVisible());
    EXPECT_EQ(Backend().GetReleaseCount(), 1u);
    // An update keeps the current choice. Here the system cursor is in use, so the arrow stays;
    // after HideCursor below, the same call keeps it hidden.
    mouse.UpdateSystemCursorVisibility();
    EXPECT_TRUE(Backend().IsVisible());

    mouse.UseDrawnCursor();
    EXPECT_FALSE(Backend().IsVisible());
    // Shown without a drawn cursor: the arrow stands in for it.
    EXPECT_FALSE(mouse.ShowCursor());
    EXPECT_TRUE(Backend().IsVisible());
    // The two results match the state before each call: not shown before ShowCursor, shown before
    // HideCursor.
    EXPECT_TRUE(mouse.HideCursor());
    EXPECT_FALSE(Backend().IsVisible());
    mouse.UpdateSystemCursorVisibility();
    EXPECT_FALSE(Backend().IsVisible());

    mouse.StopConfiningCursor();
    // One release came from UseSystemCursor and one from this call, so switching, showing and
    // hiding in between released nothing.
    EXPECT_EQ(Backend().GetReleaseCount(), 2u);
}

TEST_F(CursorTest, ThePointerReadAsAStickIsHeldOnItsOuterCircle)
{
    CMouseState mouse;
    const CPoint centre { 400, 300 };
    CFPoint vector;
    // Starts at a value the call does not produce here, so the 0 expected below must have been
    // written by it.
    float angle = -1.0f;

    mouse.SetPosition(700, 300);
    // The dead zone is 80 and the range beyond it 100, so the outer circle has a radius of 180.
    // The pointer is 300 to the right of the centre, so it is put back at 400 + 180 = 580, both in
    // the mouse state and on the system side.
    mouse.GetJoystickVector(vector, &angle, centre, 80, 100);
    EXPECT_FLOAT_EQ(vector.x, 1.0f);
    EXPECT_FLOAT_EQ(vector.y, 0.0f);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(mouse.GetPositionPoint().x, 580);
    EXPECT_EQ(Backend().GetWarps().back(), std::make_pair(580, 300));

    // Inside the dead zone: no deflection, but the direction still counts.
    mouse.SetPosition(400, 250);
    // Drops the warp recorded above, so an empty list below shows that this call made none.
    Backend().Clear();
    mouse.GetJoystickVector(vector, &angle, centre, 80, 100);
    EXPECT_EQ(vector.x, 0.0f);
    EXPECT_EQ(vector.y, 0.0f);
    // y grows downward and the angle turns from +x toward +y, so a pointer straight above the
    // centre is at three quarters of a turn, not at a negative angle.
    EXPECT_FLOAT_EQ(angle, 3.0f * kPi / 2.0f);
    EXPECT_TRUE(Backend().GetWarps().empty());

    // Half way between the dead zone and the outer circle.
    mouse.SetPosition(400, 430);
    Backend().Clear();
    // The pointer is 130 below the centre: (130 - 80) / 100 = 0.5. The angle is optional, and null
    // skips it.
    mouse.GetJoystickVector(vector, nullptr, centre, 80, 100);
    EXPECT_NEAR(vector.y, 0.5f, 0.01f);
    EXPECT_TRUE(Backend().GetWarps().empty());

    mouse.SetPosition(400, 300);
    // Exactly on the centre there is no direction, and the angle comes out as 0 even with no dead
    // zone.
    mouse.GetJoystickVector(vector, &angle, centre, 0, 180);
    EXPECT_EQ(vector.x, 0.0f);
    EXPECT_EQ(angle, 0.0f);

    // No range: any push past the dead zone is full deflection, never 0 / 0.
    mouse.SetPosition(400, 200);
    mouse.GetJoystickVector(vector, &angle, centre, 10, 0);
    EXPECT_FLOAT_EQ(vector.y, -1.0f);
    // With a range of 0 the outer circle is the edge of the dead zone, so the pointer ends 10
    // above the centre: 300 - 10 = 290.
    EXPECT_EQ(Backend().GetWarps().back(), std::make_pair(400, 290));
}

// --- the drawn cursor ----------------------------------------------------------------------

const CColor kBody(200, 40, 40, 255);
// Differs from the body colour, so drawing the frame even one pixel off fails the pixel checks.
const CColor kHotSpot(20, 220, 60, 255);
const CColor kBackground(0, 0, 0, 255);

// A 5 x 5 frame whose hot spot is its centre pixel, marked in its own colour.
CFrame* MakeCursorFrame()
{
    auto* frame = new CFrame;
    frame->Create(5, 5, 32);
    frame->FillWithColor(kBody);
    // Pixel coordinates count from the hot spot: with this offset the frame covers -2 to 2 both
    // ways, and (0, 0) is its centre. The offset must therefore be set before the pixel is
    // painted, and the fill must come before both or it would cover the mark.
    frame->SetOffset(-2, -2);
    frame->SetPixel(0, 0, kHotSpot);
    return frame;
}

// Sets a property from text, finding it by name through the class's reflection data. It returns
// void because ASSERT_NE needs that; a failed assertion leaves only this helper, and the calling
// test goes on.
void SetProperty(CSequence& sequence, const char* name, const char* text)
{
    CProperty* property = sequence.GetClassInfo()->FindProperty(name);
    ASSERT_NE(property, nullptr) << name;
    sequence.SetPropertyFromText(*property, CJString(text), nullptr);
}

class DrawnCursor : public CursorTest {
protected:
    void SetUp() override
    {
        CursorTest::SetUp();
        // Held until SetUp returns, so the switch covers the defaults, both properties and all
        // four frames.
        CSequenceSwitchScope noRebuild(SequenceRebuildSuppressed());
        // Has to come before the properties, since going back to the defaults afterwards would
        // undo them.
        m_Sequence.ResetToDefaults();
        SetProperty(m_Sequence, "Frames Per Second", "10");
        SetProperty(m_Sequence, "Blit Type", "Normal");
        for (int i = 0; i < 4; ++i)
            m_Sequence.AddFrame(MakeCursorFrame());
    }

    // Declared before m_Mouse and so destroyed after it: the mouse keeps a plain pointer to this
    // sequence.
    CSequence m_Sequence;
    CMouseState m_Mouse;
};

TEST_F(DrawnCursor, AnimationWrapsWithoutCarryingTheRest)
{
    // Four frames at 10 a second; reverse starts on the last frame.
    const struct {
        bool m_Loop;
        bool m_Reverse;
        float m_First;
        float m_Second;
        // Measured in frames, not seconds: 0.1 s and then 0.15 s at 10 a second give 1 + 1.5 =
        // 2.5. Without looping the position stops at the last frame, 3, or at 0 in reverse.
        float m_End;
    } cases[] = {
        { true, false, 0.39f, 0.35f, 0.0f },  // 3.9 + 3.5 ends on 0, not 3.4
        { false, false, 0.39f, 0.35f, 3.0f },
        { true, false, 0.1f, 0.15f, 2.5f },
        { true, true, 0.28f, 0.05f, 3.0f },  // 0.2 - 0.5 wraps to the last frame
        { false, true, 0.28f, 0.05f, 0.0f },
    };
    for (const auto& c : cases) {
        // A fresh mouse state for each case, because a replaced cursor hands its position on to
        // the next one.
        CMouseState mouse;
        mouse.SetCursorSequence(&m_Sequence, c.m_Loop, c.m_Reverse, false);
        mouse.AdvanceCursorAnimation(c.m_First);
        mouse.AdvanceCursorAnimation(c.m_Second);
        EXPECT_NEAR(mouse.GetCursorAnimationPosition(), c.m_End, 1e-5f)
            << "loop " << c.m_Loop << " reverse " << c.m_Reverse << " after " << c.m_First;
    }
}

TEST_F(DrawnCursor, ANewCursorContinuesAtTheOldOnesFrame)
{
    m_Mouse.SetCursorSequence(&m_Sequence, true, false, false);
    m_Mouse.AdvanceCursorAnimation(0.25f);
    // Setting a cursor returns the one it replaces. The position, 0.25 s * 10 = 2.5, is still
    // within the four frames and is kept.
    EXPECT_EQ(m_Mouse.SetCursorSequence(&m_Sequence, true, false, false), &m_Sequence);
    EXPECT_FLOAT_EQ(m_Mouse.GetCursorAnimationPosition(), 2.5f);

    CSequence twoFrames;
    twoFrames.AddFrame(MakeCursorFrame());
    twoFrames.AddFrame(MakeCursorFrame());
    m_Mouse.SetCursorSequence(&twoFrames, true, false, false);
    // 2.5 lies past the end of a two-frame sequence, so the animation starts over.
    EXPECT_EQ(m_Mouse.GetCursorAnimationPosition(), 0.0f);
    m_Mouse.SetCursorSequence(&twoFrames, true, true, false);
    // In reverse the start is the last frame, which is 1 here.
    EXPECT_EQ(m_Mouse.GetCursorAnimationPosition(), 1.0f);
}

TEST_F(DrawnCursor, IsDrawnWithItsHotSpotOnThePointer)
{
    CFrame screen;
    screen.Create(200, 200, 32);
    screen.FillWithColor(kBackground);
    m_Mouse.SetCursorSequence(&m_Sequence, true, false, false);
    m_Mouse.OnMouseMove(100, 100);

    // Hidden: nothing drawn, no rectangle.
    m_Mouse.DrawCursor(&screen);
    CRect rect;
    EXPECT_FALSE(m_Mouse.GetCursorRect(rect));
    EXPECT_EQ(screen.GetPixel(100, 100), screen.GetPixel(0, 0));

    m_Mouse.ShowCursor();
    // With a sequence set, showing the cursor does not bring up the system arrow, which would
    // otherwise appear beside the drawn one.
    EXPECT_FALSE(Backend().IsVisible());
    m_Mouse.DrawCursor(&screen);
    CColor pixel;
    ASSERT_TRUE(screen.GetPixelColor(100, 100, pixel));
    EXPECT_EQ(pixel.GetPixel32(), kHotSpot.GetPixel32());
    // The frame reaches two pixels each way from the pointer, 98 to 102. This is its bottom left
    // corner, and x = 97 below is the first column outside it.
    ASSERT_TRUE(screen.GetPixelColor(98, 102, pixel));
    EXPECT_EQ(pixel.GetPixel32(), kBody.GetPixel32());
    ASSERT_TRUE(screen.GetPixelColor(97, 100, pixel));
    EXPECT_EQ(pixel.GetPixel32(), kBackground.GetPixel32());

    ASSERT_TRUE(m_Mouse.GetCursorRect(rect));
    EXPECT_EQ(rect.left, 98);
    EXPECT_EQ(rect.top, 98);
    // The right and bottom edges are exclusive: 98 + 5 = 103.
    EXPECT_EQ(rect.right, 103);
    EXPECT_EQ(rect.bottom, 103);
}

// The tick source is a plain function without a context argument, so the test passes the time
// through this global.
uint32_t g_tick = 0;
uint32_t TestTick()
{
    return g_tick;
}

TEST_F(DrawnCursor, ClockDrivenCursorFollowsTheSharedTick)
{
    // Only the frame at the tick's position is drawn: the others are empty.
    CSequence sparse;
    {
        // The switch lasts only for this block, so it is released before anything is drawn.
        CSequenceSwitchScope noRebuild(SequenceRebuildSuppressed());
        sparse.ResetToDefaults();
        SetProperty(sparse, "Frames Per Second", "10");
        SetProperty(sparse, "Blit Type", "Normal");
        for (int i = 0; i < 4; ++i)
            sparse.AddFrame(i == 2 ? MakeCursorFrame() : nullptr);
    }
    CFrame screen;
    screen.Create(50, 50, 32);
    screen.FillWithColor(kBackground);
    // The last argument ties the cursor to the shared tick. AdvanceCursorAnimation is not called
    // in this test, so the tick alone picks the frame.
    m_Mouse.SetCursorSequence(&sparse, true, false, true);
    m_Mouse.ShowCursor();
    m_Mouse.OnMouseMove(10, 10);

    platform::SetTickSource(&TestTick);
    // Ticks are milliseconds: 100 ms at 10 frames a second is frame 1, and 200 ms is frame 2.
    g_tick = 100;  // frame 1: empty
    m_Mouse.DrawCursor(&screen);
    CColor pixel;
    ASSERT_TRUE(screen.GetPixelColor(10, 10, pixel));
    EXPECT_EQ(pixel.GetPixel32(), kBackground.GetPixel32());
    g_tick = 200;  // frame 2
    m_Mouse.DrawCursor(&screen);
    platform::SetTickSource(nullptr);
    ASSERT_TRUE(screen.GetPixelColor(10, 10, pixel));
    EXPECT_EQ(pixel.GetPixel32(), kHotSpot.GetPixel32());
}

}  // namespace
