// The core's state: what is edited, the selection, the searches and the
// hand-over to the holder.
#include "editors/shape/Shape2DEditor.h"

#include <algorithm>

#include "editors/objecteditor/UndoCheckpoints.h"
#include "graphics/shapes/Shape2DHolder.h"

CShape2DEditor::CShape2DEditor() = default;

CShape2DEditor::~CShape2DEditor() = default;

void CShape2DEditor::SetEditedShape(CShape2DHolder* holder)
{
    m_pHolder = holder;
    // Cleared first, so a null holder, or one without a shape, leaves an empty working shape.
    m_Shape.Clear();
    if (holder)
        if (const Marolvent::CShape2D* shape = holder->GetShape())
            m_Shape.CopyFrom(*shape);
    m_bCreating = false;
    m_bDragging = false;
    m_bDropPending = false;
    m_bDropCloses = false;
    // Indices kept from the previous shape would name other points of the new one, or lie past its
    // end.
    m_Selection.clear();
    m_HighlightedSegment = -1;
    m_ContextPoint = -1;
}

void CShape2DEditor::HandToHolder(bool flag)
{
    if (m_pHolder)
        m_pHolder->SetShape(m_Shape, flag);
}

// --- the selection ---------------------------------------------------------------------------------

bool CShape2DEditor::IsSelected(uint32_t point) const
{
    return std::find(m_Selection.begin(), m_Selection.end(), point) != m_Selection.end();
}

void CShape2DEditor::SetSelection(std::vector<uint32_t> selection)
{
    // Selecting the same points again leaves the checkpoint name alone, so further moves stay in
    // the same undo step. Order counts: {1, 2} and {2, 1} are different selections.
    if (selection == m_Selection)
        return;
    // The next move is a new undo step, not part of the last one.
    ClearCheckpointName();
    m_Selection = std::move(selection);
    m_bGestureStarted = false;
}

void CShape2DEditor::SelectAll()
{
    // Without a holder the list is empty, and selecting all then clears the selection.
    std::vector<uint32_t> all(m_pHolder ? m_Shape.GetPointCount() : 0);
    for (uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    SetSelection(std::move(all));
}

void CShape2DEditor::SelectNone()
{
    SetSelection({});
}

void CShape2DEditor::SelectNextPoint(bool backwards)
{
    const uint32_t count = m_Shape.GetPointCount();
    if (!m_pHolder || count == 0)
        return;
    // A closed outline's last point is its first one again; an open path's
    // last point is a point of its own and must be reachable.
    const uint32_t last = (count >= 3 && m_Shape.EndsAtStart()) ? count - 2 : count - 1;
    // With nothing selected, either direction starts at point 0. In a closed outline of 5 points
    // last is 3: forwards 3 wraps to 0, backwards 0 wraps to 3, and a selected point 4, the twin
    // of 0, goes to 0 or 3 likewise.
    uint32_t next = 0;
    if (!m_Selection.empty()) {
        const uint32_t current = m_Selection.front();
        if (backwards)
            next = (current == 0 || current > last) ? last : current - 1;
        else
            next = current >= last ? 0 : current + 1;
    }
    SetSelection({ next });
}

// --- searches --------------------------------------------------------------------------------------

int32_t CShape2DEditor::FindPoint(const CFPoint& at, float tolerance, int32_t excluded) const
{
    if (!m_pHolder)
        return -1;
    const uint32_t count = m_Shape.GetPointCount();
    // Only the two ends of a closed outline have a twin. With 5 points, excluding 0 also skips 4,
    // which lies on the same spot and would otherwise be found as a neighbour at once.
    int32_t twin = -1;
    if (excluded >= 0 && count >= 2 && m_Shape.EndsAtStart()) {
        if (excluded == 0)
            twin = int32_t(count - 1);
        else if (uint32_t(excluded) == count - 1)
            twin = 0;
    }
    const float reach = tolerance * m_UnitsPerPixel;
    // Squared distances are compared, which spares the square root. A tolerance of 8 at 0.5 units
    // per pixel gives a reach of 4 and a limit of 16, so a point exactly 4 units away is not
    // found.
    float best = reach * reach;
    int32_t found = -1;
    for (uint32_t i = 0; i < count; ++i) {
        if (int32_t(i) == excluded || int32_t(i) == twin)
            continue;
        const CFPoint& p = m_Shape.GetPoint(i);
        const float dx = p.x - at.x;
        const float dy = p.y - at.y;
        const float distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            found = int32_t(i);
        }
    }
    return found;
}

int32_t CShape2DEditor::FindSegment(const CFPoint& at, float tolerance, float* t) const
{
    if (!m_pHolder)
        return -1;
    // Passed as a plain distance, not squared as in FindPoint.
    float best = tolerance * m_UnitsPerPixel;
    return m_Shape.FindNearestSegment(at, t, &best);
}

// --- the context menu ------------------------------------------------------------------------------

void CShape2DEditor::BeginContext(const CFPoint& at)
{
    m_ContextPoint = FindPoint(at, kContextTolerance);
    // Reset before the choice, so no highlight from an earlier menu remains when there is neither
    // a point nor a breakable outline here. A point within reach wins over any segment.
    m_HighlightedSegment = -1;
    if (m_ContextPoint >= 0)
        m_HighlightedSegment = m_Shape.FindVerbOfPoint(uint32_t(m_ContextPoint));
    else if (CanBreakShape())
        m_HighlightedSegment = FindBreakSegment(at);
}

void CShape2DEditor::EndContext()
{
    m_ContextPoint = -1;
    m_HighlightedSegment = -1;
}
