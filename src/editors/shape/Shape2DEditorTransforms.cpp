// Whole-shape transforms and the structural edits: scaling, rotating and
// flipping around the bounding box's centre, smart align, curve orders,
// breaking a closed outline open, and deleting points. Geometric transforms
// leave whole units (rounded to the nearest, ties to even), so repeated
// edits do not scatter points between pixels.
#include "editors/shape/Shape2DEditor.h"

#include <cmath>
#include <cstdint>
#include <vector>

using Marolvent::CShape2D;
using Marolvent::CShape2DSegment;
using Marolvent::CShape2DSegmentWalker;

namespace {

// How far apart, on one axis and in the shape's units, two points may lie and still count as near
// one another; a distance of exactly 16 counts.
constexpr float kAlignReach = 16.0f;
// Where a broken outline's new ends go, from the point it was broken at.
constexpr CFPoint kBreakStartOffset { 4.0f, -2.0f };

float ToWholeUnit(float value)
{
    return std::nearbyint(value);
}

} // namespace

// The middle of the bounding box, not the mean of the points, so many points crowded on one side
// do not pull it over.
CFPoint CShape2DEditor::GetCentre() const
{
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    m_Shape.GetBoundsF(left, top, right, bottom);
    return { (left + right) * 0.5f, (top + bottom) * 0.5f };
}

// The centre is taken once, before the first point moves: taken again inside the loop it would
// drift, and later points would move around another centre than earlier ones. Without a holder or
// points nothing changes and the holder is not called.
void CShape2DEditor::MovePointsAroundCentre(const std::function<CFPoint(const CFPoint&, const CFPoint&)>& move)
{
    const uint32_t count = m_Shape.GetPointCount();
    if (!m_pHolder || count == 0)
        return;
    const CFPoint c = GetCentre();
    for (uint32_t i = 0; i < count; ++i) {
        const CFPoint moved = move(m_Shape.GetPoint(i), c);
        m_Shape.SetPoint(i, { ToWholeUnit(moved.x), ToWholeUnit(moved.y) });
    }
    HandToHolder(true);
}

// With the centre at x 10, a point at 14 scaled by 1.5 goes to 10 + 4 * 1.5 = 16. Rounding makes
// small steps lossy: around a whole centre, an offset of 2 scaled down by 0.7071 becomes 1, and
// scaling up by 1.4142 leaves it at 1.
void CShape2DEditor::ScaleBy(float factor)
{
    MovePointsAroundCentre([factor](const CFPoint& p, const CFPoint& c) {
        return CFPoint { c.x + (p.x - c.x) * factor, c.y + (p.y - c.y) * factor };
    });
}

// A positive angle carries a point right of the centre toward smaller y. The division needs an
// aspect other than zero. With aspect 2, a quarter turn takes the offset (10, 0) to (0, -20).
void CShape2DEditor::RotateBy(float radians)
{
    const uint32_t count = m_Shape.GetPointCount();
    if (!m_pHolder || count == 0)
        return;
    const CFPoint c = GetCentre();
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    for (uint32_t i = 0; i < count; ++i) {
        const CFPoint& p = m_Shape.GetPoint(i);
        // Turned as if the aspect were 1, then stretched back.
        const float dx = p.x - c.x;
        const float dy = (p.y - c.y) / m_Aspect;
        const float x = cosine * dx + sine * dy;
        const float y = (-sine * dx + cosine * dy) * m_Aspect;
        // Left unrounded, so that the box measured next is exact and each point is rounded just
        // once, after the shift.
        m_Shape.SetPoint(i, { c.x + x, c.y + y });
    }
    // The turned bounding box is centred where the old one was.
    const CFPoint turned = GetCentre();
    // A turn can move the box's centre: the triangle (0,0), (10,0), (0,10), turned by an eighth of
    // a circle at aspect 1, spans x from about -2.07 to 5, so its centre 1.46 must move 3.54 to
    // get back to 5.
    const CFPoint shift { c.x - turned.x, c.y - turned.y };
    for (uint32_t i = 0; i < count; ++i) {
        const CFPoint& p = m_Shape.GetPoint(i);
        m_Shape.SetPoint(i, { ToWholeUnit(p.x + shift.x), ToWholeUnit(p.y + shift.y) });
    }
    HandToHolder(true);
}

// Mirroring as 2c - p keeps the box in place: with edges at 10 and 30 the centre is 20, and 10 and
// 30 change places.
void CShape2DEditor::FlipHorizontally()
{
    MovePointsAroundCentre([](const CFPoint& p, const CFPoint& c) { return CFPoint { 2.0f * c.x - p.x, p.y }; });
}

