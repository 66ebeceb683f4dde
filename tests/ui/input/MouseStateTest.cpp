/*
 * Checks how CMouseState turns raw input into events for its listeners and into values that wait
 * until a caller takes them. The fixture registers a listener that keeps a copy of each event, so
 * a test feeds in input and then compares the copies with what it can take. Double clicks and
 * wheel travel stay in the mouse state between calls, and taking them uses them up. The last test
 * works on the process-wide mouse state and its pointer to the cursor sequence.
 */
#include "ui/input/MouseState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "foundation/math/Rect.h"
#include "graphics/frames/sequences/Sequence.h"

namespace {

class RecordingListener : public CMouseListener {
public:
    // Copied by value, so a test can look at the event after the call that sent it has returned.
    void OnMouseEvent(const MouseEvent* event) override { m_Events.push_back(*event); }
    std::vector<MouseEvent> m_Events;
};

class MouseStateEvents : public testing::Test {
protected:
    void SetUp() override { m_Mouse.AddListener(&m_Listener); }

    CMouseState m_Mouse;
    RecordingListener m_Listener;
};

TEST_F(MouseStateEvents, MovesAreSentOnlyWhenThePointChanges)
{
    // The position starts at (0, 0), so this move changes nothing and sends nothing.
    m_Mouse.OnMouseMove(0, 0);
    m_Mouse.OnMouseMove(12, -3);
    m_Mouse.OnMouseMove(12, -3);
    ASSERT_EQ(m_Listener.m_Events.size(), 1u);
    const MouseEvent& move = m_Listener.m_Events[0];
    EXPECT_EQ(move.m_Type, kMouseEventMove);
    EXPECT_EQ(move.m_X, 12);
    EXPECT_EQ(move.m_Y, -3);
    EXPECT_EQ(move.m_Bits, 0u);
    EXPECT_EQ(m_Mouse.GetPositionPoint().x, 12);
}

TEST_F(MouseStateEvents, AnyNewlySetButtonMakesTheChangeADown)
{
    const struct {
        uint32_t m_Buttons;
        uint32_t m_Type;
        // The old and new button masks XORed: left to right is 1 ^ 2 = 3, and 18 down to none is
        // 18. Each step starts from the buttons the one before it left.
        uint32_t m_Changed;
    } steps[] = {
        { kMouseButtonLeft, kMouseEventButtonDown, 1 },
        { kMouseButtonRight, kMouseEventButtonDown, 3 },  // right pressed, left released at once
        { kMouseButtonRight | kMouseButtonExtra2, kMouseEventButtonDown, 16 },
        { 0, kMouseEventButtonUp, 18 },
    };
    for (const auto& step : steps) {
        m_Listener.m_Events.clear();
        m_Mouse.SetButtons(step.m_Buttons);
        ASSERT_EQ(m_Listener.m_Events.size(), 1u) << step.m_Buttons;
        EXPECT_EQ(m_Listener.m_Events[0].m_Type, step.m_Type) << step.m_Buttons;
        EXPECT_EQ(m_Listener.m_Events[0].m_Bits, step.m_Changed) << step.m_Buttons;
        EXPECT_EQ(m_Listener.m_Events[0].m_Buttons, step.m_Buttons);
    }
    m_Listener.m_Events.clear();
    m_Mouse.SetButtons(0);
    EXPECT_TRUE(m_Listener.m_Events.empty());
}

TEST_F(MouseStateEvents, DoubleClicksWaitUntilTaken)
{
    m_Mouse.OnDoubleClick(0);
    m_Mouse.OnDoubleClick(kMouseButtonLeft);
    ASSERT_EQ(m_Listener.m_Events.size(), 1u);
    EXPECT_EQ(m_Listener.m_Events[0].m_Type, kMouseEventDoubleClick);
    EXPECT_EQ(m_Listener.m_Events[0].m_Bits, kMouseButtonLeft);

    EXPECT_FALSE(m_Mouse.TakeDoubleClick(kMouseButtonRight));
    // One matching button in the mask is enough. The refusal above left the double click waiting;
    // this call uses it up, so the next one finds nothing.
    EXPECT_TRUE(m_Mouse.TakeDoubleClick(kMouseButtonLeft | kMouseButtonRight));
    EXPECT_FALSE(m_Mouse.TakeDoubleClick(kMouseButtonLeft));
}

TEST_F(MouseStateEvents, WheelClicksAreTakenWholeAndTheFractionWaits)
{
    m_Mouse.OnWheel(0.0f);
    // Neither zero nor NaN sends an event. A NaN added to the running total would never leave it.
    m_Mouse.OnWheel(std::nanf(""));
    m_Mouse.OnWheel(0.5f);
    m_Mouse.OnWheel(0.7f);
    ASSERT_EQ(m_Listener.m_Events.size(), 2u);
    EXPECT_EQ(m_Listener.m_Events[1].m_Type, kMouseEventWheel);
    EXPECT_FLOAT_EQ(m_Listener.m_Events[1].m_WheelDelta, 0.7f);
    EXPECT_FLOAT_EQ(m_Listener.m_Events[1].m_WheelTotal, 1.2f);

    // Takes the whole click out of 1.2 and leaves 0.2.
    EXPECT_EQ(m_Mouse.TakeWheelClicks(), 1);
    EXPECT_EQ(m_Mouse.TakeWheelClicks(), 0);
    m_Mouse.OnWheel(-1.7f);  // 0.2 - 1.7 = -1.5
    // Rounds toward zero: -1.5 gives -1 and leaves -0.5, where rounding down would give -2.
    EXPECT_EQ(m_Mouse.TakeWheelClicks(), -1);
    m_Mouse.OnWheel(-0.6f);
    EXPECT_EQ(m_Mouse.TakeWheelClicks(), -1);
    // The event carries the total from before the take, -0.5 - 0.6 = -1.1; adding back the click
    // just taken leaves -0.1.
    EXPECT_NEAR(m_Listener.m_Events.back().m_WheelTotal + 1.0f, -0.1f, 1e-5f);
}

TEST_F(MouseStateEvents, ARemovedListenerHearsNothingMore)
{
    RecordingListener second;
    m_Mouse.AddListener(&second);
    m_Mouse.OnMouseMove(1, 1);
    m_Mouse.RemoveListener(&m_Listener);
    m_Mouse.OnMouseMove(2, 2);
    // The first listener heard only the move before its removal, while the second heard both.
    EXPECT_EQ(m_Listener.m_Events.size(), 1u);
    EXPECT_EQ(second.m_Events.size(), 2u);
}

// The process's mouse state holds its cursor by pointer: a sequence that is
// destroyed while it is the cursor (its library emptied) stops being it, and
// one that is not the cursor leaves the cursor alone.
TEST(GlobalMouseStateCursor, ADestroyedCursorSequenceIsNoLongerTheCursor)
{
    CMouseState* mouse = GetMouseState();
    auto cursor = std::make_unique<CSequence>();
    auto other = std::make_unique<CSequence>();
    mouse->SetCursorSequence(cursor.get(), true, false, false);
    // Destroyed while the other sequence is the cursor, so only a match with the current cursor
    // may clear the pointer.
    other.reset();
    EXPECT_EQ(mouse->GetCursorSequence(), cursor.get());
    cursor.reset();
    EXPECT_EQ(mouse->GetCursorSequence(), nullptr);
    CRect shown;
    EXPECT_FALSE(mouse->GetCursorRect(shown));
}

} // namespace
