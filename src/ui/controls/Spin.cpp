/*
 * Joins a numeric edit field and two repeating buttons into one control. The field's text is the
 * only store of the value: ChangeBy reads it, adds, clamps, writes it back and notifies the
 * parent. Button presses arrive through OnCommand, keys and the wheel are handed to the buttons as
 * shortcuts, and a right-button drag calls ChangeBy directly. The title functions pass through to
 * the field, so an owner can treat the spin like a single edit.
 */
#include "ui/controls/Spin.h"

#include "objects/messages/GamePlugIn.h"
#include "objects/messages/Message.h"
#include "ui/controls/Button.h"
#include "ui/controls/edit/Edit.h"
#include "ui/input/KeyboardState.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitFont.h"

namespace {

constexpr uint32_t kCursorDragging = 10;
// The field is this much wider than its sample text.
constexpr int32_t kFieldSlack = 4;

const CJString& ArrowTitle(bool up)
{
    static const char16_t kUp[] = { u'\u25B2', 0 };
    static const char16_t kDown[] = { u'\u25BC', 0 };
    static const CJString kTitles[2] = { CJString(kUp), CJString(kDown) };
    return kTitles[up ? 0 : 1];
}

} // namespace

CJSpin::CJSpin(CJWindow* themeSpecifier)
    : CJWindow(themeSpecifier)
{
    Init(CJString(), CJString("19999"));
}

CJSpin::CJSpin(CJWindow* themeSpecifier, const char* title, const char* sampleText)
    : CJWindow(themeSpecifier)
{
    Init(CJString(title), CJString(sampleText));
}

CJSpin::CJSpin(CJWindow* themeSpecifier, const CJString& title, const CJString& sampleText)
    : CJWindow(themeSpecifier)
{
    Init(title, sampleText);
}

// The order matters: the field comes first because the up button is placed to the right of the
// previous child, and the down button then goes below the up button.
void CJSpin::Init(const CJString& title, const CJString& sampleText)
{
    SetTabStop(true);
    SetAlwaysFramed(true);
    SetMargin(0);

    m_pNumberField = new CJEdit(this, title);
    m_pNumberField->SetNumericOnly(true);
    // The spin itself is the tab stop and draws the frame; the field and buttons give up both, so
    // that Tab stops once for the whole control.
    m_pNumberField->SetTabStop(false);
    m_pNumberField->SetAlwaysFramed(false);
    m_pNumberField->SetWidth(GetFontStringWidth(GetFont(), sampleText) + kFieldSlack);
    AddChild(m_pNumberField, kPlaceNone);

    // The buttons stack beside the field, touching it and each other.
    const int32_t height = GetHeight();
    for (bool up : { true, false }) {
        auto* button = new CJButton(this, ArrowTitle(up), nullptr);
        button->SetAutoRepeat(true);
        button->SetTabStop(false);
        button->SetAlwaysFramed(false);
        // For a height of 20 each button is 15 wide and 22 / 2 = 11 tall; the added 2 makes the
        // pair slightly taller than the field's height rather than leaving a gap.
        button->SetSize(3 * height / 4, (height + 2) / 2);
        AddChild(button, up ? kPlaceRightOfPrevious : kPlaceBelowPrevious, nullptr, 0, 0, kPlacePixelOffsets);
        (up ? m_pUpButton : m_pDownButton) = button;
    }
    CJWindow::ActivateChild(m_pNumberField);
}

void CJSpin::ChangeBy(float delta)
{
    float value = m_pNumberField->GetTitleAsFloat() + delta;
    // Limits are ignored only when both are 0, so a range such as 0 to 10 still applies. At 10
    // with a step of 1, the sum 11 is set back to 10 and the error sound plays; the parent is
    // notified even though the number is the same.
    if (m_Minimum != 0.0f || m_Maximum != 0.0f) {
        if (value < m_Minimum || value > m_Maximum) {
            value = value < m_Minimum ? m_Minimum : m_Maximum;
            BroadcastToGamePlugIns(GetGamePlugInList(), CPlaySoundMessage("Player Error.wav"));
        }
    }
    m_pNumberField->SetTitleFromFloat(value);
    NotifyParent(kCommandChanged);
}