void CShape2DEditor::FlipVertically()
{
    MovePointsAroundCentre([](const CFPoint& p, const CFPoint& c) { return CFPoint { p.x, 2.0f * c.y - p.y }; });
}

// Points move while the anchors are worked through, so groups can chain. For x values 0, 10 and
// 20, the first anchor joins 0 and 10 at 5; the second, now at 5, reaches 20 as well and puts all
// three at 10. With fewer than two points selected the whole shape is aligned, and stays selected.
void CShape2DEditor::SmartAlign()
{
    const uint32_t count = m_Shape.GetPointCount();
    if (!m_pHolder || count == 0)
        return;
    if (m_Selection.size() < 2)
        SelectAll();
    std::vector<uint32_t> points;
    for (uint32_t point : m_Selection)
        if (point < count)
            points.push_back(point);
    // Each axis on its own: points near one another on it share their mean.
    for (float CFPoint::*axis : { &CFPoint::x, &CFPoint::y }) {
        for (uint32_t anchor : points) {
            // A copy, because the anchor itself moves in the second loop, which must pick the same
            // points as the first.
            const float reference = m_Shape.GetPoint(anchor).*axis;
            float sum = 0.0f;
            uint32_t members = 0;
            for (uint32_t point : points) {
                const float value = m_Shape.GetPoint(point).*axis;
                if (std::fabs(value - reference) <= kAlignReach) {
                    sum += value;
                    ++members;
                }
            }
            // The anchor counts itself, so this happens only when its coordinate is not a finite
            // number; it avoids dividing by zero.
            if (members == 0)
                continue;
            const float mean = ToWholeUnit(sum / float(members));
            for (uint32_t point : points) {
                CFPoint p = m_Shape.GetPoint(point);
                if (std::fabs(p.*axis - reference) <= kAlignReach) {
                    p.*axis = mean;
                    m_Shape.SetPoint(point, p);
                }
            }
        }
    }
    HandToHolder(true);
}

// --- curve orders ----------------------------------------------------------------------------------

bool CShape2DEditor::CanIncreaseCurveOrder(uint32_t segment) const
{
    if (!m_pHolder || segment >= m_Shape.GetVerbCount())
        return false;
    const uint32_t kind = m_Shape.GetVerb(segment);
    // A cubic is the highest order here, and a kMoveTo has no order to raise.
    return kind == CShape2D::kLineTo || kind == CShape2D::kQuadraticTo;
}

bool CShape2DEditor::CanDecreaseCurveOrder(uint32_t segment) const
{
    if (!m_pHolder || segment >= m_Shape.GetVerbCount())
        return false;
    const uint32_t kind = m_Shape.GetVerb(segment);
    return kind == CShape2D::kQuadraticTo || kind == CShape2D::kCubicTo;
}

// Raises by one step: line to quadratic, quadratic to cubic. bendToward may be null and matters
// only for a line.
void CShape2DEditor::IncreaseCurveOrder(uint32_t segment, const CFPoint* bendToward)
{
    if (!CanIncreaseCurveOrder(segment))
        return;
    // Read before the change, after which the verb is no longer kLineTo.
    const bool fromLine = m_Shape.GetVerb(segment) == CShape2D::kLineTo;
    // The points after the segment shift: old indexes would name others.
    SetSelection({});
    m_Shape.ChangeSegmentType(segment, fromLine ? CShape2D::kQuadraticTo : CShape2D::kCubicTo);
    CShape2DSegment bent;
    if (fromLine && bendToward && m_Shape.GetSegment(segment, bent))
        m_Shape.SetPoint(bent.firstPoint, *bendToward);
    HandToHolder(true);
}

// Lowers by one step, so a cubic needs two calls to become a line.
void CShape2DEditor::DecreaseCurveOrder(uint32_t segment)
{
    if (!CanDecreaseCurveOrder(segment))
        return;
    const uint32_t kind = m_Shape.GetVerb(segment);
    SetSelection({});
    m_Shape.ChangeSegmentType(
        segment, kind == CShape2D::kCubicTo ? CShape2D::kQuadraticTo : CShape2D::kLineTo);
    HandToHolder(true);
}

// True means that a segment lay under the pointer, not that it changed: raising a cubic returns
// true and leaves the shape as it was.
bool CShape2DEditor::ChangeCurveOrderUnderPointer(bool increase)
{
    const int32_t found = FindSegment(m_Pointer, kContextTolerance);
    if (found < 0)
        return false;
    // A new quadratic bends toward the pointer.
    if (increase)
        IncreaseCurveOrder(uint32_t(found), &m_Pointer);
    else
        DecreaseCurveOrder(uint32_t(found));
    return true;
}

// --- breaking ---------------------------------------------------------------------------------------

