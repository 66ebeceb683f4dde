// CShape2DPropertyEditor: the object editor's row of a shape member: a
// preview of the shape and an "Edit" button that opens the shape editor
// frame on the member, or brings the open one to the front:
//
//   Progress Path:  [ /\/\/ ] [Edit]
//
// One frame per row. The frame closes when the object editor closes, before
// the object is saved, so that the save holds the frame's last change; when
// the object editor is rebuilt instead, the rebuilt row of the same member
// takes the frame over.
#pragma once

#include <cstdint>

#include "editors/objecteditor/PropertyEditor.h"
#include "ui/windows/WindowWeakPointer.h"

class CJButton;
class CObject;
class CShape2DEditorFrame;
class CShape2DProperty;
class CShapePropertyEditorPreview;

class CShape2DPropertyEditor : public CPropertyEditor {
public:
    static constexpr const char* kEditTitle = "Edit";

    CShape2DPropertyEditor(CShape2DProperty* property, CProperty* categoryProperty,
        CObjectEditor* objectEditor, void* editedObject);
    ~CShape2DPropertyEditor() override;

    void CreateControls(bool enabled) override;
    // The Edit button's press opens the frame.
    bool OnCommand(CJWindow* sender, uint32_t code) override;
    void SetEnabled(bool enabled) override;
    // The preview draws the member as it is: nothing to copy.
    void UpdateFromValue() override;
    // Closes the frame before the object is saved.
    void OnObjectEditorClosing() override;

    void OpenShapeEditor();

    CShape2DEditorFrame* GetEditorFrame() const { return m_Frame.Get(); }
    CJButton* GetEditButton() const { return m_pEditButton; }
    CShapePropertyEditorPreview* GetPreview() const { return m_pPreview; }

private:
    // The object whose destruction ends the member: the edited structure
    // when it is a reflected object, else the object the editor shows.
    CObject* FindOwningObject() const;
    void TakeOverFrameOfRebuiltEditor();

    CShape2DProperty* m_pShapeProperty;
    CShapePropertyEditorPreview* m_pPreview = nullptr;
    CJButton* m_pEditButton = nullptr;
    CWeakWindowPointer<CShape2DEditorFrame> m_Frame;
};
