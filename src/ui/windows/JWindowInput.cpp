// Passing presses, releases, moves, the wheel, keys, shortcuts and clipboard
// commands down the window tree; mouse capture and hints.
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/JWindow.h"
#include "ui/windows/ToolkitState.h"

// Routes input down the window tree by recursion: a window offers an event to its children from
// the first sibling on, and in most handlers acts itself when they decline. A true result means
// the event was taken and stops the walk, except in a broadcast, which asks the remaining children
// too. A press that OnMouseDrag accepts sets a bit in m_CapturedButtons; that mask then sends
// moves and the matching release to the window before its children, until the release or
// ReleaseMouseCapture clears it. Handlers may delete windows, so each walk runs under a
// CToolkitDispatchScope, which is asked before members are used again.
bool OfferWheelToScrollBar(CJWindow* bar, int32_t delta, const CPoint& point);

namespace {

constexpr uint32_t kKeyTab = 9;

// Folds only ASCII letters: 'S' (83) becomes 83 + 32 = 115, 's'. Other characters, accented
// letters included, come back unchanged.
uint32_t LowerCase(uint32_t c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

bool IsShiftDown()
{
    const CKeyboardState* keyboard = GetKeyboardState();
    return keyboard && (keyboard->IsKeyDown(kKeyLeftShift) || keyboard->IsKeyDown(kKeyRightShift));
}

} // namespace

// Dispatch loops take the next child before a handler runs and watch it, so
// that neither this window nor that child is read again when the handler
// closed or deleted it. A modal child hides the siblings behind it.
CJWindow* CJWindow::FirstInDispatchOrder(CToolkitDispatchScope& scope) const
{
    scope.WatchNext(m_pFirstChild);
    return m_pFirstChild;
}

CJWindow* CJWindow::NextInDispatchOrder(const CJWindow* parent, CToolkitDispatchScope& scope, CJWindow* next)
{
    // The order of these tests matters: next is read only once it is known to exist still. The
    // parent test ends the walk when a handler moved that child to another window.
    if (scope.IsWindowGone() || !next || scope.IsNextGone() || next->m_pParent != parent)
        return nullptr;
    return next;
}

CJWindow* CJWindow::TakeNextInDispatchOrder(CToolkitDispatchScope& scope, const CJWindow* child)
{
    // Must run before the child's handler, since the handler may delete the child and its sibling
    // link with it.
    CJWindow* next = child->m_bModal ? nullptr : child->m_pNextSibling;
    scope.WatchNext(next);
    return next;
}

// Needs a local named scope where it is used. The step expression uses next_, taken before the
// body ran, so continue is allowed even after a handler has run.
#define FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)                                                                      \
    for (CJWindow *child = FirstInDispatchOrder(scope), *next_ = child ? TakeNextInDispatchOrder(scope, child) : nullptr; \
         child; child = NextInDispatchOrder(this, scope, next_), next_ = child ? TakeNextInDispatchOrder(scope, child) : nullptr)

bool CJWindow::IsHitForPress(const CJWindow* child, const CPoint& point) const
{
    // A modal first child takes presses outside its rectangle too. As the walk also ends at a
    // modal child, such a press cannot reach the siblings behind it.
    return Contains(child->m_VisibleRect, point) || (child == m_pFirstChild && child->m_bModal);
}

bool CJWindow::OnMouseDown(uint32_t button, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        if (!child->IsVisible() || !child->m_bEnabled || !IsHitForPress(child, point))
            continue;
        // Activation comes before the press is passed on, so it happens even if the child then
        // declines and the siblings behind it are asked.
        if (child != m_pFirstChild && ActivatesClickedChild())
            ActivateChild(child);
        if (child->OnMouseDown(button, point))
            return true;
    }
    if (scope.IsWindowGone())
        return false;
    const uint32_t bit = 1u << button;
    // Set before OnMouseDrag is asked, so that it starts from a fresh drag; ReleaseMouseCapture
    // later puts the pointer back at this point.
    m_CaptureStart = point;
    m_DragAccumulator = 0;
    const bool wasActive = m_bActive;
    CSequence* cursor = nullptr;
    // This first call, with a zero delta, asks whether the window wants the press. A refusal
    // leaves the button uncaptured and the press unhandled.
    if (!OnMouseDrag(point, CPoint(), bit, &cursor))
        return false;
    // If the drag call closed the window or took its active state away, the press counts as
    // handled but captures nothing.
    if (scope.IsWindowGone() || (wasActive && !m_bActive))
        return true;
    // The mask is kept in eight bits, so button must be 0 to 7. Button 2 gives bit 4; with button
    // 0 already held, the mask goes from 1 to 5.
    m_CapturedButtons = uint8_t(m_CapturedButtons | bit);
    if (cursor) {
        CMouseState* mouse = GetMouseState();
        if (mouse && mouse->GetCursorSequence() != cursor)
            mouse->SetCursorSequence(cursor, true, false, true);
    }
    return true;
}