bool CShape2DEditor::CanBreakShape() const
{
    return m_pHolder && m_Shape.GetVerbCount() > 2 && m_Shape.EndsAtStart();
}

int32_t CShape2DEditor::FindBreakSegment(const CFPoint& at) const
{
    float t = 0.0f;
    const int32_t nearest = m_Shape.FindNearestSegment(at, &t);
    if (nearest < 0)
        return -1;
    if (t <= 0.5f)
        return nearest;
    // Past the middle of the last segment comes the first one again.
    return uint32_t(nearest) + 1 < m_Shape.GetVerbCount() ? nearest + 1 : 1;
}

void CShape2DEditor::BreakShape(uint32_t segment)
{
    const uint32_t verbs = m_Shape.GetVerbCount();
    if (!CanBreakShape() || segment == 0 || segment >= verbs)
        return;
    // Indexed by verb, so the rebuilding loop can start anywhere; present marks the verbs for
    // which the walk gave a segment.
    std::vector<CShape2DSegment> byVerb(verbs);
    std::vector<bool> present(verbs, false);
    CShape2DSegmentWalker walk(m_Shape);
    for (CShape2DSegment s; walk.Next(s);) {
        byVerb[walk.GetVerbIndex()] = s;
        present[walk.GetVerbIndex()] = true;
    }
    if (!present[segment])
        return;
    CShape2D open(m_Shape.GetFillRule(), m_Shape.GetPointCount() + 1);
    const CFPoint& start = byVerb[segment].start;
    // The two new ends part in opposite directions: broken at (10, 10), the outline starts at (14,
    // 8) and ends at (6, 12).
    open.MoveTo(start.x + kBreakStartOffset.x, start.y + kBreakStartOffset.y);
    // Once round the outline from the segment, ending where it began.
    const uint32_t around = verbs - 1;
    for (uint32_t k = 0; k < around; ++k) {
        // Runs through verbs 1 to around and wraps past the last: with five verbs and segment 3
        // the order is 3, 4, 1, 2.
        const uint32_t v = 1 + (segment - 1 + k) % around;
        if (!present[v])
            continue;
        const CShape2DSegment& s = byVerb[v];
        CFPoint end = s.end;
        if (k + 1 == around) {
            end.x -= kBreakStartOffset.x;
            end.y -= kBreakStartOffset.y;
        }
        switch (s.kind) {
        case CShape2D::kMoveTo:
            open.MoveToPoint(end);
            break;
        case CShape2D::kQuadraticTo:
            open.QuadraticToPoints(s.control1, end);
            break;
        case CShape2D::kCubicTo:
            open.CubicToPoints(s.control1, s.control2, end);
            break;
        default:
            open.LineToPoint(end);
            break;
        }
    }
    // The outline now begins at another point, so the old indexes would name different points.
    SetSelection({});
    m_Shape = open;
    HandToHolder(true);
}

// --- deleting ----------------------------------------------------------------------------------------

bool CShape2DEditor::CanDeletePoint(uint32_t point) const
{
    return m_pHolder && point < m_Shape.GetPointCount();
}

// The rest of the selection survives, renumbered: deleting point 3 from the selection 1, 3, 5
// leaves 1, 4.
void CShape2DEditor::DeletePoint(uint32_t point)
{
    if (!CanDeletePoint(point))
        return;
    m_Shape.DeletePoint(point);
    std::vector<uint32_t> selection;
    for (uint32_t selected : m_Selection)
        if (selected != point)
            selection.push_back(selected > point ? selected - 1 : selected);
    SetSelection(std::move(selection));
    // Whatever the deletion made of the shape, the holder gets it.
    HandToHolder(true);
}

void CShape2DEditor::DeleteSelectedPoints()
{
    const uint32_t count = m_Shape.GetPointCount();
    if (!m_pHolder || m_Selection.empty())
        return;
    // By position: each deletion renumbers the points after it.
    std::vector<CFPoint> positions;
    // Positions are copied before the first deletion, and indexes past the end are dropped.
    for (uint32_t point : m_Selection)
        if (point < count)
            positions.push_back(m_Shape.GetPoint(point));
    for (const CFPoint& position : positions) {
        // Each position removes at most one point; one that is no longer found is passed over.
        const int32_t found = FindPoint(position, kDeleteByPositionTolerance);
        if (found >= 0)
            m_Shape.DeletePoint(uint32_t(found));
    }
    SetSelection({});
    // Handed over once, after all the deletions, so the holder gets no half-finished shape.
    HandToHolder(true);
}

void CShape2DEditor::ClearShape()
{
    if (!m_pHolder)
        return;
    m_Shape.Clear();
    SetSelection({});
    HandToHolder(true);
}
