/*
 * Edits one shape member in place, found at the edited object's address plus the property's field
 * offset, through a tool window that fills the client area. GetShape and SetShape both ask
 * IsMemberThere first. Once the owner is gone, the frame is closed, or a rebuild ended with no row
 * claiming it, reads get an empty shape and writes are dropped.
 */
#include "editors/shape/Shape2DEditorFrame.h"

#include "editors/objecteditor/ObjectEditor.h"
#include "editors/shape/PropertyShapeEditor.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DProperty.h"

CShape2DEditorFrame::CShape2DEditorFrame(
    CJWindow* themeParent, CShape2DProperty* property, void* editedObject, CObject* owner)
    : CJFrameWindow(themeParent, kTitle)
    , m_pProperty(property)
    , m_pEditedObject(editedObject)
    , m_Owner(&CShape2DEditorFrame::OnOwnerDestroyed, this)
{
    // The callback was bound in the initialiser list, so it is in place before an owner is
    // watched.
    m_Owner = owner;
    AddCloseButton();
    AddTransparencyButton();
    AddResizeGrip();
    auto* tool = new CPropertyShapeEditor();
    m_Tool = tool;
    tool->SetEditedShape(this);
    AddChild(tool, kPlaceTopLeft, nullptr, 0, 0, kPlaceNoGrow);
    // The keys go to the tool from the start, not to the close button.
    ActivateChild(tool);
    SetSize(kWidth, kHeight);
    MoveTo(kLeft, kTop);
}

CShape2DEditorFrame::~CShape2DEditorFrame() = default;

void CShape2DEditorFrame::SetRect(const CRect& rect)
{
    CJFrameWindow::SetRect(rect);
    if (CPropertyShapeEditor* tool = m_Tool.Get()) {
        CRect area = tool->GetRect();
        area.right = GetClientWidth();
        area.bottom = GetClientHeight();
        tool->SetRect(area);
    }
}

void CShape2DEditorFrame::Update(float seconds)
{
    // Waiting is normal while the rebuild runs; a flag still set afterwards means no row came.
    if (m_bAwaitingRow && !IsRebuildingObjectEditor()) {
        Close();
        return;
    }
    CJFrameWindow::Update(seconds);
}

bool CShape2DEditorFrame::IsEditing(const void* editedObject, const CProperty* property) const
{
    return editedObject == m_pEditedObject && property == static_cast<const CProperty*>(m_pProperty);
}

bool CShape2DEditorFrame::IsMemberThere() const
{
    return !m_bOwnerGone && !IsClosed() && (!m_bAwaitingRow || IsRebuildingObjectEditor());
}

Marolvent::CShape2D* CShape2DEditorFrame::GetShape()
{
    static Marolvent::CShape2D s_Nothing(1, 10);
    if (!IsMemberThere()) {
        // This shape is shared by every frame, so whatever a caller wrote into it is wiped before
        // it is handed out again.
        s_Nothing.Clear();
        return &s_Nothing;
    }
    return reinterpret_cast<Marolvent::CShape2D*>(
        static_cast<char*>(m_pEditedObject) + m_pProperty->GetFieldOffset());
}

void CShape2DEditorFrame::SetShape(const Marolvent::CShape2D& shape, bool)
{
    if (!IsMemberThere())
        return;
    Marolvent::CShape2D* member = GetShape();
    member->CopyFrom(shape);
    CPropertyShapeEditor* tool = m_Tool.Get();
    // Compared by address: the tool's working copy already holds its own edit, so only a foreign
    // shape makes it load again.
    if (tool && &shape != &tool->GetShape())
        tool->SetEditedShape(this);
}

void CShape2DEditorFrame::OnOwnerDestroyed(void* frame)
{
    // From inside the owner's destructor: only take note, and let nothing
    // reach the member again.
    auto* self = static_cast<CShape2DEditorFrame*>(frame);
    self->m_bOwnerGone = true;
    // The tool lets go of its holder now, because the close is only requested here.
    if (CPropertyShapeEditor* tool = self->m_Tool.Get())
        tool->SetEditedShape(nullptr);
    self->RequestClose();
}
