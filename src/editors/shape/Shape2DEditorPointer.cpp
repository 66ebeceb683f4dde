// The core under the mouse: clicking out an outline, pressing on points and
// segments, dragging the selection, and dropping a point on another.
#include "editors/shape/Shape2DEditor.h"

#include <cstdint>
#include <vector>

#include "editors/objecteditor/UndoCheckpoints.h"

using Marolvent::CShape2D;

namespace {

CFPoint Minus(const CFPoint& a, const CFPoint& b)
{
    return { a.x - b.x, a.y - b.y };
}

// Which points move with a moved end point: for every point, its verb and
// whether it is the last point of that verb.
struct PointRoles {
    std::vector<int32_t> m_Verb;
    std::vector<bool> m_IsEnd;

    explicit PointRoles(const CShape2D& shape)
        : m_Verb(shape.GetPointCount(), -1)
        , m_IsEnd(shape.GetPointCount(), false)
    {
        const uint32_t count = shape.GetPointCount();
        uint32_t first = 0;
        // Points are stored verb after verb, so first runs ahead by each verb's point count. A
        // move followed by one cubic gives points 0 to 3 the verbs 0, 1, 1, 1, and marks points 0
        // and 3 as ends. The checks against count keep the writes inside the vectors.
        for (uint32_t v = 0; v < shape.GetVerbCount() && first < count; ++v) {
            const uint32_t n = CShape2D::PointsOfVerb(shape.GetVerb(v));
            for (uint32_t k = 0; k < n && first + k < count; ++k) {
                m_Verb[first + k] = int32_t(v);
                m_IsEnd[first + k] = k + 1 == n;
            }
            first += n;
        }
    }
};

} // namespace

// Tries three things in turn: adding to an outline (an empty shape starts one), picking a point,
// and splitting the segment under the pointer. The last two begin a drag. Returns false when the
// press did nothing but perhaps clear the selection.
bool CShape2DEditor::PressLeft(const CFPoint& at, Modifiers modifiers)
{
    if (!m_pHolder)
        return false;
    m_bGestureStarted = false;
    if (m_bCreating || m_Shape.GetPointCount() == 0) {
        m_Anchor = at;
        m_Rubber = {};
        m_Pointer = at;
        if (!m_bCreating) {
            m_Shape.Clear();
            SetSelection({});
            m_bCreating = true;
        }
        AddCreatedPoint(at);
        return true;
    }
    const int32_t point = FindPoint(at, kPressTolerance);
    if (point >= 0) {
        const uint32_t index = uint32_t(point);
        if (!modifiers.m_bCtrl) {
            // A press on a point that is already selected keeps the whole selection, so that the
            // group can be dragged together.
            if (!IsSelected(index))
                SetSelection({ index });
        } else {
            // Ctrl toggles the point, working on a copy so that the change goes through
            // SetSelection.
            std::vector<uint32_t> selection = m_Selection;
            if (IsSelected(index))
                std::erase(selection, index);
            else
                selection.push_back(index);
            SetSelection(std::move(selection));
        }
        StartDrag();
        m_Pointer = at;
        return true;
    }
    if (modifiers.m_bCtrl)
        return false;
    SetSelection({});
    float t = 0.0f;
    const int32_t segment = FindSegment(at, kInsertTolerance, &t);
    // FindSegment has filled t with the place along the segment where the split belongs.
    if (segment < 0 || !m_Shape.SplitSegment(uint32_t(segment), t))
        return false;
    HandToHolder(true);
    // The new point lies on the segment, right under the pointer.
    int32_t nearest = -1;
    // Squared distances order the same way as real ones, so no root is needed.
    float best = 0.0f;
    for (uint32_t i = 0; i < m_Shape.GetPointCount(); ++i) {
        const CFPoint d = Minus(m_Shape.GetPoint(i), at);
        const float distance = d.x * d.x + d.y * d.y;
        if (nearest < 0 || distance < best) {
            best = distance;
            nearest = int32_t(i);
        }
    }
    SetSelection({ uint32_t(nearest) });
    StartDrag();
    // DragTo measures its first step from here; a stale position would make the point jump.
    m_Pointer = at;
    return true;
}

// The first click places the start, later ones add lines, and a click back on point 0 closes the
// outline and ends creation. Closing needs at least two points, so a second click on the start
// adds a line instead.
void CShape2DEditor::AddCreatedPoint(const CFPoint& at)
{
    const uint32_t count = m_Shape.GetPointCount();
    if (count == 0) {
        m_Shape.MoveToPoint(at);
    } else if (count > 1 && FindPoint(at, kPressTolerance) == 0) {
        m_Shape.Close();
        m_bCreating = false;
    } else {
        m_Shape.LineToPoint(at);
    }
    HandToHolder(m_Shape.GetPointCount() > 1);
}

bool CShape2DEditor::PressRight(const CFPoint& at, Modifiers modifiers)
{
    // Stored even when the press is refused.
    m_Pointer = at;
    if (!m_pHolder || !m_bCreating || m_Shape.GetPointCount() == 0)
        return false;
    m_bCreating = false;
    // Shift finishes the outline and leaves it open.
    if (!modifiers.m_bShift)
        m_Shape.Close();
    HandToHolder(true);
    return true;
}

