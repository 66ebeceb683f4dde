/*
 * Builds and runs the object editor's rows for an array property: a count row with delete and
 * insert buttons, a row or rows per element, and a row that adds an element. The count row follows
 * the focus to learn which element its buttons act on. Every change of the count goes through
 * SetCount, then AfterCountChanged where there is a count row, then RestoreArrayFocusAfterRebuild.
 * That last call deletes the rows, the calling one included, so nothing may touch a row's members
 * after it.
 */
#include "editors/objecteditor/ArrayPropertyEditors.h"

#include <cstdio>

#include "editors/objecteditor/ObjectEditor.h"
#include "foundation/lists/VirtualArray.h"
#include "ui/controls/Button.h"
#include "ui/controls/Static.h"
#include "ui/input/KeyboardState.h"

namespace {

// Means a focus change only when the object editor itself is the sender; OnCommand tests both.
constexpr uint32_t kFocusChangedCode = 1;

} // namespace

// --- the count row -------------------------------------------------------------------------------

template <class P>
CTopArrayPropertyEditor<P>::CTopArrayPropertyEditor(
    P* property, CProperty* categoryProperty, CObjectEditor* objectEditor, void* editedObject)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pArrayProperty(property)
    , m_pFocusedElementProperty(&property->GetElementProperty())
{
}

template <class P> CTopArrayPropertyEditor<P>::~CTopArrayPropertyEditor() = default;

template <class P> CJString CTopArrayPropertyEditor<P>::CountText() const
{
    CJString text;
    text.Format("%u", unsigned(m_pArrayProperty->GetCount(GetEditedObject())));
    return text;
}

template <class P> void CTopArrayPropertyEditor<P>::CreateControls(bool enabled)
{
    m_bEnabled = enabled;
    CJWindow* pane = GetPaneWindow();
    m_pCountText = new CJStatic(pane, CountText());
    m_pDeleteButton = new CJButton(pane, kDeleteTitle, nullptr);
    m_pDeleteButton->SetShortcutChar(kKeyCommandDelete);
    m_pInsertButton = new CJButton(pane, kInsertTitle, nullptr);
    m_pInsertButton->SetShortcutChar(kKeyCommandInsert);
    // Called once all three controls exist, because SetEnabled tests only m_pCountText before it
    // uses the buttons.
    SetEnabled(enabled);
    pane->AddChild(m_pCountText, kPlaceRightOfPrevious);
    pane->AddChild(m_pDeleteButton, kPlaceRightOfPrevious);
    pane->AddChild(m_pInsertButton, kPlaceRightOfPrevious);
}

template <class P> void CTopArrayPropertyEditor<P>::UpdateFromValue()
{
    if (m_pCountText)
        m_pCountText->SetTitle(CountText());
}

template <class P> void CTopArrayPropertyEditor<P>::SetEnabled(bool enabled)
{
    // Remembered even before the controls exist, and apart from the buttons' state, so that
    // FollowFocus can apply it again after the selection changes.
    m_bEnabled = enabled;
    if (!m_pCountText)
        return;
    // The buttons act on the selected element, so they need a selection as well as an enabled row.
    const bool buttons = enabled && m_SelectedElement >= 0;
    m_pCountText->SetEnabled(enabled);
    m_pDeleteButton->SetEnabled(buttons);
    m_pInsertButton->SetEnabled(buttons);
}

// Does nothing here. It is called after SetCount and before the rebuild, while the rows still
// exist, and the add row calls it too.
template <class P> void CTopArrayPropertyEditor<P>::AfterCountChanged() { }

template <class P> bool CTopArrayPropertyEditor<P>::OnCommand(CJWindow* sender, uint32_t code)
{
    if (!sender || !m_pCountText)
        return false;
    CObjectEditor* editor = GetObjectEditor();
    // Tested before the selection check below: a focus change is what makes a selection, so it
    // must get through while there is none.
    if (sender == static_cast<CJWindow*>(editor) && code == kFocusChangedCode) {
        FollowFocus();
        return true;
    }
    // A selection the array no longer has (changed elsewhere) does nothing.
    if (code != kCommandActivated || m_SelectedElement < 0
        || uint32_t(m_SelectedElement) >= m_pArrayProperty->GetCount(GetEditedObject()))
        return false;
    if (sender == m_pDeleteButton) {
        DeleteSelected();
        return true;
    }
    if (sender == m_pInsertButton) {
        InsertBeforeSelected();
        return true;
    }
    return false;
}

