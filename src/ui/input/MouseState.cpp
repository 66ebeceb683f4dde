/*
 * Stores what the message pump reports about the pointer and passes it on two ways: at once to
 * listeners, and later to callers that poll. The feeding methods update their members first and
 * call NotifyListeners last, so a listener that reads the state back sees the new values. Presses,
 * double clicks and wheel clicks wait until they are read or taken, so input that falls between
 * two polls survives. The cursor part keeps a borrowed sequence and a fractional frame position,
 * which elapsed seconds advance and drawing floors to an index.
 */
#include "ui/input/MouseState.h"

#include "foundation/math/FastMath.h"
#include "foundation/math/Rect.h"
#include "foundation/system/Cursor.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "ui/input/CursorHelpers.h"

#include <cmath>

namespace {

// 2 pi as the angle output adds it, so a full turn stays below it.
constexpr float kFullTurn = 6.2831855f;

// Converting a double outside the int32_t range is undefined behaviour, so the limits are tested
// first. Both limits are exact as doubles. NaN fails both comparisons and would reach the cast,
// hence its own test.
int32_t ClampToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value < INT32_MIN)
        return INT32_MIN;
    if (value > INT32_MAX)
        return INT32_MAX;
    return static_cast<int32_t>(value);
}

} // namespace

CMouseState::CMouseState()
{
    // m_Visible starts false and there is no sequence yet, so DrawCursor draws nothing until both
    // are set.
    InstallToolkitCursorHooks();
    // The drawn cursor is the default.
    HideOSCursor();
}

void CMouseState::OnMouseMove(int32_t x, int32_t y)
{
    // A report of the point already stored sends no event. That includes one that arrives for a
    // point SetPosition has just written.
    if (x == m_X && y == m_Y)
        return;
    m_X = x;
    m_Y = y;
    NotifyListeners(kMouseEventMove, 0, 0.0f);
}

void CMouseState::BeginInputPass()
{
    DropSeenPresses();
}

void CMouseState::DropSeenPresses()
{
    // Both masks must be applied before m_SeenPresses is cleared. A press nobody has read keeps
    // its bit and stays visible to the next GetButtons.
    m_PassPresses &= ~m_SeenPresses;
    m_PassSecondPresses &= ~m_SeenPresses;
    m_SeenPresses = 0;
}

uint32_t CMouseState::GetButtons() const
{
    // Reading has a side effect despite the const: it marks the pass's presses as seen, so the
    // next pass or button change drops them. Left pressed and released before a poll leaves
    // m_Buttons 0 and m_PassPresses 1; this returns 1, and after BeginInputPass it returns 0.
    m_SeenPresses |= m_PassPresses;
    return m_Buttons | m_PassPresses;
}

bool CMouseState::TakeSecondPress(uint32_t bits)
{
    if (!(m_PassSecondPresses & bits))
        return false;
    // A match on one bit takes the marks of all the bits asked for, so ask for one button at a
    // time to tell them apart.
    m_PassSecondPresses &= ~bits;
    return true;
}

void CMouseState::SetButtons(uint32_t bits)
{
    // XOR leaves the buttons that differ, and masking with the new bits leaves the newly pressed
    // ones. From 1 to 2, changed is 3 and pressed is 2: right went down while left was released.
    const uint32_t changed = m_Buttons ^ bits;
    if (changed == 0)
        return;
    // A press already read is done with once the buttons change again.
    DropSeenPresses();
    const uint32_t pressed = changed & bits;
    // Must come before the pass's presses are updated, or each first press would count as a
    // second. With no read between, the reports 1, 0, 1 set the mark on the last one.
    m_PassSecondPresses |= pressed & m_PassPresses;
    m_PassPresses |= pressed;
    m_Buttons = bits;
    // A press wins over releases in the same change.
    NotifyListeners((changed & bits) ? kMouseEventButtonDown : kMouseEventButtonUp, changed, 0.0f);
}

void CMouseState::OnDoubleClick(uint32_t bits)
{
    if (bits == 0)
        return;
    // Double clicks stay set across passes until TakeDoubleClick clears them.
    m_DoubleClicks |= bits;
    NotifyListeners(kMouseEventDoubleClick, bits, 0.0f);
}

void CMouseState::OnWheel(float clicks)
{
    // A wheel value that is no number would stick in the accumulator.
    if (clicks == 0.0f || !std::isfinite(clicks))
        return;
    m_Wheel += clicks;
    NotifyListeners(kMouseEventWheel, 0, clicks);
}

void CMouseState::NotifyListeners(uint32_t type, uint32_t bits, float delta)
{
    // The event lives on the stack for this call, so a listener must copy whatever it wants to
    // keep.
    MouseEvent event {};
    event.m_Type = type;
    event.m_X = m_X;
    event.m_Y = m_Y;
    event.m_WheelTotal = m_Wheel;
    event.m_Buttons = m_Buttons;
    if (type == kMouseEventWheel)
        event.m_WheelDelta = delta;
    else
        event.m_Bits = bits;
    // By index: a handler may remove itself.
    for (uint32_t i = 0; i < m_Listeners.GetCount(); ++i)
        m_Listeners[i]->OnMouseEvent(&event);
}

