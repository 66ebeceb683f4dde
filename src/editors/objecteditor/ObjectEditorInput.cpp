// The object editor at work: command routing, keys, the Back button on the
// fourth mouse button, the clipboard, the focused row, the per-frame update
// and the layout when the window is resized.
#include "editors/objecteditor/ObjectEditor.h"

#include <algorithm>

#include "editors/objecteditor/CustomEditor.h"
#include "editors/objecteditor/ObjectEditorCategory.h"
#include "editors/objecteditor/PropertyEditor.h"
#include "editors/objecteditor/PropertyPane.h"
#include "ui/controls/Button.h"
#include "ui/controls/TabControl.h"
#include "ui/controls/menus/MenuBar.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kFourthMouseButton = 3;
// The code of the notice every row editor gets when the focused row changes.
constexpr uint32_t kFocusChangedCode = 1;

} // namespace

void CObjectEditor::OnCommand(CJWindow* sender, uint32_t code)
{
    // A row editor may rebuild or close this window; it is freed only after
    // this returns.
    CToolkitDispatchScope scope(this);
    OnCommandFromChild(sender, code);
}

void CObjectEditor::OnCommandFromChild(CJWindow* sender, uint32_t code)
{
    if (sender && sender == m_pBackButton && code == kCommandActivated) {
        GoBack();
        return;
    }
    if (!m_bObjectGone && !m_bClosingStepsRun) {
        for (size_t i = 0; i < m_CustomEditors.size(); ++i)
            if (m_CustomEditors[i]->OnCommand(sender, code))
                return;
        // An editor that answers true may have rebuilt the window and so
        // emptied this list: nothing is touched after it.
        for (size_t i = 0; i < m_PropertyEditors.size(); ++i)
            if (m_PropertyEditors[i]->OnCommand(sender, code))
                return;
    }
    CJFrameWindow::OnCommand(sender, code);
}

bool CObjectEditor::OnKeyDown(uint32_t key)
{
    CToolkitDispatchScope scope(this);
    if (CJFrameWindow::OnKeyDown(key))
        return true;
    if (scope.IsWindowGone() || key != kTypedEscape)
        return false;
    ProcessClose();
    return true;
}

bool CObjectEditor::OnMouseDown(uint32_t button, const CPoint& point)
{
    if (button == kFourthMouseButton) {
        CToolkitDispatchScope scope(this);
        GoBack();
        return true;
    }
    return CJFrameWindow::OnMouseDown(button, point);
}

bool CObjectEditor::OfferClipboardToFocusedRow(bool (CPropertyEditor::*operation)(bool), uint32_t type)
{
    if (m_bObjectGone || m_bClosingStepsRun)
        return false;
    CPropertyEditor* focused = GetFocusedPropertyEditor();
    // The window's flag says "do it"; the row editor's says "only ask".
    return focused && (focused->*operation)(type != kClipboardCarryOut);
}

// The focused control of the shown page (or the frame's focused child when
// the focus is elsewhere), or null. Only it is offered a clipboard command
// first: the window's own handling would offer it to every control of the
// page, and the first edit field would take a paste meant for the row.
CJWindow* CObjectEditor::GetFocusedControl() const
{
    CJWindow* focused = GetFirstChild();
    if (focused && focused == m_pTabControl && m_pTabControl->GetPageCount() > 0) {
        const uint32_t page = m_pTabControl->GetCurrentPage();
        focused = page < m_Categories.size() ? m_Categories[page]->m_pPane->GetFirstChild() : nullptr;
    }
    return focused && focused->IsVisible() ? focused : nullptr;
}

bool CObjectEditor::OfferClipboardToFocus(bool (CJWindow::*control)(uint32_t), bool (CPropertyEditor::*row)(bool),
    uint32_t type)
{
    CToolkitDispatchScope scope(this);
    CJWindow* focused = GetFocusedControl();
    if (focused && (focused->*control)(type))
        return true;
    return !scope.IsWindowGone() && OfferClipboardToFocusedRow(row, type);
}

// Each operation goes to the focused control first, then to its row.
bool CObjectEditor::ClipboardCut(uint32_t type)
{
    return OfferClipboardToFocus(&CJWindow::ClipboardCut, &CPropertyEditor::ClipboardCut, type);
}

bool CObjectEditor::ClipboardCopy(uint32_t type)
{
    return OfferClipboardToFocus(&CJWindow::ClipboardCopy, &CPropertyEditor::ClipboardCopy, type);
}

bool CObjectEditor::ClipboardPaste(uint32_t type)
{
    return OfferClipboardToFocus(&CJWindow::ClipboardPaste, &CPropertyEditor::ClipboardPaste, type);
}

