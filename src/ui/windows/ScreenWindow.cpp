/*
 * Turns polled mouse and keyboard records into window events once per update, and lays out and
 * draws the hint box over the window tree. Update() dispatches the mouse, then the typed keys,
 * then the base window's update, checking between the steps whether a handler destroyed the
 * window. The buttons held last frame live in the shared ToolkitState, while the repeat schedules
 * are kept per button here and picked by m_CurrentButton during press, repeat and release
 * handlers. LayoutHintBox() measures a hint once, and Draw() paints it last through a proxy this
 * window owns.
 */
#include "ui/windows/ScreenWindow.h"

#include <algorithm>

#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/StandAloneFrame.h"
#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "platform/Clock.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// With now at 5 and when at 0xFFFFFFF0 the distance is 21, so the time is due although now is the
// smaller number. This holds while the two lie less than 2^31 ms apart, about 24.8 days.
bool IsDue(uint32_t now, uint32_t when)
{
    // The tick wraps every 49.7 days; compare by distance.
    return int32_t(now - when) >= 0;
}

bool IsEitherDown(uint32_t left, uint32_t right)
{
    const CKeyboardState* keys = GetKeyboardState();
    return keys->IsKeyDown(left) || keys->IsKeyDown(right);
}

} // namespace

CScreenWindow* GetMainScreenWindow()
{
    return static_cast<CScreenWindow*>(GetToolkitState().m_pMainScreenWindow);
}

CScreenWindow::CScreenWindow(CFrameInterface* frame, CFont* defaultFont)
    : CJWindow(nullptr, "~CScreenWindow")
{
    ToolkitState& state = GetToolkitState();
    if (!state.m_pMainScreenWindow)
        state.m_pMainScreenWindow = this;
    CMouseState* mouse = GetMouseState();
    m_bSavedCursorVisible = mouse->IsCursorVisible();
    mouse->ShowCursor();
    // Seeded with the present position, so the first update reports a move only if the pointer has
    // moved since.
    m_LastPointer = mouse->GetPositionPoint();
    if (defaultFont) {
        SetDefaultFont(defaultFont);
        // The window base took the default font before this one was set.
        if (!GetFont())
            SetFont(defaultFont);
    }
    SetActive(true);
    GetKeyboardState()->ClearAll(false);
    // Built before FitToFrame(), which points an existing proxy at the frame. The proxy is owned
    // and deleted here; the frame is only borrowed.
    m_pProxy = new COffsetClippedProxyFrame(frame);
    FitToFrame(frame);
    m_LastInputTime = platform::GetTickCount32();
}

CScreenWindow::~CScreenWindow()
{
    GetMouseState()->SetCursorVisible(m_bSavedCursorVisible);
    GetKeyboardState()->ClearAll(false);
    delete m_pProxy;
    m_pProxy = nullptr;
    ToolkitState& state = GetToolkitState();
    // A screen window built while another was registered must leave that registration alone.
    if (state.m_pMainScreenWindow == this)
        state.m_pMainScreenWindow = nullptr;
    m_StatusWindow = nullptr;
}

// A null frame gives an empty rectangle. The pointer is kept for later draws, so the frame must
// outlive its use here.
void CScreenWindow::FitToFrame(CFrameInterface* frame)
{
    m_pFrame = frame;
    SetRect({ 0, 0, frame ? int32_t(frame->GetWidth()) : 0, frame ? int32_t(frame->GetHeight()) : 0 });
    if (m_pProxy)
        m_pProxy->SetTarget(frame);
}

void CScreenWindow::StampInputTime()
{
    m_LastInputTime = platform::GetTickCount32();
}

void CScreenWindow::SetStatusWindow(CJWindow* window, bool takesAllHints)
{
    m_StatusWindow = window;
    m_bStatusTakesAllHints = takesAllHints;
}

// --- the per-frame input step -----------------------------------------------------------------