bool CJWindow::OnMouseUp(uint32_t button, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    const uint32_t bit = 1u << button;
    if (m_CapturedButtons & bit) {
        // Cleared before the callback, which therefore sees only the buttons still held: releasing
        // button 2 from mask 5 leaves 1.
        m_CapturedButtons = uint8_t(m_CapturedButtons & ~bit);
        OnMouseCaptureReleased(point, bit);
        return true;
    }
    // Children are asked without a test of position or visibility, because the one holding the
    // capture may be hidden or no longer under the pointer.
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        if (child->OnMouseUp(button, point))
            return true;
    }
    return false;
}

bool CJWindow::OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled)
{
    CToolkitDispatchScope scope(this);
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        if (child->IsVisible() && child->m_bEnabled && IsHitForPress(child, point) &&
            child->OnMouseDoubleClick(button, point, handled))
            return true;
    }
    return false;
}

// The base declines, so a window that does not override this never captures a press.
bool CJWindow::OnMouseDrag(const CPoint&, const CPoint&, uint32_t, CSequence**)
{
    return false;
}

void CJWindow::OnMouseCaptureReleased(const CPoint&, uint32_t) { }

// Gets the whole mask of buttons that were held, whereas OnMouseCaptureReleased gets the single
// bit that went up.
void CJWindow::OnMouseCaptureCancelled(uint32_t) { }

bool CJWindow::OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor)
{
    CToolkitDispatchScope scope(this);
    // A drag that returns false does not end the move; it goes on to the children as usual.
    if (m_CapturedButtons && OnMouseDrag(point, delta, m_CapturedButtons, cursor))
        return true;
    CJWindow* hovered = nullptr;
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        if (!child->IsVisible() || !(child->m_bEnabled || child->m_bMovesWhileDisabled))
            continue;
        if (child->WantsMouse() && Contains(child->m_VisibleRect, point)) {
            hovered = child;
            break;
        }
    }
    if (hovered) {
        // A hovered child with children of its own is normally skipped here, since its own
        // OnMouseMove shows the hint when none of them is hovered.
        if (!hovered->m_pFirstChild || hovered->m_bHintOverChildren)
            hovered->UpdateHint(point);
        // Set before the move is passed down, so that a window deeper in the tree can replace the
        // cursor with its own.
        if (cursor) {
            CPoint local;
            hovered->ScreenToContentPoint(point, local);
            *cursor = hovered->GetCursor(local);
        }
    }
    bool behindHovered = false;
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        if (!child->IsVisible() || !(child->m_bEnabled || child->m_bMovesWhileDisabled))
            continue;
        // Siblings behind the hovered child miss the move only where they lie under the pointer
        // too. The others still get it, which lets a drag go on outside its window's rectangle.
        // The flag is set after this test, so the hovered child is not covered by itself.
        const bool covered = behindHovered && Contains(child->m_VisibleRect, point) && ActivatesClickedChild();
        if (child == hovered)
            behindHovered = true;
        if (covered)
            continue;
        if (child->OnMouseMove(point, delta, cursor))
            return true;
    }
    if (m_pFirstChild && !hovered && IsVisible() && m_bEnabled && Contains(m_VisibleRect, point))
        UpdateHint(point);
    return false;
}

bool CJWindow::OnMouseWheel(int32_t delta, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        // The active child is offered the wheel even when the pointer is elsewhere.
        if (child->IsVisible() && child->m_bEnabled && (Contains(child->m_VisibleRect, point) || child->m_bActive) &&
            child->OnMouseWheel(delta, point))
            return true;
    }
    if (scope.IsWindowGone() || !m_pScroll || !m_pScroll->m_bScrollingOn)
        return false;
    // The horizontal bar is tried when the vertical one declines. m_pScroll is tested again
    // because the first offer may have changed it.
    return OfferWheelToScrollBar(m_pScroll->m_pVerticalBar, delta, point) ||
        (m_pScroll && OfferWheelToScrollBar(m_pScroll->m_pHorizontalBar, delta, point));
}

bool CJWindow::OnKeyDown(uint32_t key)
{
    CToolkitDispatchScope scope(this);
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        if (child->m_bActive && child->IsVisible() && child->m_bEnabled && child->OnKeyDown(key))
            return true;
    }
    if (scope.IsWindowGone())
        return false;
    // With fewer than two children there is nowhere to move the focus, so Tab is left unhandled.
    if (key == kKeyTab && m_bActive && m_pFirstChild && m_pFirstChild->m_pNextSibling) {
        if (!IsShiftDown())
            return FocusNextTabStop();
        SetFocusVisible(true);
        // Going backwards starts from the first child, and the key counts as handled only if a
        // previous stop was found.
        CJWindow* previous = m_pFirstChild->GetPreviousTabStop();
        if (previous)
            ActivateChild(previous);
        return previous != nullptr;
    }
    if (key == kTypedEscape && m_CapturedButtons) {
        ReleaseMouseCapture(this);
        return true;
    }
    return false;
}