bool CObjectEditor::ClipboardDelete(uint32_t type)
{
    return OfferClipboardToFocus(&CJWindow::ClipboardDelete, &CPropertyEditor::ClipboardDelete, type);
}

// The focused child of the visible page is the first of its cyclic child
// list; the row is the one whose label comes last before it.
CPropertyEditor* CObjectEditor::GetFocusedPropertyEditor() const
{
    if (!m_pTabControl || m_pTabControl->GetPageCount() == 0 || m_PropertyEditors.empty())
        return nullptr;
    const uint32_t page = m_pTabControl->GetCurrentPage();
    if (page >= m_Categories.size())
        return nullptr;
    const CJWindow* pane = m_Categories[page]->m_pPane;
    const CJWindow* focused = pane->GetFirstChild();
    if (!focused)
        return nullptr;
    const CJWindow* child = focused;
    do {
        child = child->GetPreviousSibling() ? child->GetPreviousSibling() : pane->GetLastChild();
        for (const std::unique_ptr<CPropertyEditor>& editor : m_PropertyEditors)
            if (editor->GetLabel() == child)
                return editor.get();
    } while (child != focused);
    return nullptr;
}

void CObjectEditor::ShowPropertyEditor(CPropertyEditor* editor)
{
    if (!editor || !m_pTabControl)
        return;
    CJWindow* pane = editor->GetPaneWindow();
    m_pTabControl->SelectPageByWindow(pane);
    if (CJWindow* label = editor->GetLabel())
        if (CJWindow* control = label->GetNextTabStop())
            pane->ActivateChild(control);
}

void CObjectEditor::Update(float seconds)
{
    CToolkitDispatchScope scope(this);
    if (!m_bObjectGone)
        for (size_t i = 0; i < m_CustomEditors.size(); ++i)
            m_CustomEditors[i]->Update(seconds);
    CJFrameWindow::Update(seconds);
    if (scope.IsWindowGone() || IsClosed() || m_bObjectGone)
        return;
    CPropertyEditor* focused = GetFocusedPropertyEditor();
    if (focused == m_pLastFocusedEditor)
        return;
    m_pLastFocusedEditor = focused;
    for (size_t i = 0; i < m_PropertyEditors.size() && !m_bClosingStepsRun; ++i)
        m_PropertyEditors[i]->OnCommand(this, kFocusChangedCode);
    for (size_t i = 0; i < m_CustomEditors.size() && !m_bClosingStepsRun; ++i)
        m_CustomEditors[i]->OnCommand(this, kFocusChangedCode);
}

void CObjectEditor::SetRect(const CRect& rect)
{
    CJFrameWindow::SetRect(rect);
    const int32_t margin = GetMargin();
    if (m_pMenuBar)
        m_pMenuBar->SetWidth(GetWidth() - 2 * margin);
    if (!m_pTabControl || m_pTabControl->GetParent() != this)
        return;
    // Class buttons keep a row below the pages.
    int32_t buttonRow = 0;
    for (const CJButton* button : m_EditorButtons)
        if (button->GetHeight() + GetVerticalSpacing() > buttonRow)
            buttonRow = button->GetHeight() + GetVerticalSpacing();
    const CRect& tabs = m_pTabControl->GetRect();
    const int32_t width = GetWidth() - 2 * margin;
    const int32_t height = std::max(GetHeight() - margin - buttonRow - tabs.top, 0);
    // The frame's own pass has just placed the pages: at the same size a
    // second pass over every row would only repeat it.
    if (m_pTabControl->GetWidth() != width || m_pTabControl->GetHeight() != height)
        m_pTabControl->SetSize(width, height);
    PlaceEditorButtons();
}

CJButton* CObjectEditor::AddEditorButton(const char* title, CCommand* command)
{
    auto* button = new CJButton(this, title, nullptr);
    button->SetCommand(command);
    button->SetEnabled(!m_bObjectGone);
    if (m_EditorButtons.empty())
        AddChild(button, kPlaceBelow, m_pTabControl);
    else
        AddChild(button, kPlaceRightOf, m_EditorButtons.back());
    m_EditorButtons.push_back(button);
    return button;
}

void CObjectEditor::PlaceEditorButtons()
{
    if (m_EditorButtons.empty())
        return;
    const CRect& tabs = m_pTabControl->GetRect();
    int32_t x = tabs.left;
    for (CJButton* button : m_EditorButtons) {
        button->MoveTo(x, tabs.bottom + GetVerticalSpacing());
        x += button->GetWidth() + GetHorizontalSpacing();
    }
}