void CScreenWindow::Update(float seconds)
{
    if (!m_bInputOn)
        return;
    // Handlers may destroy this window, so the scope is asked after each step, before any member
    // is touched again.
    CToolkitDispatchScope scope(this);
    const uint32_t now = platform::GetTickCount32();
    if (m_bMouseOn)
        DispatchMouse(now);
    if (scope.IsWindowGone())
        return;
    DispatchKeys(now);
    if (scope.IsWindowGone())
        return;
    CJWindow::Update(seconds);
}

// Order matters: the move goes first so that windows know where the pointer is, then wheel, double
// clicks, presses or repeats, and releases last. A button that went down and is already up after a
// double click still gets its release in the same frame.
void CScreenWindow::DispatchMouse(uint32_t now)
{
    CMouseState* mouse = GetMouseState();
    ToolkitState& state = GetToolkitState();
    DispatchMouseMove();
    // Read after the move was dispatched, because a move handler may have shifted the pointer.
    const CPoint p = mouse->GetPositionPoint();
    const int32_t clicks = mouse->TakeWheelClicks();
    if (clicks != 0)
        OnMouseWheel(clicks, p);
    const uint32_t buttons = mouse->GetButtons();
    for (uint32_t button = 0; button < kButtonCount; ++button) {
        const uint32_t bit = 1u << button;
        if (!mouse->TakeDoubleClick(bit))
            continue;
        // Both clicks came since the last frame: the first one's press and
        // release go first, as they would have in frames of their own.
        if (mouse->TakeSecondPress(bit) && !(state.m_PreviousButtons & bit)) {
            OnMouseDown(button, p);
            OnMouseUp(button, p);
        }
        // Counted as already down, so this frame sees no second press.
        state.m_PreviousButtons |= bit;
        OnMouseDoubleClick(button, p, false);
    }
    // With button 0 held before (binary 01) and both held now (11), pressed is 10. Bits of
    // double-clicked buttons were added to the previous state above and drop out here.
    const uint32_t pressed = buttons & ~state.m_PreviousButtons;
    for (uint32_t button = 0; button < kButtonCount; ++button) {
        const uint32_t bit = 1u << button;
        ButtonRepeat& repeat = m_Repeats[button];
        if (pressed & bit) {
            m_LastInputTime = now;
            SetFocusVisible(false);
            m_CurrentButton = button;
            // Cleared before the handler, not after it: OnMouseDown() may call StartMouseRepeat(),
            // which fills this same entry through m_CurrentButton.
            repeat.Clear();
            OnMouseDown(button, p);
            UpdateMouseCursor();
        } else if ((buttons & bit) && repeat.m_Window.Get() && IsDue(now, repeat.m_NextTime)) {
            m_CurrentButton = button;
            CJWindow* target = repeat.m_Window.Get();
            // The schedule runs on while the pointer is off the window.
            repeat.m_bIsRepeat = true;
            // Counted from now, not from the missed time, so a slow frame causes no burst: with an
            // interval of 50, a repeat due at 1000 but seen at 1180 fires once and is next due at
            // 1230.
            repeat.m_NextTime = now + repeat.m_Interval;
            const CRect& visible = target->GetVisibleRect();
            if (!target->IsClosed() && p.x >= visible.left && p.x < visible.right && p.y >= visible.top
                && p.y < visible.bottom)
                target->OnMouseRepeat(button, p);
        }
    }
    const uint32_t released = state.m_PreviousButtons & ~buttons;
    for (uint32_t button = 0; button < kButtonCount; ++button) {
        if (!(released & (1u << button)))
            continue;
        m_CurrentButton = button;
        m_LastInputTime = now;
        OnMouseUp(button, p);
        UpdateMouseCursor();
        // Cleared after the handler, so IsMouseRepeat() still tells OnMouseUp() whether this hold
        // had begun repeating.
        m_Repeats[button].Clear();
    }
    state.m_PreviousButtons = buttons;
}