bool CJWindow::HandleShortcutKey(uint32_t character)
{
    CToolkitDispatchScope scope(this);
    const uint32_t lower = LowerCase(character);
    CJWindow* target = nullptr;
    bool failedMatch = false;
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        if (child->HandleShortcutKey(character))
            return true;
        // The typed character is lowered but the stored one is not, so m_ShortcutChar must be kept
        // in lower case; 0 means no shortcut.
        if (child->m_ShortcutChar == 0 || child->m_ShortcutChar != lower)
            continue;
        CJWindow* candidate = child;
        // A child that is no tab stop and does not take its own shortcut, such as a label, hands
        // it to the next tab stop, if there is one.
        if (!child->m_bTabStop && !child->m_bTakesOwnShortcut)
            if (CJWindow* nextStop = child->GetNextTabStop())
                candidate = nextStop;
        if (candidate->m_bEnabled) {
            target = candidate;
            break;
        }
        // A disabled match does not end the search, as a later sibling may share the character. If
        // none is enabled, the error sound plays and the key counts as handled.
        failedMatch = true;
    }
    if (target) {
        // A target that is not shown on screen is not activated, but its OnShortcut still runs.
        if (IsShownOnScreen())
            ActivateChild(target);
        target->OnShortcut();
        return true;
    }
    if (!failedMatch)
        return false;
    BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("Player Error.wav"));
    return true;
}

bool CJWindow::BroadcastTwoArgs(uintptr_t first, uintptr_t second)
{
    CToolkitDispatchScope scope(this);
    bool any = false;
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        // One child's true does not stop the walk, though a modal child still ends it.
        if (child->IsVisible() && child->m_bEnabled && child->BroadcastTwoArgs(first, second))
            any = true;
    }
    return any;
}

bool CJWindow::OfferClipboard(bool (CJWindow::*operation)(uint32_t), uint32_t type)
{
    CToolkitDispatchScope scope(this);
    FOR_EACH_CHILD_IN_DISPATCH_ORDER(child)
    {
        // Disabled children are asked too, unlike for presses and keys. A child that keeps the
        // base operation comes back here and asks its own children.
        if (child->IsVisible() && (child->*operation)(type))
            return true;
    }
    return false;
}

bool CJWindow::ClipboardCut(uint32_t type)
{
    return OfferClipboard(&CJWindow::ClipboardCut, type);
}

bool CJWindow::ClipboardCopy(uint32_t type)
{
    return OfferClipboard(&CJWindow::ClipboardCopy, type);
}

bool CJWindow::ClipboardPaste(uint32_t type)
{
    return OfferClipboard(&CJWindow::ClipboardPaste, type);
}

bool CJWindow::ClipboardDelete(uint32_t type)
{
    return OfferClipboard(&CJWindow::ClipboardDelete, type);
}

#undef FOR_EACH_CHILD_IN_DISPATCH_ORDER

void ReleaseMouseCapture(CJWindow* window)
{
    if (!window || !window->m_CapturedButtons)
        return;
    if (CMouseState* mouse = GetMouseState())
        mouse->SetPosition(window->m_CaptureStart.x, window->m_CaptureStart.y);
    // The mask is saved for the callback and cleared before the pointer is dispatched again;
    // otherwise the move back to the start would be taken as more dragging.
    const uint32_t buttons = window->m_CapturedButtons;
    window->m_CapturedButtons = 0;
    if (CJWindow* screen = window->GetScreenWindow())
        screen->RedispatchPointer();
    window->OnMouseCaptureCancelled(buttons);
}

void CJWindow::StartAutoRepeat(uint32_t delayMs, uint32_t intervalMs)
{
    if (CJWindow* screen = GetScreenWindow())
        screen->RequestAutoRepeat(this, delayMs, intervalMs);
}

bool CJWindow::IsAutoRepeating()
{
    // The question goes to the screen window without naming this one, so the answer is about the
    // screen's repeat as a whole.
    CJWindow* screen = GetScreenWindow();
    return screen && screen->IsRepeatRunning();
}

void CJWindow::ShowHint(uint32_t kind, const CJString& text, int32_t x, int32_t y)
{
    if (CJWindow* screen = GetScreenWindow())
        screen->PresentHint(this, kind, -1, text, x, y, 0);
}

void CJWindow::ShowHintBox(uint32_t kind, int32_t highlightIndex, const CJString& text, int32_t x, int32_t y,
    int32_t highlightLength)
{
    if (CJWindow* screen = GetScreenWindow())
        screen->PresentHint(this, kind, highlightIndex, text, x, y, highlightLength);
}