// Resets the gesture, so the first move hands over with true and the later ones with false. It
// does not set m_Pointer, which the caller must do before the first DragTo.
void CShape2DEditor::StartDrag()
{
    m_bDragging = true;
    m_bGestureStarted = false;
    m_bDropPending = false;
    m_bDropCloses = false;
    m_bOpenAtDragStart = !m_Shape.EndsAtStart();
}

void CShape2DEditor::TrackPointer(const CFPoint& at)
{
    m_Rubber = Minus(at, m_Anchor);
    m_Pointer = at;
}

void CShape2DEditor::DragTo(const CFPoint& at)
{
    m_Rubber = Minus(at, m_Anchor);
    // Each step is measured from the previous position, not from the press: going from (10, 10) to
    // (13, 10) and on to (15, 10) moves the selection by 3 and then by 2. So m_Pointer has to be
    // updated on every call.
    const CFPoint delta = Minus(at, m_Pointer);
    m_Pointer = at;
    if (!m_bDragging)
        return;
    if (delta.x != 0.0f || delta.y != 0.0f)
        MoveSelection(delta);
    UpdateDropTest(at);
}

void CShape2DEditor::UpdateDropTest(const CFPoint& at)
{
    m_bDropPending = false;
    m_bDropCloses = false;
    // Only a single dragged point can be dropped on another.
    if (m_Selection.size() != 1)
        return;
    const uint32_t moved = m_Selection.front();
    // The dragged point lies under the pointer itself, so it is left out of the search.
    const int32_t other = FindPoint(at, kDropTolerance, int32_t(moved));
    if (other < 0)
        return;
    m_bDropPending = true;
    // Openness as it was when the drag began: the end being dropped may
    // already lie close enough to the start to count as closed.
    const uint32_t last = m_Shape.GetPointCount() - 1;
    const uint32_t target = uint32_t(other);
    // With five points on an open outline, dropping 0 on 4 or 4 on 0 closes it; dropping 1 on 4
    // deletes point 1.
    m_bDropCloses = m_bOpenAtDragStart && ((moved == 0 && target == last) || (moved == last && target == 0));
}

void CShape2DEditor::ReleaseLeft()
{
    if (!m_bDragging)
        return;
    if (m_bDropPending && m_Selection.size() == 1) {
        const uint32_t moved = m_Selection.front();
        {
            // The inner block ends the checkpoint scope once the changed shape has been handed
            // over.
            CCheckpointScope checkpoint(kMoveCheckpointName, nullptr);
            if (m_bDropCloses)
                m_Shape.SetPoint(m_Shape.GetPointCount() - 1, m_Shape.GetPoint(0));
            else
                m_Shape.DeletePoint(moved);
            HandToHolder(true);
        }
        // After a deletion the old index would name another point or none.
        SetSelection({});
    }
    EndDrag();
}

void CShape2DEditor::EndDrag()
{
    m_bDragging = false;
    m_bDropPending = false;
    m_bDropCloses = false;
}

// Moves the selected points and whatever must follow them, then hands the shape over. The sets are
// worked out in full before any point is changed, because the closed test and the verbs must be
// read from the shape as it was.
void CShape2DEditor::MoveSelection(const CFPoint& delta)
{
    const uint32_t count = m_Shape.GetPointCount();
    if (!m_pHolder || count == 0)
        return;
    CCheckpointScope checkpoint(kMoveCheckpointName, nullptr);
    // Nothing selected moves everything.
    std::vector<bool> selected(count, m_Selection.empty());
    for (uint32_t point : m_Selection)
        if (point < count)
            selected[point] = true;
    // The moved end points: the selection and, on a closed outline, the
    // twin of a selected first or last point.
    std::vector<bool> moves = selected;
    // Both ends of a closed outline share one place; moving only one would tear it open.
    if (count >= 2 && m_Shape.EndsAtStart()) {
        if (selected[0])
            moves[count - 1] = true;
        if (selected[count - 1])
            moves[0] = true;
    }
    // A cubic's control point beside a moved end keeps its place relative
    // to it, so the curve's tangent there stays.
    const PointRoles roles(m_Shape);
    // Kept apart from moves, so that a carried control point does not carry others in turn.
    std::vector<bool> controls(count, false);
    for (uint32_t i = 0; i < count; ++i) {
        if (!moves[i] || !roles.m_IsEnd[i])
            continue;
        const uint32_t verb = uint32_t(roles.m_Verb[i]);
        // The point before a cubic's end is its second control point, and the point after an end
        // is the first control point of a cubic that follows. With a move to p0 and cubics p1 p2
        // p3 and p4 p5 p6, moving p3 takes p2 and p4 along.
        if (m_Shape.GetVerb(verb) == CShape2D::kCubicTo && i >= 1)
            controls[i - 1] = true;
        if (verb + 1 < m_Shape.GetVerbCount() && m_Shape.GetVerb(verb + 1) == CShape2D::kCubicTo
            && i + 1 < count)
            controls[i + 1] = true;
    }
    // One pass over both sets, so a point that is in both still moves only once.
    for (uint32_t i = 0; i < count; ++i) {
        if (!moves[i] && !controls[i])
            continue;
        const CFPoint& p = m_Shape.GetPoint(i);
        m_Shape.SetPoint(i, { p.x + delta.x, p.y + delta.y });
    }
    HandToHolder(!m_bGestureStarted);
    m_bGestureStarted = true;
}