void CScreenWindow::DispatchKeys(uint32_t now)
{
    CKeyboardState* keys = GetKeyboardState();
    // Drains the whole queue in one frame; a key of 0 means it is empty.
    for (uint32_t key = keys->PopTypedCharacter(); key != 0; key = keys->PopTypedCharacter()) {
        m_LastInputTime = now;
        // Under Alt a shortcut wins over a focused control taking the character.
        if (IsEitherDown(kKeyLeftAlt, kKeyRightAlt) && HandleShortcutKey(key))
            continue;
        OnKeyDown(key);
        UpdateMouseCursor();
    }
}

// The first taker ends the search: the window tree, then shortcuts, then game plug-ins, then the
// clipboard. A plug-in that answers true therefore keeps a clipboard key from acting.
bool CScreenWindow::OnKeyDown(uint32_t key)
{
    if (CJWindow::OnKeyDown(key))
        return true;
    if (HandleShortcutKey(key))
        return true;
    if (BroadcastToGamePlugIns(GetGamePlugInList(), CCharacterTypedMessage(key)))
        return true;
    return HandleClipboardKey(key);
}

bool CScreenWindow::HandleClipboardKey(uint32_t key)
{
    switch (key) {
    case 3:
    case 4:
        return ClipboardCopy(kClipboardCarryOut);
    case 22:
        return ClipboardPaste(kClipboardCarryOut);
    case 24:
        return ClipboardCut(kClipboardCarryOut);
    case kKeyCommandInsert:
        // Shift is tested before Ctrl, so with both held Insert pastes. With neither, the key is
        // left unhandled.
        if (IsEitherDown(kKeyLeftShift, kKeyRightShift))
            return ClipboardPaste(kClipboardCarryOut);
        if (IsEitherDown(kKeyLeftCtrl, kKeyRightCtrl))
            return ClipboardCopy(kClipboardCarryOut);
        return false;
    case kKeyCommandDelete:
        if (IsEitherDown(kKeyLeftShift, kKeyRightShift))
            return ClipboardCut(kClipboardCarryOut);
        return ClipboardDelete(kClipboardCarryOut);
    default:
        return false;
    }
}

void CScreenWindow::SetCursorFrom(CSequence* cursor)
{
    CMouseState* mouse = GetMouseState();
    // A null cursor keeps the present one, and a cursor already in use is not set again.
    if (cursor && mouse->GetCursorSequence() != cursor)
        mouse->SetCursorSequence(cursor, true, false, true);
}

void CScreenWindow::DispatchMouseMove()
{
    const CPoint p = GetMouseState()->GetPositionPoint();
    if (p.x == m_LastPointer.x && p.y == m_LastPointer.y)
        return;
    CToolkitDispatchScope scope(this);
    CSequence* cursor = nullptr;
    const CPoint delta { p.x - m_LastPointer.x, p.y - m_LastPointer.y };
    // Stored before OnMouseMove(): a handler that reaches RedispatchPointer() comes back into this
    // method, finds no movement and returns instead of recursing.
    m_LastPointer = p;
    m_LastInputTime = platform::GetTickCount32();
    OnMouseMove(p, delta, &cursor);
    if (scope.IsWindowGone())
        return;
    // A pointer a handler moved (a resize held at the minimum size) is no move.
    m_LastPointer = GetMouseState()->GetPositionPoint();
    SetCursorFrom(cursor);
}

// Asks the windows for a cursor by sending a move at the present position. Neither the last input
// time nor m_LastPointer changes, so this does not count as user input.
void CScreenWindow::UpdateMouseCursor()
{
    CToolkitDispatchScope scope(this);
    CSequence* cursor = nullptr;
    OnMouseMove(GetMouseState()->GetPositionPoint(), CPoint(), &cursor);
    if (!scope.IsWindowGone())
        SetCursorFrom(cursor);
}

// --- mouse repeat ------------------------------------------------------------------------------

