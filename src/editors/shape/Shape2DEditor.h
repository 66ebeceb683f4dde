// CShape2DEditor: the editing core of the shape editor, apart from any
// window. It keeps a working copy of the holder's shape and edits it point
// by point: clicking out a new outline, selecting and dragging points,
// dropping a point on another (to merge them, or to close an open path by
// its two ends), inserting points on segments, raising and lowering a
// segment's curve order, and whole-shape transforms. After every change it
// hands the shape to the holder.
//
// Positions are in shape units; tolerances are given in pixels and scaled by
// the units per pixel, which the window sets before every input and draw.
// Without a holder nothing is edited: presses, searches and keys find and
// take nothing.
//
// Verbs (Marolvent::CShape2D): 0 move, 1 line, 3 quadratic, 2 cubic. A
// closed outline repeats its first point as its last one; the two count as
// twins (they move together, and a search that skips one skips both).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/math/Point.h"
#include "graphics/shapes/Shape2D.h"

class CFrameInterface;
class CShape2DHolder;

class CShape2DEditor {
public:
    // The undo step that moves, merges and closes are recorded under.
    static constexpr const char* kMoveCheckpointName = "ShapeMovePointCheckpoint";
    // Pixel tolerances.
    static constexpr float kPressTolerance = 8.0f;
    static constexpr float kInsertTolerance = 8.0f;
    static constexpr float kDropTolerance = 4.0f;
    static constexpr float kContextTolerance = 10.0f;
    static constexpr float kAddPointCursorTolerance = 5.0f;
    static constexpr float kDeleteByPositionTolerance = 0.1f;

    struct Modifiers {
        bool m_bShift = false;
        bool m_bCtrl = false;
    };

    // What the pointer should look like (ChooseCursor).
    enum class Cursor { Arrow, Pick, AddPoint, NewPolygon, Delete };

    CShape2DEditor();
    virtual ~CShape2DEditor();
    CShape2DEditor(const CShape2DEditor&) = delete;
    CShape2DEditor& operator=(const CShape2DEditor&) = delete;

    // --- what is edited -------------------------------------------------------------------
    // The holder (null: none) becomes the edited one and the working shape a
    // copy of its shape (empty without one); creating, dragging and the
    // selection end.
    void SetEditedShape(CShape2DHolder* holder);
    CShape2DHolder* GetHolder() const { return m_pHolder; }
    const Marolvent::CShape2D& GetShape() const { return m_Shape; }
    void SetUnitsPerPixel(float units) { m_UnitsPerPixel = units; }
    float GetUnitsPerPixel() const { return m_UnitsPerPixel; }
    // The vertical scale applied around rotations.
    void SetAspect(float aspect) { m_Aspect = aspect; }
    float GetAspect() const { return m_Aspect; }

    // --- searches (tolerances in pixels) -----------------------------------------------------
    // The point with the smallest distance strictly below the tolerance, the
    // first of equal ones; excluded (and its twin) is skipped. -1 for none.
    int32_t FindPoint(const CFPoint& at, float tolerance, int32_t excluded = -1) const;
    // The shape's nearest segment within the tolerance, and where on it.
    int32_t FindSegment(const CFPoint& at, float tolerance, float* t = nullptr) const;

    // --- the pointer -------------------------------------------------------------------------
    // A left press; true when taken (a drag may have started).
    bool PressLeft(const CFPoint& at, Modifiers modifiers);
    // A right press. True when it ended a creation (the outline is closed
    // unless Shift is held); false asks for the context menu.
    bool PressRight(const CFPoint& at, Modifiers modifiers);
    // A move without a drag: the rubber line follows.
    void TrackPointer(const CFPoint& at);
    // A move while dragging: the selection follows, and the drop test runs.
    void DragTo(const CFPoint& at);
    // The left button's release: a pending drop merges or closes.
    void ReleaseLeft();
    // Ends a drag where it is (Escape, a lost capture).
    void EndDrag();
    // Where the pointer is now as the key handlers see it.
    void SetPointer(const CFPoint& at) { m_Pointer = at; }
    const CFPoint& GetPointer() const { return m_Pointer; }

    // --- keys and the wheel --------------------------------------------------------------------
    // The toolkit's key codes and typed characters; true when taken. Every
    // key is refused while creating.
    bool KeyDown(uint32_t key, Modifiers modifiers);
    // Rotates, or with Ctrl scales; true when taken.
    bool Wheel(int32_t clicks, Modifiers modifiers);
    Cursor ChooseCursor(const CFPoint& at, Modifiers modifiers) const;

