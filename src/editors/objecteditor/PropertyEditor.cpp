/*
 * Gives row editors their common behaviour: finding their pane, reporting an edit to the shown
 * object, and a text clipboard built on the property's text form. The clipboard operations first
 * ask HandlesClipboard, so a row that leaves it false refuses them. Paste and delete write text
 * into the edited object, then let the derived row refresh its controls.
 */
#include "editors/objecteditor/PropertyEditor.h"

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/objecteditor/PropertyEditNotice.h"
#include "foundation/system/ClipboardBlock.h"
#include "foundation/text/String.h"
#include "objects/properties/Property.h"
#include "objects/reflection/Object.h"

// A row given no category property stands for itself, so notices name its own property.
CPropertyEditor::CPropertyEditor(
    CProperty* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : m_pObjectEditor(objectEditor)
    , m_pEditedObject(editedObject)
    , m_pProperty(property)
    , m_pCategoryProperty(categoryProperty ? categoryProperty : property)
{
}

CPropertyEditor::~CPropertyEditor() = default;

int32_t CPropertyEditor::GetLabelHeight()
{
    return 0;
}

bool CPropertyEditor::HandlesClipboard()
{
    return false;
}

void CPropertyEditor::OnObjectEditorClosing() { }

CJWindow* CPropertyEditor::GetPaneWindow()
{
    // A pane set through KeepPaneWindow skips the lookup; a null answer is not kept, so the next
    // call asks again.
    if (!m_pPaneWindow)
        m_pPaneWindow = m_pObjectEditor->GetCategoryWindow(this);
    return m_pPaneWindow;
}

void CPropertyEditor::NotifyValueChanged()
{
    CObject* shown = m_pObjectEditor->GetEditedObject();
    if (!shown)
        return;
    // The notice lives on the stack, so a receiver must not keep its address.
    CPropertyEditNotice notice;
    notice.m_pCategoryProperty = m_pCategoryProperty;
    notice.m_pObjectEditor = m_pObjectEditor;
    shown->OnPropertyEdited(notice);
}

void CPropertyEditor::RebuildObjectEditor()
{
    m_pObjectEditor->Rebuild();
}

CJString& CPropertyEditor::GetValueText(CJString& out) const
{
    return m_pProperty->GetValueText(m_pEditedObject, out);
}

bool CPropertyEditor::ClipboardCopy(bool queryOnly)
{
    if (!HandlesClipboard())
        return false;
    CJString text;
    if (GetValueText(text).IsEmpty())
        return false;
    if (!queryOnly)
        CopyTextToClipboard(text);
    return true;
}

bool CPropertyEditor::ClipboardPaste(bool queryOnly)
{
    if (!HandlesClipboard())
        return false;
    CJString text;
    // A query reads the clipboard too, as its answer depends on text being there; true does not
    // tell whether the property can use that text.
    if (!GetClipboardBlock().ReadText(text))
        return false;
    if (!queryOnly) {
        m_pProperty->SetValueFromText(m_pEditedObject, text, nullptr);
        UpdateFromValue();
    }
    return true;
}

bool CPropertyEditor::ClipboardDelete(bool queryOnly)
{
    if (!HandlesClipboard())
        return false;
    CJString text;
    if (GetValueText(text).IsEmpty())
        return false;
    if (!queryOnly) {
        m_pProperty->SetValueFromText(m_pEditedObject, CJString(), nullptr);
        UpdateFromValue();
    }
    return true;
}

// Copy first: deleting first would lose the value the cut is about.
bool CPropertyEditor::ClipboardCut(bool queryOnly)
{
    // Copy and delete are virtual, so a row overriding either also changes its cut. An empty value
    // fails the copy and ends the cut here.
    if (!HandlesClipboard() || !ClipboardCopy(queryOnly))
        return false;
    ClipboardDelete(queryOnly);
    return true;
}