void CScreenWindow::StartMouseRepeat(CJWindow* window, uint32_t delayMs, uint32_t intervalMs)
{
    ButtonRepeat& repeat = m_Repeats[m_CurrentButton];
    // A control may ask again from inside OnMouseRepeat(). Without this test each repeat would
    // restart the schedule and wait the initial delay instead of the interval.
    if (repeat.m_bIsRepeat && repeat.m_Window.Get() == window)
        return;
    // Zero selects the keyboard's setting, converted from seconds: 0.5 becomes 500 ms.
    if (delayMs == 0)
        delayMs = uint32_t(GetKeyRepeatDelay() * 1000.0f);
    if (intervalMs == 0)
        intervalMs = uint32_t(GetKeyRepeatInterval() * 1000.0f);
    repeat.m_Window = window;
    repeat.m_Interval = intervalMs;
    repeat.m_NextTime = platform::GetTickCount32() + delayMs;
}

bool CScreenWindow::IsMouseRepeat() const
{
    return m_Repeats[m_CurrentButton].m_bIsRepeat;
}

// --- hints ---------------------------------------------------------------------------------------

bool CScreenWindow::UpdateHint(const CPoint&)
{
    ClearHint();
    return true;
}

void CScreenWindow::ClearHint()
{
    // An empty m_HintText is what marks the absence of a hint; the box, font and colours keep
    // their old values and must not be read then.
    m_bHintHighlightOn = false;
    m_HintText.Empty();
    m_WrappedHintText.Empty();
}

bool CScreenWindow::GetHintRect(CRect& out) const
{
    if (m_HintText.IsEmpty())
        return false;
    out = { m_HintBox.left - 1, m_HintBox.top - 1, m_HintBox.right + 1, m_HintBox.bottom + 1 };
    return true;
}

void CScreenWindow::LayoutHintBox(uint32_t kind, CJWindow* source, int32_t highlightIndex,
    const CJString& text, int32_t x, int32_t y, int32_t highlightLength)
{
    CJWindow* status = m_StatusWindow.Get();
    // A status window that is hidden while the game editor is open is passed over, and the hint
    // falls back to the box.
    if (status && (kind == 0 || m_bStatusTakesAllHints)
        && (status->IsShownOnScreen() || !IsGameEditorOpen())) {
        status->SetTitle(text);
        m_HintText.Empty();
        m_WrappedHintText.Empty();
        return;
    }
    // The same text keeps its box where it first appeared, so the hint does not trail the pointer.
    if (text.IsNotEmpty() && text == m_HintText)
        return;
    ClearHint();
    if (text.IsEmpty() || !source)
        return;
    m_pHintFont = source->GetFont();
    m_HintFillColor = source->GetColor(0);
    m_HintFrameColor = source->GetColor(2);
    // Drawn on an 8-bit screen the colours need their palette entries.
    for (CColor* color : { &m_HintFillColor, &m_HintFrameColor })
        if (!color->IsPaletteIndexValid())
            color->GetPaletteIndex();
    m_HintText = text;

    // An x of -1 asks for a place just below the cursor image; the y passed in is then ignored.
    if (x == -1) {
        CMouseState* mouse = GetMouseState();
        const CPoint p = mouse->GetPositionPoint();
        CRect cursor;
        const int32_t drop = mouse->GetCursorRect(cursor) ? cursor.GetHeight() : kDefaultCursorHeight;
        x = p.x;
        y = p.y + drop;
    }

    const int32_t wrapWidth = int32_t(float(GetWidth()) * 0.8f);
    WrapFontText(m_pHintFont, m_WrappedHintText, text, uint32_t(std::max(wrapWidth, 0)));
    // The wrap ends every line with a line feed; the box holds the lines alone.
    const uint32_t wrappedLength = m_WrappedHintText.GetLength();
    if (wrappedLength > 0 && m_WrappedHintText.GetAtChecked(wrappedLength - 1) == u'\n')
        m_WrappedHintText.Delete(wrappedLength - 1, 1);
    const int32_t widest = GetMultiLineTextWidth(m_pHintFont, m_WrappedHintText);
    const int32_t lineHeight = GetFontLineHeight(m_pHintFont);
    const int32_t count = int32_t(m_WrappedHintText.CountLines());
    // Gaps lie only between lines: three lines of height 12 take 36 + 2 * 5 = 46 pixels.
    m_HintBox = { x, y, x + widest, y + count * lineHeight + (count - 1) * kHintLineGap };

    if (highlightIndex != -1) {
        m_bHintHighlightOn = true;
        m_HighlightOffset = lineHeight + 1;
        m_HighlightFrom = GetFontStringWidth(m_pHintFont, text, highlightIndex);
        m_HighlightTo = GetFontStringWidth(m_pHintFont, text, highlightIndex + highlightLength);
        // Makes room for the highlight line: at a line height of 12 it lies 13 below the top, so
        // the box must reach at least 15.
        m_HintBox.bottom = std::max(m_HintBox.bottom, m_HintBox.top + m_HighlightOffset + 2);
    }

    auto moveBy = [this](int32_t dx, int32_t dy) {
        m_HintBox = { m_HintBox.left + dx, m_HintBox.top + dy, m_HintBox.right + dx, m_HintBox.bottom + dy };
    };
    // The margins leave room for the outline, drawn 2 pixels outside the box. At a width of 800 a
    // right edge of 820 moves 23 to the left. The left edge is corrected afterwards, so it wins
    // when the hint is too wide for both.
    if (m_HintBox.right > GetWidth() - 3)
        moveBy(GetWidth() - 3 - m_HintBox.right, 0);
    if (m_HintBox.left < 2)
        moveBy(2 - m_HintBox.left, 0);
    if (m_HintBox.bottom > GetHeight() - 3)
        moveBy(0, GetHeight() - 3 - m_HintBox.bottom);
}