void CMouseState::AddListener(CMouseListener* listener)
{
    // Duplicates are not filtered: a listener added twice is told twice and needs two removals,
    // since RemoveListener stops at the first match.
    if (listener)
        m_Listeners.Add(listener);
}

void CMouseState::RemoveListener(CMouseListener* listener)
{
    for (uint32_t i = 0; i < m_Listeners.GetCount(); ++i) {
        if (m_Listeners[i] == listener) {
            m_Listeners.RemoveAt(i);
            return;
        }
    }
}

void CMouseState::GetPosition(int32_t& x, int32_t& y) const
{
    x = m_X;
    y = m_Y;
}

void CMouseState::GetPositionF(CFPoint& out) const
{
    out.x = static_cast<float>(m_X);
    out.y = static_cast<float>(m_Y);
}

CPoint CMouseState::GetPositionPoint() const
{
    return CPoint { m_X, m_Y };
}

void CMouseState::SetPosition(int32_t x, int32_t y)
{
    // Stored before the system pointer moves, so a move message for this same point finds nothing
    // changed.
    m_X = x;
    m_Y = y;
    SetCursorPosition(x, y);
}

bool CMouseState::TakeDoubleClick(uint32_t bits)
{
    if (!(m_DoubleClicks & bits))
        return false;
    m_DoubleClicks &= ~bits;
    return true;
}

int32_t CMouseState::TakeWheelClicks()
{
    // Truncation keeps the sign of the remainder: 2.75 gives 2 and leaves 0.75, while -1.5 gives
    // -1 and leaves -0.5.
    const int32_t clicks = ClampToInt32(std::trunc(m_Wheel));
    m_Wheel -= static_cast<float>(clicks);
    return clicks;
}

// --- the drawn cursor ----------------------------------------------------------------------

CSequence* CMouseState::SetCursorSequence(CSequence* sequence, bool loop, bool reverse, bool clockDriven)
{
    CSequence* previous = m_pCursorSequence;
    m_pCursorSequence = sequence;
    m_Loop = loop;
    m_Reverse = reverse;
    m_ClockDriven = clockDriven;
    if (sequence) {
        // A null sequence skips this and keeps the position, so a later forward cursor can carry
        // on from it. In reverse, play starts at the last frame; an empty sequence then gives -1,
        // which the drawing code rejects as an index.
        const float count = static_cast<float>(sequence->GetFrameCount());
        // Forward, a new cursor continues at the old one's frame.
        if (reverse)
            m_AnimationPosition = count - 1.0f;
        else if (m_AnimationPosition >= count)
            m_AnimationPosition = 0.0f;
    }
    return previous;
}

void CMouseState::AdvanceCursorAnimation(float seconds)
{
    // With fewer than two frames there is nothing to animate.
    if (!m_pCursorSequence || m_pCursorSequence->GetFrameCount() < 2)
        return;
    const float count = static_cast<float>(m_pCursorSequence->GetFrameCount());
    const float step = m_pCursorSequence->GetFramesPerSecond() * seconds;
    if (!m_Reverse) {
        // The part of the step beyond the end is dropped, not carried over.
        m_AnimationPosition += step;
        // With 4 frames, a step from 3.8 to 4.3 goes to 0 when looping and otherwise stays at 3,
        // the last frame.
        if (m_AnimationPosition >= count)
            m_AnimationPosition = m_Loop ? 0.0f : count - 1.0f;
    } else {
        m_AnimationPosition -= step;
        if (m_AnimationPosition < 0.0f)
            m_AnimationPosition = m_Loop ? count - 1.0f : 0.0f;
    }
}

int32_t CMouseState::CurrentCursorFrameIndex() const
{
    return FloorToInt(m_AnimationPosition);
}

void CMouseState::DrawCursor(CFrameInterface* target)
{
    if (!target || !m_pCursorSequence || !m_Visible)
        return;
    CFrame* frame = nullptr;
    // A clock-driven sequence picks its own current frame; otherwise the position kept here
    // decides.
    if (m_ClockDriven) {
        frame = m_pCursorSequence->GetCurrentFrame();
    } else {
        const int32_t index = CurrentCursorFrameIndex();
        if (index >= 0)
            frame = m_pCursorSequence->GetFrame(static_cast<uint32_t>(index));
    }
    if (frame)
        target->BlitAt(frame, m_X, m_Y, m_pCursorSequence->GetBlitType());
}

bool CMouseState::GetCursorRect(CRect& out)
{
    if (!m_pCursorSequence || !m_Visible)
        return false;
    const int32_t index = CurrentCursorFrameIndex();
    CFrame* frame = index >= 0 ? m_pCursorSequence->GetFrame(static_cast<uint32_t>(index)) : nullptr;
    if (!frame)
        return false;
    // The frame's rectangle is relative to the pointer, so adding the position gives screen
    // coordinates.
    frame->GetRect(out);
    out.left += m_X;
    out.right += m_X;
    out.top += m_Y;
    out.bottom += m_Y;
    return true;
}

