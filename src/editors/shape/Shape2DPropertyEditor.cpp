/*
 * Ties a shape member's row to at most one open editor frame, which the row refers to weakly and
 * the frame's window parent holds. The button's command opens a frame or activates the one already
 * open. When the object editor closes, the frame is closed with it; when it is rebuilt, the old
 * row's destructor marks the frame as waiting and the new row's constructor looks for it. That
 * handover needs the old row destroyed before the new one is made.
 */
#include "editors/shape/Shape2DPropertyEditor.h"

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/shape/Shape2DEditorFrame.h"
#include "editors/shape/ShapePropertyEditorPreview.h"
#include "graphics/shapes/Shape2DProperty.h"
#include "objects/reflection/ClassInfo.h"
#include "objects/reflection/ClassInfoList.h"
#include "ui/controls/Button.h"

namespace {

// Whether a class record lists the property: then the structure it is read
// from is an object of that class (array elements' properties belong to
// their array property, not to a class).
bool IsPropertyOfAClass(const CProperty* property)
{
    // Compares addresses, not names, so only the very same property record matches.
    const CClassInfoList& classes = CClassInfoList::GetInstance();
    for (uint32_t i = 0; i < classes.GetCount(); ++i) {
        const CClassInfo* record = classes.GetAt(i);
        for (uint32_t k = 0; record && k < record->GetPropertyCount(); ++k)
            if (record->GetPropertyAt(k) == property)
                return true;
    }
    return false;
}

} // namespace

CShape2DPropertyEditor::CShape2DPropertyEditor(
    CShape2DProperty* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pShapeProperty(property)
{
    if (IsRebuildingObjectEditor())
        TakeOverFrameOfRebuiltEditor();
}

CShape2DPropertyEditor::~CShape2DPropertyEditor()
{
    // Fetched before the reference is cleared; a frame already gone or closed needs nothing more.
    CShape2DEditorFrame* frame = m_Frame.Get();
    m_Frame = nullptr;
    if (!frame || frame->IsClosed())
        return;
    // A rebuild shows the same object again: its row takes the frame over.
    // Without one (an editor deleted with its parent) the frame goes too.
    if (IsRebuildingObjectEditor())
        frame->SetAwaitingRow(true);
    else
        frame->Close();
}

void CShape2DPropertyEditor::TakeOverFrameOfRebuiltEditor()
{
    CJWindow* root = GetObjectEditorRoot();
    for (CJWindow* child = root ? root->GetFirstChild() : nullptr; child; child = child->GetNextSibling()) {
        auto* frame = dynamic_cast<CShape2DEditorFrame*>(child);
        // The object and the property must both match, as several rows may have left frames
        // waiting.
        if (frame && !frame->IsClosed() && frame->IsAwaitingRow()
            && frame->IsEditing(GetEditedObject(), m_pShapeProperty)) {
            // Cleared so that no other row takes the same frame.
            frame->SetAwaitingRow(false);
            m_Frame = frame;
            return;
        }
    }
}

void CShape2DPropertyEditor::CreateControls(bool enabled)
{
    CJWindow* pane = GetPaneWindow();
    m_pPreview = new CShapePropertyEditorPreview(pane, m_pShapeProperty, GetEditedObject());
    pane->AddChild(m_pPreview, kPlaceRightOfPrevious);
    m_pEditButton = new CJButton(pane, kEditTitle, nullptr);
    m_pEditButton->SetEnabled(enabled);
    pane->AddChild(m_pEditButton, kPlaceRightOfPrevious);
}

bool CShape2DPropertyEditor::OnCommand(CJWindow* sender, uint32_t code)
{
    // The null test matters before CreateControls has run: a null sender would otherwise equal the
    // null button.
    if (!sender || sender != m_pEditButton || code != kCommandActivated)
        return false;
    OpenShapeEditor();
    return true;
}

void CShape2DPropertyEditor::SetEnabled(bool enabled)
{
    if (m_pEditButton)
        m_pEditButton->SetEnabled(enabled);
}

void CShape2DPropertyEditor::UpdateFromValue()
{
}

void CShape2DPropertyEditor::OnObjectEditorClosing()
{
    // With the reference cleared here, the destructor that runs later finds no frame to close or
    // mark.
    CShape2DEditorFrame* frame = m_Frame.Get();
    m_Frame = nullptr;
    if (frame && !frame->IsClosed())
        frame->Close();
}

CObject* CShape2DPropertyEditor::FindOwningObject() const
{
    CObject* shown = GetObjectEditor()->GetEditedObject();
    void* edited = GetEditedObject();
    // The cast from a plain address holds only for a real object, hence the class lookup; an array
    // element's structure falls back to the shown object.
    if (edited != static_cast<void*>(shown) && IsPropertyOfAClass(GetProperty()))
        return static_cast<CObject*>(edited);
    return shown;
}

void CShape2DPropertyEditor::OpenShapeEditor()
{
    if (CShape2DEditorFrame* open = m_Frame.Get(); open && !open->IsClosed()) {
        if (CJWindow* parent = open->GetParent())
            parent->ActivateChild(open);
        return;
    }
    CObjectEditor* editor = GetObjectEditor();
    auto* frame = new CShape2DEditorFrame(editor, m_pShapeProperty, GetEditedObject(), FindOwningObject());
    m_Frame = frame;
    editor->OpenOnTop(frame, kPlaceCentred);
}