// The selection is the element whose row now holds the focus; a focus on
// this row or on no row keeps it.
template <class P> void CTopArrayPropertyEditor<P>::FollowFocus()
{
    CPropertyEditor* focused = GetObjectEditor()->GetFocusedPropertyEditor();
    // Keeping the selection matters when the focus comes to this row's own buttons, which would
    // otherwise lose the element they are to act on.
    if (!focused || focused == this)
        return;
    // A focus on a row outside the array matches no element, so the selection stays cleared and
    // the buttons are disabled below.
    m_SelectedElement = -1;
    void* object = GetEditedObject();
    const uint32_t count = m_pArrayProperty->GetCount(object);
    for (uint32_t i = 0; i < count; ++i) {
        // Elements are matched by address: CreateArrayPropertyEditors passes the same GetElement
        // pointer when it creates an element's editor.
        if (m_pArrayProperty->GetElement(object, i) == focused->GetEditedObject()) {
            m_SelectedElement = int32_t(i);
            // Remembers which property of the element had the focus, so that the same one can be
            // shown again after the rebuild.
            m_pFocusedElementProperty = focused->GetProperty();
            break;
        }
    }
    SetEnabled(m_bEnabled);
}

template <class P> void CTopArrayPropertyEditor<P>::DeleteSelected()
{
    void* object = GetEditedObject();
    // Cannot wrap below zero: OnCommand has checked that the selection lies inside the array, so
    // the count is at least 1.
    const uint32_t newCount = m_pArrayProperty->GetCount(object) - 1;
    m_pArrayProperty->SetCount(object, newCount, uint32_t(m_SelectedElement));
    // The selection stays at the same index, now held by the next element, unless the last one
    // went. With 3 elements, deleting index 2 leaves 2 and selects index 1; deleting the only
    // element gives -1, which brings back the array's own row.
    if (newCount == 0)
        m_SelectedElement = -1;
    else if (uint32_t(m_SelectedElement) >= newCount)
        m_SelectedElement = int32_t(newCount - 1);
    AfterCountChanged();
    // The rebuild deletes this row: everything the restore needs is copied.
    RestoreArrayFocusAfterRebuild(
        GetObjectEditor(), m_pArrayProperty, object, m_pFocusedElementProperty, m_SelectedElement);
}

template <class P> void CTopArrayPropertyEditor<P>::InsertBeforeSelected()
{
    void* object = GetEditedObject();
    // The selected index is where the new element goes. With 3 elements and index 1 selected, the
    // count becomes 4 and index 1 is then the new element, so the unchanged selection shows it.
    m_pArrayProperty->SetCount(object, m_pArrayProperty->GetCount(object) + 1, uint32_t(m_SelectedElement));
    AfterCountChanged();
    RestoreArrayFocusAfterRebuild(
        GetObjectEditor(), m_pArrayProperty, object, m_pFocusedElementProperty, m_SelectedElement);
}

// --- the add row -----------------------------------------------------------------------------------

template <class P>
CAddNewElementPropertyEditor<P>::CAddNewElementPropertyEditor(P* property, CProperty* categoryProperty,
    CObjectEditor* objectEditor, void* editedObject, CTopArrayPropertyEditor<P>* countRow)
    : CPropertyEditor(property, categoryProperty, objectEditor, editedObject)
    , m_pArrayProperty(property)
    , m_pCountRow(countRow)
{
}

template <class P> CAddNewElementPropertyEditor<P>::~CAddNewElementPropertyEditor() = default;

template <class P> void CAddNewElementPropertyEditor<P>::CreateControls(bool enabled)
{
    CJWindow* pane = GetPaneWindow();
    CJString title;
    title.Format("<new %s slot>", m_pArrayProperty->GetElementProperty().GetName());
    // Lower-cases the whole title: an element property named "Item" gives "<new item slot>".
    title.MakeLower();
    m_pButton = new CJButton(pane, title, nullptr);
    m_pButton->SetEnabled(enabled);
    pane->AddChild(m_pButton, kPlaceRightOfPrevious);
}