void CJSpin::SetLimits(float minimum, float maximum)
{
    m_Minimum = minimum;
    m_Maximum = maximum;
    // ChangeBy uses the spin's own copies and typing uses the field's, so limits set on the field
    // alone would not hold for buttons, keys or dragging.
    m_pNumberField->SetRange(minimum, maximum);
}

void CJSpin::SetToolTip(const CJString& text, int32_t hintKind)
{
    m_ToolTip = text;
    m_HintKind = hintKind;
}

void CJSpin::OnCommand(CJWindow* sender, uint32_t code)
{
    // Any command from a button counts as one step, whatever its code. The field's codes are
    // passed on unchanged, but as coming from the spin, so the parent never has to know the inner
    // windows.
    if (sender == m_pUpButton)
        ChangeBy(m_Step);
    else if (sender == m_pDownButton)
        ChangeBy(-m_Step);
    else if (sender == m_pNumberField)
        NotifyParent(code);
    else
        CJWindow::OnCommand(sender, code);
}

bool CJSpin::OnKeyDown(uint32_t key)
{
    if (key == kKeyCommandUp)
        return m_pUpButton->OnShortcut();
    if (key == kKeyCommandDown)
        return m_pDownButton->OnShortcut();
    return CJWindow::OnKeyDown(key);
}

bool CJSpin::OnMouseWheel(int32_t delta, const CPoint&)
{
    (delta > 0 ? m_pUpButton : m_pDownButton)->OnShortcut();
    return true;
}

bool CJSpin::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    // The base window may take the drag first; only what it leaves, with the right button down,
    // changes the value. Screen y grows downwards, hence the minus sign below: with a step of 0.5,
    // moving up 4 pixels adds 2.
    if (CJWindow::OnMouseDrag(point, delta, buttons, cursor))
        return true;
    if (!(buttons & kMouseButtonRight))
        return false;
    if (cursor)
        *cursor = GetCursorByIndex(kCursorDragging);
    // Moving up raises the value; the press itself (no movement) changes nothing.
    if (delta.y != 0)
        ChangeBy(m_Step * -float(delta.y));
    return true;
}

void CJSpin::SetTitle(const CJString& title)
{
    // The field is null until Init has created it; title calls made before then must go to the
    // base window. The getters below make the same check.
    if (m_pNumberField)
        m_pNumberField->SetTitle(title);
    else
        CJWindow::SetTitle(title);
}

const char* CJSpin::GetTitleText() const
{
    return m_pNumberField ? m_pNumberField->GetTitleText() : CJWindow::GetTitleText();
}

const CJString& CJSpin::GetTitle() const
{
    return m_pNumberField ? m_pNumberField->GetTitle() : CJWindow::GetTitle();
}

int32_t CJSpin::GetTitleAsInt() const
{
    return m_pNumberField ? m_pNumberField->GetTitleAsInt() : CJWindow::GetTitleAsInt();
}

float CJSpin::GetTitleAsFloat() const
{
    return m_pNumberField ? m_pNumberField->GetTitleAsFloat() : CJWindow::GetTitleAsFloat();
}

void CJSpin::ActivateChild(CJWindow*)
{
    // The base version is named outright, since an unqualified call would come back to this
    // override without end.
    CJWindow::ActivateChild(m_pNumberField);
}

bool CJSpin::UpdateHint(const CPoint& point)
{
    if (m_ToolTip.IsEmpty())
        return CJWindow::UpdateHint(point);
    ShowHintBox(uint32_t(m_HintKind), -1, m_ToolTip, -1, -1, 1);
    return true;
}