// --- which cursor shows ----------------------------------------------------------------------

bool CMouseState::ShowCursor()
{
    const bool previous = m_Visible;
    m_Visible = true;
    // The system arrow is hidden only when a drawn cursor can replace it; without a sequence the
    // arrow stands in.
    if (m_pCursorSequence && !m_SystemCursorMode)
        HideOSCursor();
    else
        ShowArrowCursor();
    return previous;
}

bool CMouseState::HideCursor()
{
    const bool previous = m_Visible;
    m_Visible = false;
    if (m_SystemCursorMode)
        ShowArrowCursor();
    else
        HideOSCursor();
    return previous;
}

bool CMouseState::SetCursorVisible(bool visible)
{
    // An unchanged value returns early and leaves the system cursor untouched, unlike calling
    // ShowCursor or HideCursor directly.
    if (visible == m_Visible)
        return m_Visible;
    return visible ? ShowCursor() : HideCursor();
}

void CMouseState::UpdateSystemCursorVisibility()
{
    if (m_SystemCursorMode || (m_Visible && !m_pCursorSequence))
        ShowArrowCursor();
    else
        HideOSCursor();
}

void CMouseState::UseSystemCursor()
{
    m_SystemCursorMode = true;
    ShowArrowCursor();
    // UseDrawnCursor does not restore the clip released here.
    ReleaseCursorClip();
}

void CMouseState::UseDrawnCursor()
{
    m_SystemCursorMode = false;
    HideOSCursor();
}

void CMouseState::StopConfiningCursor()
{
    ReleaseCursorClip();
}

// --- the pointer as a stick --------------------------------------------------------------------

void CMouseState::GetJoystickVector(CFPoint& vector, float* angle, CPoint centre, uint32_t deadZone, uint32_t range)
{
    vector = CFPoint {};
    if (m_X == centre.x && m_Y == centre.y) {
        if (angle)
            *angle = 0.0f;
        return;
    }
    // Subtracted in 64 bits because two int32_t values far apart would overflow.
    CFPoint direction { static_cast<float>(static_cast<int64_t>(m_X) - centre.x),
                        static_cast<float>(static_cast<int64_t>(m_Y) - centre.y) };
    // The length must be taken before Normalize, which scales the direction to unit length.
    const float length = FastSqrt(direction.x * direction.x + direction.y * direction.y);
    direction.Normalize();

    // With dead zone 10 and range 40, a pointer 30 pixels right of the centre has excess 20 and
    // gives the vector (0.5, 0). At 100 pixels the excess is 90, so the pointer is put back to 50
    // pixels and the vector is (1, 0). Inside the dead zone the vector stays zero, but the angle
    // is still written.
    float excess = length - static_cast<float>(deadZone);
    if (excess >= 0.0f) {
        const float fullRange = static_cast<float>(range);
        if (excess > fullRange) {
            // Held on the outer circle, so pushing further never drifts the
            // pointer out of reach.
            const float radius = static_cast<float>(uint64_t { deadZone } + range);
            const int32_t x = ClampToInt32(centre.x + std::round(static_cast<double>(radius * direction.x)));
            const int32_t y = ClampToInt32(centre.y + std::round(static_cast<double>(radius * direction.y)));
            SetPosition(x, y);
            excess = fullRange;
        }
        // Without a range the stick is all or nothing (no 0 / 0).
        const float scale = range != 0 ? excess / fullRange : 1.0f;
        vector.x = scale * direction.x;
        vector.y = scale * direction.y;
    }
    if (angle) {
        // The arctangent is negative for a negative y, which is up on the screen. Straight up
        // gives about -1.57 and becomes about 4.71.
        float value = FastAtan2(direction.y, direction.x);
        if (value < 0.0f)
            value += kFullTurn;
        *angle = value;
    }
}

namespace {

// The process's mouse state, told of every sequence that goes while it
// lives, so its cursor never names a destroyed sequence.
class GlobalMouseState {
public:
    GlobalMouseState()
    {
        // m_State is already constructed when this body runs, so the hook never sees a half-built
        // state. The destructor body likewise removes the hook before m_State is destroyed.
        s_pState = &m_State;
        SetSequenceGoneHook(&DropGoneCursor);
    }
    ~GlobalMouseState()
    {
        SetSequenceGoneHook(nullptr);
        s_pState = nullptr;
    }
    CMouseState m_State;

private:
    static void DropGoneCursor(const CSequence* sequence)
    {
        // Goes through s_pState rather than GetMouseState, so a sequence destroyed after the state
        // is gone does not touch it. Other sequences leave the cursor alone.
        if (s_pState && s_pState->GetCursorSequence() == sequence)
            s_pState->SetCursorSequence(nullptr, true, false, false);
    }
    static inline CMouseState* s_pState = nullptr;
};

} // namespace

CMouseState* GetMouseState()
{
    // A function-local static is built on the first call, and the language makes that construction
    // thread-safe.
    static GlobalMouseState global;
    return &global.m_State;
}
