#include "ui/dialogs/MessageBox.h"

#include "foundation/text/LocalizableString.h"
#include "objects/messages/MultipleCommands.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// ArrangeRow's "the window's own spacing".
constexpr int32_t kDefaultRowSpacing = -999;

CLocalizableString g_OkTitle("OK");

// The command a button runs: with closing, the caller's command and then
// the box's close request.
CCommand* MakeButtonCommand(CJMessageBox* box, CCommand* command, bool close)
{
    if (!command || !close)
        return command;
    CMultipleCommands* both = new CMultipleCommands(command);
    both->AddCommand(new CObjectFunctionCommand<CJWindow>(box, &CJWindow::RequestClose));
    return both;
}

} // namespace

CJMessageBox::CJMessageBox(CJWindow* themeParent, const char* title, const char* text, CJWindow* host,
    const char* buttonTitle, CCommand* command, bool closeAfterCommand)
    : CJFrameWindow(themeParent, title)
{
    SetModal(true);
    CJString body(text ? text : "");
    if (GetMultiLineTextWidth(GetFont(), body) > kMaxTextWidth) {
        CJString wrapped;
        WrapFontText(GetFont(), wrapped, body, uint32_t(kMaxTextWidth), false);
        body = wrapped;
    }
    CJStatic* label = new CJStatic(this, body);
    m_pText = label;
    AddChild(label, kPlaceTopLeft);

    CJButton* button = buttonTitle ? new CJButton(this, buttonTitle, nullptr) : new CJButton(this, g_OkTitle, nullptr);
    button->SetShortcutChar(kTypedEnter);
    if (CCommand* runs = MakeButtonCommand(this, command, closeAfterCommand))
        button->SetCommand(runs);
    AddChild(button, kPlaceBelowCentredPrevious);
    m_pDefaultButton = button;
    m_pCancelButton = button;

    if (host) {
        host->AddChild(this, kPlaceCentred);
        host->ActivateChild(this);
    }
}

CJButton* CJMessageBox::AddButton(const char* title, CCommand* command)
{
    // Focusing a button rotates the child list; the row is laid out along
    // the list, so the children go back to the order they were added in,
    // and the focus is given back afterwards.
    CJWindow* focused = GetFirstChild();
    CJWindow* head = m_pText ? static_cast<CJWindow*>(m_pText) : static_cast<CJWindow*>(m_pDefaultButton);
    if (head && head->GetParent() == this)
        while (GetFirstChild() != head)
            SendChildToBack(GetFirstChild());

    CJButton* button = new CJButton(this, title, nullptr);
    if (command)
        button->SetCommand(MakeButtonCommand(this, command, true));
    AddChild(button, kPlaceTopLeft);
    CJWindow* first = m_pDefaultButton ? static_cast<CJWindow*>(m_pDefaultButton) : button;
    ArrangeRow(first, button, 0, true, m_bEqualWidthButtons, kDefaultRowSpacing, true);
    if (focused)
        ActivateChild(focused);
    return button;
}

bool CJMessageBox::OnKeyDown(uint32_t key)
{
    // A pressed button may close the box: the scope defers its deletion.
    CToolkitDispatchScope scope(this);
    if (CJFrameWindow::OnKeyDown(key))
        return true;
    if (scope.IsWindowGone())
        return false;
    if (HandleShortcutKey(key))
        return true;
    if (scope.IsWindowGone())
        return false;
    switch (key) {
    case kKeyCommandLeft:
        FocusPreviousTabStop();
        return true;
    case kKeyCommandRight:
        FocusNextTabStop();
        return true;
    case kTypedEnter:
    case kTypedEscape:
        if (CJButton* cancel = m_pCancelButton)
            cancel->OnShortcut();
        return true;
    default:
        return false;
    }
}

void CJMessageBox::OnCommand(CJWindow* sender, uint32_t code)
{
    if (code == kCommandActivated) {
        ProcessClose();
        return;
    }
    CJFrameWindow::OnCommand(sender, code);
}
