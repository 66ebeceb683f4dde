// CShape2DEditorFrame: the framed window in which the object editor's shape
// row edits one shape member of one object. It is the tool's holder: the
// tool's every change is copied into the member at once, so the object
// always shows (and saves) the last edit.
//
// The frame never outlives what it edits. Its row closes it when the object
// editor closes (the row goes before the object is saved); when the object
// editor is rebuilt on the same object, the rebuilt row takes the frame over,
// and a frame no row took over closes at its next update. It also closes,
// touching nothing, when the object that holds the member is destroyed (an
// inline sub-object replaced by one of another class).
#pragma once

#include <cstdint>

#include "editors/objecteditor/ClearedObjectPointer.h"
#include "graphics/shapes/Shape2DHolder.h"
#include "ui/windows/FrameWindow.h"
#include "ui/windows/WindowWeakPointer.h"

class CObject;
class CProperty;
class CPropertyShapeEditor;
class CShape2DProperty;

class CShape2DEditorFrame : public CJFrameWindow, public CShape2DHolder {
public:
    static constexpr const char* kTitle = "Object Editor Shape Editor";
    static constexpr int32_t kWidth = 600;
    static constexpr int32_t kHeight = 400;
    static constexpr int32_t kLeft = 20;
    static constexpr int32_t kTop = 20;

    // Edits the member the property describes in editedObject; owner is
    // the object whose destruction ends the member (may be null).
    CShape2DEditorFrame(
        CJWindow* themeParent, CShape2DProperty* property, void* editedObject, CObject* owner);
    ~CShape2DEditorFrame() override;

    // The tool keeps the frame's left and top and fills the client area.
    void SetRect(const CRect& rect) override;
    // Closes a frame that no rebuilt row took over.
    void Update(float seconds) override;

    // --- holder ------------------------------------------------------------------------------
    Marolvent::CShape2D* GetShape() override;
    // Copies shape into the member (the flag does not matter here). A shape
    // that is not the tool's own working copy (a paste) becomes the tool's.
    void SetShape(const Marolvent::CShape2D& shape, bool fromEditorTool) override;

    CPropertyShapeEditor* GetTool() const { return m_Tool.Get(); }
    bool IsEditing(const void* editedObject, const CProperty* property) const;
    // Between the old row's end and the rebuilt row's start.
    bool IsAwaitingRow() const { return m_bAwaitingRow; }
    void SetAwaitingRow(bool awaiting) { m_bAwaitingRow = awaiting; }

private:
    // Whether the member may be touched now.
    bool IsMemberThere() const;
    static void OnOwnerDestroyed(void* frame);

    CWeakWindowPointer<CPropertyShapeEditor> m_Tool;
    CShape2DProperty* m_pProperty;
    void* m_pEditedObject;
    CClearedObjectPointer m_Owner;
    bool m_bOwnerGone = false;
    bool m_bAwaitingRow = false;
};
