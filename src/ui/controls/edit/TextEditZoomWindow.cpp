/*
 * Edits a copy of an edit box's text in a modal window: OpenZoomEditor builds it around the
 * calling edit, whose text stays untouched until Done hands the copy back.
 */
#include "ui/controls/edit/TextEditZoomWindow.h"

#include "ui/controls/Button.h"
#include "ui/controls/edit/Edit.h"

namespace {

const char* const kZoomWindowTitle = "Text Editor";
const char* const kDoneTitle = "DONE";
// Escape closes the editor as DONE does.
constexpr uint32_t kDoneShortcut = 27;

} // namespace

CTextEditZoomWindow::CTextEditZoomWindow(CJEdit* servedEdit)
    : CJFrameWindow(servedEdit, kZoomWindowTitle)
{
    m_ServedEdit = servedEdit;
    m_pEditor = new CJEdit(this, servedEdit->GetTitle());
    // With the whole text selected on focus, the first typed character would replace it all.
    m_pEditor->SetSelectOnFocus(false);
    m_pEditor->SetAcceptsReturn(servedEdit->AcceptsReturn());
    m_pEditor->SetLineCount(kEditorLines);
    m_pEditor->SetWidth(kEditorWidth);
    AddChild(m_pEditor, kPlaceTopLeft);

    m_pDoneButton = new CJButton(this, kDoneTitle, nullptr);
    m_pDoneButton->SetShortcutChar(kDoneShortcut);
    m_pDoneButton->SetCommand(
        new CObjectFunctionCommand<CTextEditZoomWindow>(this, &CTextEditZoomWindow::Done));
    // The editor, the first child, takes the focus when the window opens.
    AddChild(m_pDoneButton, kPlaceBelowCentredPrevious);
}

CJEdit* CTextEditZoomWindow::GetServedEdit() const
{
    // The cast holds because the constructor, the only place that sets the pointer, stores a
    // CJEdit.
    return static_cast<CJEdit*>(m_ServedEdit.Get());
}

void CTextEditZoomWindow::Done()
{
    // If the served edit is gone, the text is dropped and the window still closes.
    if (CJEdit* served = GetServedEdit())
        served->SetTextValidated(m_pEditor->GetTitle());
    ProcessClose();
}

void CJEdit::OpenZoomEditor()
{
    CTextEditZoomWindow* window = new CTextEditZoomWindow(this);
    GetRootWindow()->OpenModal(window, kPlaceCentred);
}