    // --- operations (the keys and the context menu) ----------------------------------------
    // Moves the selection (every point when none is selected) as a drag
    // does, in one undo step with the moves before it.
    void MoveSelection(const CFPoint& delta);
    void ScaleBy(float factor);
    void RotateBy(float radians);
    void FlipHorizontally();
    void FlipVertically();
    void SmartAlign();
    void SelectAll();
    void SelectNone();
    // The point after (before) the first selected one, wrapping.
    void SelectNextPoint(bool backwards);
    bool CanDeletePoint(uint32_t point) const;
    void DeletePoint(uint32_t point);
    // Each selected point's position loses the point found there.
    void DeleteSelectedPoints();
    bool CanIncreaseCurveOrder(uint32_t segment) const;
    bool CanDecreaseCurveOrder(uint32_t segment) const;
    // A line made a quadratic bends its new control point to bendToward when given.
    void IncreaseCurveOrder(uint32_t segment, const CFPoint* bendToward = nullptr);
    void DecreaseCurveOrder(uint32_t segment);
    // A closed outline of more than two verbs can be broken.
    bool CanBreakShape() const;
    // The segment Break Shape acts on for a press at: the nearest one, or
    // the one after it when the press lies beyond its middle.
    int32_t FindBreakSegment(const CFPoint& at) const;
    // Opens the outline at the segment's start into one path around it.
    void BreakShape(uint32_t segment);
    // Empties the working shape and hands it over.
    void ClearShape();

    // --- the context menu ----------------------------------------------------------------------
    // The point under the pointer becomes the context point; the segment
    // the menu's entries act on is highlighted.
    void BeginContext(const CFPoint& at);
    void EndContext();
    int32_t GetContextPoint() const { return m_ContextPoint; }
    int32_t GetHighlightedSegment() const { return m_HighlightedSegment; }

    // --- drawing ---------------------------------------------------------------------------------
    // A shape point p lands on pixel (p + offset) x scale, truncated.
    void DrawShape(CFrameInterface* target, const CFPoint& offset, float scale) const;

    // --- state ------------------------------------------------------------------------------------
    bool IsCreating() const { return m_bCreating; }
    bool IsDragging() const { return m_bDragging; }
    bool IsDropPending() const { return m_bDropPending; }
    bool DropCloses() const { return m_bDropCloses; }
    const std::vector<uint32_t>& GetSelection() const { return m_Selection; }
    bool IsSelected(uint32_t point) const;

protected:
    // The holder receives the working shape; flag is false only for the
    // continuing moves of one gesture and the first clicks of a creation.
    void HandToHolder(bool flag);

private:
    void SetSelection(std::vector<uint32_t> selection);
    void StartDrag();
    void UpdateDropTest(const CFPoint& at);
    void AddCreatedPoint(const CFPoint& at);
    // The centre of the bounding box of every point.
    CFPoint GetCentre() const;
    // Every point put where move(point, centre) says, rounded to whole
    // units; the shape then goes to the holder. Nothing without a holder or
    // points.
    void MovePointsAroundCentre(const std::function<CFPoint(const CFPoint&, const CFPoint&)>& move);
    bool KeyMovesSelection(uint32_t key, Modifiers modifiers);
    bool KeyTransforms(uint32_t character, Modifiers modifiers);
    bool ChangeCurveOrderUnderPointer(bool increase);
    void DrawSegments(CFrameInterface* target, const CFPoint& offset, float scale) const;
    void DrawPoints(CFrameInterface* target, const CFPoint& offset, float scale) const;

    Marolvent::CShape2D m_Shape { 1, 10 };
    CShape2DHolder* m_pHolder = nullptr;
    float m_Aspect = 1.0f;
    float m_UnitsPerPixel = 1.0f;
    bool m_bDropPending = false;
    bool m_bDropCloses = false;
    bool m_bCreating = false;
    CFPoint m_Pointer;
    bool m_bDragging = false;
    // Whether the shape was an open path when the drag began.
    bool m_bOpenAtDragStart = false;
    CFPoint m_Anchor;
    CFPoint m_Rubber;
    bool m_bGestureStarted = false;
    std::vector<uint32_t> m_Selection;
    int32_t m_HighlightedSegment = -1;
    int32_t m_ContextPoint = -1;
};
