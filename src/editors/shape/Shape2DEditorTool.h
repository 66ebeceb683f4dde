// CShape2DEditorTool: the shape editor as a window. The editing core
// (CShape2DEditor) does the work; the tool turns the toolkit's presses,
// moves, keys, wheel clicks and clipboard commands into its calls, draws
// it, chooses the pointer's look and offers the context menu. A derived
// tool says where its window's points lie in the shape (ScreenToShape).
//
// Shift is either Shift key held, Ctrl either Ctrl key. Ctrl+R opens the
// context menu at the pointer, also while an outline is being clicked out.
// The clipboard carries the whole shape as a CShape2DContainer; a paste
// hands the pasted shape to the holder, which is expected to give it back
// to the tool (SetEditedShape) before the next edit.
#pragma once

#include <cstdint>

#include "editors/shape/EditorTool.h"
#include "editors/shape/Shape2DEditor.h"
#include "ui/windows/WindowWeakPointer.h"

class CSequence;

class CShape2DEditorTool : public CEditorTool, public CShape2DEditor {
public:
    static constexpr const char* kToolName = "Shape2DEditorTool";
    // The pointer's looks: sequences of the library, and the toolkit's
    // standard cursors by index.
    static constexpr const char* kAddPointCursor = "Add Point";
    static constexpr const char* kNewPolygonCursor = "New Polygon";
    static constexpr const char* kDeleteCursor = "Delete";
    static constexpr uint32_t kArrowCursorIndex = 0;
    static constexpr uint32_t kPickCursorIndex = 6;
    // The context menu's scale and turn steps.
    static constexpr float kMenuScaleUp = 1.4142135f;
    static constexpr float kMenuScaleDown = 0.70710677f;
    static constexpr float kMenuTurn = 0.5f;

    CShape2DEditorTool();
    ~CShape2DEditorTool() override;

    // --- window -------------------------------------------------------------------------------
    // Only recomputes the units per pixel; the tool's children are not updated.
    void Update(float seconds) override;
    // The shape, mapped as ScreenToShape says.
    void Draw(CFrameInterface* frame) override;
    bool OnMouseDown(uint32_t button, const CPoint& point) override;
    bool OnMouseMove(const CPoint& point, const CPoint& delta, CSequence** cursor) override;
    bool OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor) override;
    void OnMouseCaptureReleased(const CPoint& point, uint32_t buttons) override;
    void OnMouseCaptureCancelled(uint32_t buttons) override;
    bool OnMouseWheel(int32_t delta, const CPoint& point) override;
    bool OnKeyDown(uint32_t key) override;
    bool ClipboardCut(uint32_t type) override;
    bool ClipboardCopy(uint32_t type) override;
    bool ClipboardPaste(uint32_t type) override;
    bool ClipboardDelete(uint32_t type) override;
    CSequence* GetCursor(const CPoint& point) override;

    // --- the tool's own ---------------------------------------------------------------------
    // Where a screen point lies in the shape.
    virtual void ScreenToShape(CFPoint& out, const CPoint& screenPoint) = 0;
    // A hook of the shape tools; nothing gives it a job yet.
    virtual void OnShapeToolHook();

    // Opens the context menu at a screen point (closing an open one).
    void OpenContextMenu(const CPoint& screenPoint);
    // The open context menu, or null.
    CJWindow* GetContextMenu() const { return m_ContextMenu.Get(); }
    // The look ChooseCursor names, as the toolkit shows it.
    static CSequence* CursorOf(Cursor cursor);

protected:
    // The units per pixel from ScreenToShape, as every input and draw
    // needs them.
    void UpdateUnitsPerPixel();
    static Modifiers ReadModifiers();

private:
    CFPoint ToShape(const CPoint& screenPoint);
    // The pointer's screen position, in the shape.
    CFPoint PointerInShape();

    CJWindowWeakPointer m_ContextMenu;
};
