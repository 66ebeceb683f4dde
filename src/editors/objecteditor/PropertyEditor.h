// CPropertyEditor: the base of the object editor's row editors. One editor
// edits one property of one structure and owns the controls of one row of
// a category pane (the pane owns the windows; the editor only points at
// them). The object editor builds it through the property's CreateEditor,
// asks it for its controls once, hands it every command of its children
// and deletes it when the window closes or is rebuilt.
//
// A concrete editor applies an edit this way: it ignores senders that are
// not its own controls (answering false, so the next editor is asked),
// opens a checkpoint named by its kind and the property's name, writes the
// value (through the property's setter when it has one), calls
// NotifyValueChanged, and, when the set of rows must change, calls
// RebuildObjectEditor as its very last action: that deletes the editor.
#pragma once

#include <cstdint>

#include "foundation/memory/PooledClassBase.h"

class CJString;
class CJWindow;
class CObjectEditor;
class CProperty;

class CPropertyEditor : public CPooledClassBase {
public:
    // editedObject is the address the property's field offset applies to:
    // the shown object for a top-level row, an element or sub-object else.
    CPropertyEditor(CProperty* property, CProperty* categoryProperty, CObjectEditor* objectEditor,
        void* editedObject);
    // The controls belong to the pane and die with it.
    virtual ~CPropertyEditor();
    CPropertyEditor(const CPropertyEditor&) = delete;
    CPropertyEditor& operator=(const CPropertyEditor&) = delete;

    // The label's height in pixels; 0 keeps the label's own.
    virtual int32_t GetLabelHeight();
    // Builds the row's controls in the pane, after the label, showing the
    // current value.
    virtual void CreateControls(bool enabled) = 0;
    // Every command of the object editor's children, and the focus-change
    // notice (sender the object editor, code 1). True when taken.
    virtual bool OnCommand(CJWindow* sender, uint32_t code) = 0;
    // The text clipboard: with queryOnly nothing changes, only the answer
    // is given. None takes a checkpoint or sends a change notice.
    virtual bool ClipboardCut(bool queryOnly);
    virtual bool ClipboardCopy(bool queryOnly);
    virtual bool ClipboardPaste(bool queryOnly);
    virtual bool ClipboardDelete(bool queryOnly);
    // Whether the text clipboard operations apply; false in the base.
    virtual bool HandlesClipboard();
    virtual void SetEnabled(bool enabled) = 0;
    // Shows the property's current value in the controls.
    virtual void UpdateFromValue() = 0;
    // The object editor closes for good (not a rebuild) and is about to
    // save: a row that opened a window of its own on the value closes it
    // now, so that no edit comes after the save. Nothing in the base.
    virtual void OnObjectEditorClosing();

    // The pane of the row's category; found on the first call and kept, as
    // a row's category and the editor's panes last as long as the row.
    CJWindow* GetPaneWindow();
    // The object editor files the row under its category's pane.
    void KeepPaneWindow(CJWindow* pane) { m_pPaneWindow = pane; }
    // CObject::OnPropertyEdited on the object the editor shows (not on an
    // element or sub-object), naming the category property.
    void NotifyValueChanged();
    // Rebuilds the whole object editor, which deletes this editor: the
    // caller returns at once without touching itself.
    void RebuildObjectEditor();

    CJWindow* GetLabel() const { return m_pLabel; }
    void SetLabel(CJWindow* label) { m_pLabel = label; }
    CObjectEditor* GetObjectEditor() const { return m_pObjectEditor; }
    void* GetEditedObject() const { return m_pEditedObject; }
    CProperty* GetProperty() const { return m_pProperty; }
    CProperty* GetCategoryProperty() const { return m_pCategoryProperty; }

protected:
    // The property's value text on the edited object.
    CJString& GetValueText(CJString& out) const;

private:
    CJWindow* m_pLabel = nullptr;
    CJWindow* m_pPaneWindow = nullptr;
    CObjectEditor* m_pObjectEditor;
    void* m_pEditedObject;
    CProperty* m_pProperty;
    CProperty* m_pCategoryProperty;
};