template <class P> bool CAddNewElementPropertyEditor<P>::OnCommand(CJWindow* sender, uint32_t code)
{
    // Before CreateControls has run, a null m_pButton never equals the non-null sender, so the
    // command is refused.
    if (!sender || sender != m_pButton || code != kCommandActivated)
        return false;
    void* object = GetEditedObject();
    // The old count is also the index of the appended element: with 3 elements the new one is
    // index 3, which is what the restore call gets.
    const uint32_t count = m_pArrayProperty->GetCount(object);
    m_pArrayProperty->SetCount(object, count + 1, P::kAtEnd);
    CProperty* elementProperty = &m_pArrayProperty->GetElementProperty();
    // Showing the property that last had the focus lets the user fill in the same one in element
    // after element. Both reads must come before the rebuild, which deletes the count row.
    if (m_pCountRow) {
        m_pCountRow->AfterCountChanged();
        elementProperty = m_pCountRow->GetFocusedElementProperty();
    }
    RestoreArrayFocusAfterRebuild(GetObjectEditor(), m_pArrayProperty, object, elementProperty, int32_t(count));
    return true;
}

template <class P> void CAddNewElementPropertyEditor<P>::SetEnabled(bool enabled)
{
    if (m_pButton)
        m_pButton->SetEnabled(enabled);
}

// The button's title depends on the property's name, not on the value, so there is nothing to
// refresh.
template <class P> void CAddNewElementPropertyEditor<P>::UpdateFromValue() { }

// --- building and restoring -------------------------------------------------------------------------

void CreateArrayPropertyEditors(CPropertyArrayProperty& property, CObjectEditor* editor, void* editedObject,
    CProperty* categoryProperty, const char* label)
{
    // When the count is fixed, both the count row and the add row are left out and only the
    // element rows appear.
    const bool countEditable = property.IsCountEditable();
    CTopArrayPropertyEditor<CPropertyArrayProperty>* countRow = nullptr;
    if (countEditable) {
        countRow = new CTopArrayPropertyEditor<CPropertyArrayProperty>(&property, categoryProperty, editor, editedObject);
        CJString countLabel;
        countLabel.Format("%s Count", label ? label : "");
        editor->AddPropertyEditor(countRow, countLabel.GetCString());
    }

    CProperty& element = property.GetElementProperty();
    // Visibility 0 hides the element rows only; the count row and the add row do not depend on it.
    if (element.GetVisibility() != 0) {
        const CVirtualArray* names = property.GetElementNames();
        const uint32_t count = property.GetCount(editedObject);
        for (uint32_t i = 0; i < count; ++i) {
            CJString elementLabel;
            // Without a names array, or with a null name for this element, the label is numbered
            // from 1: index 0 of "Slot" becomes "Slot 1".
            const char* name = names ? names->GetItemName(i) : nullptr;
            if (name)
                elementLabel.Format("%s %s", element.GetName(), name);
            else
                elementLabel.Format("%s %d", element.GetName(), int(i + 1));
            element.CreateEditor(editor, property.GetElement(editedObject, i), categoryProperty,
                elementLabel.GetCString());
        }
    }

    if (countEditable) {
        // countRow is never null here, since both rows depend on the same flag.
        editor->AddPropertyEditor(new CAddNewElementPropertyEditor<CPropertyArrayProperty>(
                                      &property, categoryProperty, editor, editedObject, countRow),
            "");
    }
}

void RestoreArrayFocusAfterRebuild(
    CObjectEditor* editor, CPropertyArrayProperty* array, void* editedObject, CProperty* elementProperty, int32_t index)
{
    // The rebuild can replace the editor, so the passed pointer is not used again and the current
    // one is asked for.
    editor->Rebuild();
    CObjectEditor* rebuilt = GetCurrentObjectEditor();
    if (!rebuilt)
        return;
    // A negative index looks for the array's own row on the edited object. Any other index must
    // still lie inside the array, and looks for elementProperty's row on that element.
    CPropertyEditor* shown = nullptr;
    if (index < 0)
        shown = rebuilt->FindPropertyEditor(editedObject, array, 1);
    else if (uint32_t(index) < array->GetCount(editedObject))
        shown = rebuilt->FindPropertyEditor(array->GetElement(editedObject, uint32_t(index)), elementProperty, 0);
    // No such row (a count that is not editable, an element without a row):
    // nothing is shown.
    if (shown)
        rebuilt->ShowPropertyEditor(shown);
}

// The member templates are defined in this source file, so each property type used elsewhere must
// be instantiated here or its users will not link.
template class CTopArrayPropertyEditor<CPropertyArrayProperty>;
template class CAddNewElementPropertyEditor<CPropertyArrayProperty>;