// --- drawing -------------------------------------------------------------------------------------

void CScreenWindow::DrawToScreen()
{
    if (IsVisible())
        Draw(m_pProxy);
}

void CScreenWindow::Draw(CFrameInterface*)
{
    if (m_pFrame && int32_t(m_pFrame->GetWidth()) != GetWidth())
        FitToFrame(m_pFrame);
    CJWindow::Draw(m_pProxy);
    const CRect& screen = GetScreenRect();
    // The tree was drawn through this same proxy, so offset and clip are set anew for the hint,
    // which goes last to lie on top.
    m_pProxy->SetOffset(screen.left, screen.top);
    const CPoint content = GetContentSize();
    m_pProxy->SetClipRectangle({ 0, 0, content.x, content.y });
    DrawHint(m_pProxy);
}

void CScreenWindow::DrawHint(CFrameInterface* frame)
{
    if (m_HintText.IsEmpty())
        return;
    const CRect& box = m_HintBox;
    frame->FillRect({ box.left - 1, box.top - 1, box.right + 1, box.bottom + 1 }, m_HintFillColor);
    frame->DrawRectangleOutline(box.left - 2, box.top - 2, box.right + 2, box.bottom + 2, m_HintFrameColor);
    // Lines follow each other at the line height plus the gap.
    const int32_t spacing = GetFontLineHeight(m_pHintFont) - GetFontTextHeight(m_pHintFont) + kHintLineGap;
    // At a line height of 14 and a text height of 11 the spacing is 8, so lines advance by 19,
    // matching the layout.
    DrawMultiLineText(m_pHintFont, frame, box.left, box.top, m_WrappedHintText, spacing, 0);
    if (m_bHintHighlightOn)
        frame->DrawLine(box.left + m_HighlightFrom, box.top + m_HighlightOffset, box.left + m_HighlightTo,
            box.top + m_HighlightOffset, GetColor2());
}
