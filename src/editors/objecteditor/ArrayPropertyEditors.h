// The rows of an array property: a count row with "Delete Slot" and "Ins
// Slot Before", one row per element made by the element property's own
// editor, and an add row whose button appends an element:
//
//   Way Points Count:  2  [Delete Slot] [Ins Slot Before]
//        Way Point 1:  X: [ 10] Y: [ 20]
//        Way Point 2:  X: [ 30] Y: [ 40]
//                      [<new way point slot>]
//
// The count and add rows exist only when the array's count is editable.
// Delete and insert act on the element whose row holds the focus, which the
// count row follows through the object editor's focus notice. A change of
// the count changes the set of rows: the whole object editor is rebuilt,
// and the focus goes back to the element (or to the add row when the array
// became empty) in the new editor.
#pragma once

#include <cstdint>

#include "editors/objecteditor/PropertyEditor.h"
#include "objects/properties/PropertyArrayProperty.h"

class CJButton;
class CJStatic;

template <class P> class CTopArrayPropertyEditor : public CPropertyEditor {
public:
    static constexpr const char* kDeleteTitle = "&Del&ete Slot";
    static constexpr const char* kInsertTitle = "&Ins& Slot Before";

    CTopArrayPropertyEditor(P* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject);
    ~CTopArrayPropertyEditor() override;

    void CreateControls(bool enabled) override;
    // The focus notice (sender the object editor, code 1) and the two buttons.
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    // The buttons are enabled only while an element is selected.
    void SetEnabled(bool enabled) override;
    void UpdateFromValue() override;
    // Run after every change of the count; nothing here.
    virtual void AfterCountChanged();

    P* GetArrayProperty() const { return m_pArrayProperty; }
    // The property of the element row that last held the focus.
    CProperty* GetFocusedElementProperty() const { return m_pFocusedElementProperty; }
    // -1: no element selected.
    int32_t GetSelectedElement() const { return m_SelectedElement; }
    CJStatic* GetCountText() const { return m_pCountText; }
    CJButton* GetDeleteButton() const { return m_pDeleteButton; }
    CJButton* GetInsertButton() const { return m_pInsertButton; }

private:
    void FollowFocus();
    void DeleteSelected();
    void InsertBeforeSelected();
    CJString CountText() const;

    P* m_pArrayProperty;
    CProperty* m_pFocusedElementProperty;
    CJStatic* m_pCountText = nullptr;
    CJButton* m_pDeleteButton = nullptr;
    CJButton* m_pInsertButton = nullptr;
    bool m_bEnabled = false;
    int32_t m_SelectedElement = -1;
};

template <class P> class CAddNewElementPropertyEditor : public CPropertyEditor {
public:
    CAddNewElementPropertyEditor(P* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject, CTopArrayPropertyEditor<P>* countRow);
    ~CAddNewElementPropertyEditor() override;

    // "<new %s slot>" of the element property's name, all in lower case.
    void CreateControls(bool enabled) override;
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    void SetEnabled(bool enabled) override;
    void UpdateFromValue() override;

    CJButton* GetButton() const { return m_pButton; }

private:
    P* m_pArrayProperty;
    CTopArrayPropertyEditor<P>* m_pCountRow;
    CJButton* m_pButton = nullptr;
};

// The array property's rows, in order: count row, element rows, add row.
void CreateArrayPropertyEditors(CPropertyArrayProperty& property, CObjectEditor* editor, void* editedObject,
    CProperty* categoryProperty, const char* label);

// Rebuilds the current object editor, then shows the first row of the
// element at index (the add row for -1). Takes everything by value: the
// row that asks is deleted by the rebuild.
void RestoreArrayFocusAfterRebuild(
    CObjectEditor* editor, CPropertyArrayProperty* array, void* editedObject, CProperty* elementProperty, int32_t index);

extern template class CTopArrayPropertyEditor<CPropertyArrayProperty>;
extern template class CAddNewElementPropertyEditor<CPropertyArrayProperty>;
