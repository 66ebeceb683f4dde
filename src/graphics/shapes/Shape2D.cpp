/*
 * Builds, edits, measures and flattens vector paths held as one array of verbs and one of points.
 * Nothing stores which points belong to a verb: it is found by adding up the point counts of the
 * verbs before it, so an edit that changes one array must change the other to match. The editing
 * methods first resolve an index through FindVerbOfPoint or GetSegment and then alter both arrays
 * in place. Length and nearest-place queries run over a segment walker and the static segment
 * formulas, while AppendToPath makes its own pass and hands curves to AGG.
 */
#include "graphics/shapes/Shape2D.h"

#include <agg_curves.h>
#include <algorithm>
#include <cmath>

#include "foundation/math/FastMath.h"

namespace Marolvent {

namespace {

CFPoint Make(float x, float y)
{
    CFPoint p;
    p.x = x;
    p.y = y;
    return p;
}

CFPoint Add(const CFPoint& a, const CFPoint& b) { return Make(a.x + b.x, a.y + b.y); }
CFPoint Sub(const CFPoint& a, const CFPoint& b) { return Make(a.x - b.x, a.y - b.y); }
CFPoint Scale(const CFPoint& a, float s) { return Make(a.x * s, a.y * s); }

float Distance(const CFPoint& a, const CFPoint& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Distance from p to the line s-e, and the parameter of the nearest place.
float DistanceToLine(const CFPoint& p, const CFPoint& s, const CFPoint& e, float& t)
{
    const CFPoint d = Sub(e, s);
    const float lengthSquared = d.x * d.x + d.y * d.y;
    const float length = std::sqrt(lengthSquared);
    // Both ends coincide, so there is no direction to project on and the division by lengthSquared
    // below would fail; the whole segment is the point s.
    if (length == 0.0f) {
        t = 0.0f;
        return Distance(p, s);
    }
    const CFPoint ps = Sub(p, s);
    // The projection of p as a fraction of the segment. For s (0, 0), e (10, 0) and p (4, 3) it is
    // 40 / 100 = 0.4, and the cross product below gives 30 / 10 = 3 as the distance. Fractions
    // outside 0 to 1 are clamped to the nearer end, so the result is measured to the segment and
    // not to the endless line.
    const float along = (ps.x * d.x + ps.y * d.y) / lengthSquared;
    if (along < 0.0f) {
        t = 0.0f;
        return Distance(p, s);
    }
    if (along > 1.0f) {
        t = 1.0f;
        return Distance(p, e);
    }
    t = along;
    return std::fabs(ps.x * d.y - ps.y * d.x) / length;
}

// How far a segment's box may lie from the point and still hold the nearest
// place: the best distance so far, and a margin so that rounding in the
// distances never lets the box test decide otherwise than the full test.
float BoxReach(float best)
{
    // A best distance of 10 gives a reach of 10.011; the constant 1 inside keeps a margin even
    // when best is 0.
    return best + 1.0e-3f * (1.0f + best);
}

// Whether every place of the segment (a curve lies inside the box of its
// points) is farther from p than reach along x or along y: such a segment
// cannot be the nearest, and most of a long path is skipped without a root.
bool IsBoxBeyond(const CFPoint& p, const CShape2DSegment& s, float reach)
{
    float left = std::min(s.start.x, s.end.x);
    float right = std::max(s.start.x, s.end.x);
    float top = std::min(s.start.y, s.end.y);
    float bottom = std::max(s.start.y, s.end.y);
    if (s.kind == CShape2D::kQuadraticTo || s.kind == CShape2D::kCubicTo) {
        for (const CFPoint* c : { &s.control1, &s.control2 }) {
            // A quadratic leaves control2 unfilled, so it must not widen the box.
            if (c == &s.control2 && s.kind != CShape2D::kCubicTo)
                break;
            left = std::min(left, c->x);
            right = std::max(right, c->x);
            top = std::min(top, c->y);
            bottom = std::max(bottom, c->y);
        }
    }
    // A gap along one axis is enough, because the true distance is at least as large as the gap
    // along either axis.
    return p.x - right > reach || left - p.x > reach || p.y - bottom > reach || top - p.y > reach;
}

// AGG subdivides a curve until each piece is within half a unit of flat, so
// the work grows with the curve's size (and never ends for infinities). A
// curve larger than this, far beyond any frame, is drawn as the line to its
// end.
constexpr float kMaxCurveExtent = 1.0e6f;

// points holds the controls and the end; start comes separately because it belongs to the verb
// before. The extent is taken over the controls too, and since a curve stays inside the box of its
// points this bounds the curve itself.
bool IsDrawableCurve(const CFPoint* points, uint32_t count, const CFPoint& start)
{
    float minX = start.x, maxX = start.x, minY = start.y, maxY = start.y;
    for (uint32_t i = 0; i < count; ++i) {
        const CFPoint& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    // A NaN start would pass unnoticed through the comparisons above, hence its own test. Finite
    // values so far apart that the difference overflows to infinity also fail the limit.
    return std::isfinite(start.x) && std::isfinite(start.y) && maxX - minX <= kMaxCurveExtent &&
           maxY - minY <= kMaxCurveExtent;
}

// Adds a flattened curve to the path; join_path turns its first vertex into
// a line-to after existing vertices (or a move-to in an empty path).
template <class Curve> void JoinCurve(agg::path_storage& path, Curve& curve)
{
    path.join_path(curve);
}

// The stand-in for a curve too large to flatten: the line to its end, after
// the start point (join_path's rule for a first vertex).
void JoinLine(agg::path_storage& path, const CFPoint& start, const CFPoint& end)
{
    if (path.total_vertices() == 0)
        path.move_to(start.x, start.y);
    path.line_to(end.x, end.y);
}

} // namespace

CShape2D::CShape2D(uint32_t fillRule, uint32_t initialCapacity)
    : m_FillRule(fillRule)
{
    // Only the point array gets the initial capacity; the verb array grows as verbs are added.
    ReserveEightByteArray(m_Points, initialCapacity);
}

CShape2D::~CShape2D() = default;

CShape2D::CShape2D(const CShape2D& other)
    : m_FillRule(other.m_FillRule)
{
    CopyFrom(other);
}

CShape2D& CShape2D::operator=(const CShape2D& other)
{
    CopyFrom(other);
    return *this;
}

void CShape2D::CopyFrom(const CShape2D& source)
{
    // This test has to come before Clear, which would otherwise empty the source before it is
    // read.
    if (&source == this)
        return;
    Clear();
    // Room for the full counts is made first, so the appends below need not grow the arrays step
    // by step.
    m_Points.Reserve(source.m_Points.GetCount());
    m_Verbs.Reserve(source.m_Verbs.GetCount());
    for (const CFPoint& p : source.m_Points)
        AddPoint(p.x, p.y);
    for (uint32_t v : source.m_Verbs)
        AddVerb(v);
    m_FillRule = source.m_FillRule;
}

bool CShape2D::operator==(const CShape2D& other) const
{
    // Equal counts are established first, so the loops can index both shapes with one bound.
    // Capacities play no part. A NaN coordinate makes a shape unequal even to itself, while 0 and
    // -0 compare equal.
    if (m_FillRule != other.m_FillRule || m_Points.GetCount() != other.m_Points.GetCount() ||
        m_Verbs.GetCount() != other.m_Verbs.GetCount())
        return false;
    for (uint32_t i = 0; i < m_Points.GetCount(); ++i)
        if (m_Points[i].x != other.m_Points[i].x || m_Points[i].y != other.m_Points[i].y)
            return false;
    for (uint32_t i = 0; i < m_Verbs.GetCount(); ++i)
        if (m_Verbs[i] != other.m_Verbs[i])
            return false;
    return true;
}

// --- building ---------------------------------------------------------------------------------

void CShape2D::AddPoint(float x, float y)
{
    CFPoint* point = m_Points.InsertAt(m_Points.GetCount());
    point->x = x;
    point->y = y;
}

// Appends the code alone. The caller has to add exactly as many points as PointsOfVerb gives for
// it, or the verbs that follow would read shifted points.
void CShape2D::AddVerb(uint32_t verb)
{
    *m_Verbs.InsertAt(m_Verbs.GetCount()) = verb;
}

void CShape2D::MoveTo(float x, float y)
{
    AddVerb(kMoveTo);
    AddPoint(x, y);
}

void CShape2D::LineTo(float x, float y)
{
    AddVerb(kLineTo);
    AddPoint(x, y);
}

// The end goes in last, after the control: each walk takes a verb's last point as the start of the
// next segment. CubicTo keeps the same order.
void CShape2D::QuadraticTo(float controlX, float controlY, float endX, float endY)
{
    AddVerb(kQuadraticTo);
    AddPoint(controlX, controlY);
    AddPoint(endX, endY);
}

void CShape2D::QuadraticToPoints(const CFPoint& control, const CFPoint& end)
{
    QuadraticTo(control.x, control.y, end.x, end.y);
}

void CShape2D::CubicTo(float control1X, float control1Y, float control2X, float control2Y, float endX, float endY)
{
    AddVerb(kCubicTo);
    AddPoint(control1X, control1Y);
    AddPoint(control2X, control2Y);
    AddPoint(endX, endY);
}

void CShape2D::CubicToPoints(const CFPoint& control1, const CFPoint& control2, const CFPoint& end)
{
    CubicTo(control1.x, control1.y, control2.x, control2.y, end.x, end.y);
}

void CShape2D::Close()
{
    if (m_Points.GetCount() == 0)
        return;
    // Point 0 counts even when later moves began further outlines. Afterwards the last point
    // equals the first, which is what EndsAtStart looks for; a second call adds one more line, of
    // zero length.
    const CFPoint first = m_Points[0];
    LineTo(first.x, first.y);
}

void CShape2D::Clear()
{
    m_Points.Reset();
    m_Verbs.Reset();
}

// --- points ---------------------------------------------------------------------------------------

void CShape2D::SetPoint(uint32_t index, const CFPoint& point)
{
    if (index < m_Points.GetCount())
        m_Points[index] = point;
}

// The verbs stay as they are, so a caller that opens a slot must also add a verb or change one to
// a kind that takes more points. The slot's coordinates are the caller's to write.
CFPoint* CShape2D::InsertPointSlot(uint32_t index)
{
    return m_Points.InsertAt(index);
}

void CShape2D::InsertPoint(uint32_t index, float x, float y)
{
    CFPoint* slot = InsertPointSlot(index);
    slot->x = x;
    slot->y = y;
}

void CShape2D::RemovePointAt(uint32_t index)
{
    m_Points.RemoveAt(index);
}

// --- segments -------------------------------------------------------------------------------------

bool CShape2D::FindSegmentStart(uint32_t segmentIndex, uint32_t& firstPoint, CFPoint& start) const
{
    // p counts the points consumed so far. For a move, a line and a cubic, segmentIndex 3 gives p
    // = 1 + 1 + 3 = 5 and the start is point 4. segmentIndex must not exceed the verb count;
    // GetSegment checks that before calling.
    uint32_t p = 0;
    CFPoint current;
    for (uint32_t v = 0; v < segmentIndex; ++v) {
        const uint32_t n = PointsOfVerb(m_Verbs[v]);
        if (n == 0)
            continue;
        // An earlier verb lacks its points, so no later one can have any; both outputs stay
        // unwritten.
        if (p + n > m_Points.GetCount())
            return false;
        p += n;
        current = m_Points[p - 1];
    }
    firstPoint = p;
    start = current;
    return true;
}

int32_t CShape2D::FindVerbOfPoint(uint32_t pointIndex, uint32_t* offset) const
{
    uint32_t p = 0;
    for (uint32_t v = 0; v < m_Verbs.GetCount(); ++v) {
        const uint32_t n = PointsOfVerb(m_Verbs[v]);
        // Each verb owns the range from p up to p + n. With a move, a line and a cubic the ranges
        // are 0, 1 and 2 to 4, so point 3 yields verb 2 with offset 1. A code without points has
        // an empty range and never matches.
        if (pointIndex >= p && pointIndex < p + n) {
            // The verb claims this index but the array ends before it; offset is left unwritten.
            if (pointIndex >= m_Points.GetCount())
                return -1;
            if (offset)
                *offset = pointIndex - p;
            return int32_t(v);
        }
        p += n;
    }
    return -1;
}

bool CShape2D::GetSegment(uint32_t segmentIndex, CShape2DSegment& out) const
{
    if (segmentIndex >= m_Verbs.GetCount())
        return false;
    const uint32_t kind = m_Verbs[segmentIndex];
    const uint32_t n = PointsOfVerb(kind);
    if (n == 0)
        return false;
    uint32_t first = 0;
    CFPoint start;
    // FindSegmentStart vouches only for the verbs before this one, so the segment's own points are
    // checked here.
    if (!FindSegmentStart(segmentIndex, first, start) || first + n > m_Points.GetCount())
        return false;
    // Starting from a fresh segment gives controls the kind doesn't use their default values
    // instead of leftovers from the caller's out.
    CShape2DSegment segment;
    segment.kind = kind;
    segment.start = start;
    segment.firstPoint = first;
    switch (kind) {
    case kMoveTo:
    case kLineTo:
        segment.end = m_Points[first];
        break;
    case kQuadraticTo:
        segment.control1 = m_Points[first];
        segment.end = m_Points[first + 1];
        break;
    case kCubicTo:
        segment.control1 = m_Points[first];
        segment.control2 = m_Points[first + 1];
        segment.end = m_Points[first + 2];
        break;
    }
    out = segment;
    return true;
}

bool CShape2D::DeleteSinglePoint(uint32_t pointIndex)
{
    uint32_t offset = 0;
    const int32_t found = FindVerbOfPoint(pointIndex, &offset);
    if (found < 0)
        return false;
    const uint32_t segment = uint32_t(found);
    // Read before any removal, since taking out a verb shifts the ones after it.
    const bool nextIsLine = segment + 1 < m_Verbs.GetCount() && m_Verbs[segment + 1] == kLineTo;
    switch (m_Verbs[segment]) {
    case kMoveTo:
    case kLineTo:
        // These kinds own a single point, so point and verb go together. DeletePoint sends a move
        // here only when its point is the last of the shape.
        m_Points.RemoveAt(pointIndex);
        m_Verbs.RemoveAt(segment);
        return true;
    case kCubicTo:
        if (offset == 2 && nextIsLine) {
            // The following line goes with the end point; the curve ends at
            // its former second control.
            m_Verbs.RemoveAt(segment + 1);
            m_Points.RemoveAt(pointIndex + 1);
        }
        // The two points left serve as control and end of the quadratic. From C1, C2, E, deleting
        // C1 leaves C2 and E, deleting C2 leaves C1 and E, and deleting E leaves C1 and C2.
        m_Points.RemoveAt(pointIndex);
        m_Verbs[segment] = kQuadraticTo;
        return true;
    case kQuadraticTo:
        // The cubic's rule one step down: removing the control gives a straight line to the end,
        // and removing the end gives a line to the former control, taking a directly following
        // line along.
        if (offset == 1 && nextIsLine) {
            m_Verbs.RemoveAt(segment + 1);
            m_Points.RemoveAt(pointIndex + 1);
        }
        m_Points.RemoveAt(pointIndex);
        m_Verbs[segment] = kLineTo;
        return true;
    default:
        return false;
    }
}

bool CShape2D::DeletePoint(uint32_t pointIndex)
{
    // A move's point that is not the shape's last gives way to the next
    // point: that point is deleted in turn (and so on through consecutive
    // moves), and each move takes over its successor's coordinates. Done as
    // a loop so a long run of moves cannot exhaust the stack.
    uint32_t last = pointIndex;
    for (;;) {
        const int32_t segment = FindVerbOfPoint(last);
        if (segment < 0)
            return false;
        // The search stops at the first point that isn't a move's, or at the shape's last point.
        // As last grows by one each round and stays below the point count, the loop ends.
        if (m_Verbs[uint32_t(segment)] != kMoveTo || last + 1 >= m_Points.GetCount())
            break;
        ++last;
    }
    if (last == pointIndex)
        return DeleteSinglePoint(pointIndex);
    // Kept by value because the deletion removes it from the array. With move A, move B, line C,
    // deleting A finds C as last, drops the line, and shifts the values to move B, move C. With
    // move A and a quadratic C, E, it yields move C and a line to E.
    const CFPoint lastValue = m_Points[last];
    if (!DeleteSinglePoint(last))
        return false;
    // Deleting `last` leaves every point before it in place.
    for (uint32_t k = pointIndex; k + 1 < last; ++k)
        m_Points[k] = m_Points[k + 1];
    m_Points[last - 1] = lastValue;
    return true;
}

bool CShape2D::ChangeSegmentType(uint32_t segmentIndex, uint32_t newKind)
{
    CShape2DSegment s;
    if (!GetSegment(segmentIndex, s))
        return false;
    if (s.kind == newKind)
        return true;
    // Codes must stay below 4 for the combined switch value to be unique: cubic to line is 2 * 4 +
    // 1 = 9. Conversions from or to a move match no case and return false before any point has
    // changed.
    if (newKind > kQuadraticTo)
        return false;
    const uint32_t first = s.firstPoint;
    const CFPoint d = Sub(s.end, s.start);
    switch (s.kind * 4 + newKind) {
    case kCubicTo * 4 + kLineTo:
        // After the first removal the second control has slid into the same index, so the same
        // call removes it too.
        m_Points.RemoveAt(first);
        m_Points.RemoveAt(first);
        break;
    case kQuadraticTo * 4 + kLineTo:
        m_Points.RemoveAt(first);
        break;
    case kLineTo * 4 + kCubicTo: {
        // Controls at one and two thirds keep the cubic straight and evenly paced: from (0, 0) to
        // (9, 0) they lie at x = 3 and x = 6.
        const CFPoint c1 = Add(s.start, Scale(d, 1.0f / 3.0f));
        const CFPoint c2 = Add(s.start, Scale(d, 2.0f / 3.0f));
        InsertPoint(first, c1.x, c1.y);
        InsertPoint(first + 1, c2.x, c2.y);
        break;
    }
    case kQuadraticTo * 4 + kCubicTo: {
        const CFPoint q = s.control1;
        // Raising the degree this way leaves the curve's form unchanged. With start (0, 0),
        // control (3, 6) and end (6, 0) the controls become (2, 4) and (4, 4), and both forms pass
        // through (3, 3) at t = 0.5.
        const CFPoint c1 = Add(s.start, Scale(Sub(q, s.start), 2.0f / 3.0f));
        const CFPoint c2 = Sub(s.end, Scale(Sub(s.end, q), 2.0f / 3.0f));
        m_Points[first] = c1;
        InsertPoint(first + 1, c2.x, c2.y);
        break;
    }
    case kLineTo * 4 + kQuadraticTo: {
        const CFPoint mid = Scale(Add(s.start, s.end), 0.5f);
        InsertPoint(first, mid.x, mid.y);
        break;
    }
    case kCubicTo * 4 + kQuadraticTo: {
        // The factor 1.5 undoes the two thirds used when going from quadratic to cubic, so each
        // cubic control yields its own estimate of the single control. For (2, 4) and (4, 4)
        // between (0, 0) and (6, 0) both estimates are (3, 6). When they differ, their average is
        // used and the curve changes shape.
        const CFPoint a = Add(s.start, Scale(Sub(s.control1, s.start), 1.5f));
        const CFPoint b = Add(s.end, Scale(Sub(s.control2, s.end), 1.5f));
        m_Points[first] = Scale(Add(a, b), 0.5f);
        m_Points.RemoveAt(first + 1);
        break;
    }
    default:
        return false;
    }
    // Written last, once the point count fits the new kind; failed conversions have already
    // returned.
    m_Verbs[segmentIndex] = newKind;
    return true;
}

bool CShape2D::SplitSegment(uint32_t segmentIndex, float t)
{
    CShape2DSegment s;
    if (!GetSegment(segmentIndex, s) || s.kind == kMoveTo)
        return false;
    // Place and tangent come from the copied segment, so the edits below cannot disturb them. t is
    // used as given; between 0 and 1 it falls on the segment.
    const CFPoint p = EvaluateSegment(s, t);
    const CFPoint tangent = SegmentTangent(s, t);
    const uint32_t first = s.firstPoint;
    switch (s.kind) {
    case kLineTo:
        // The old end moves up one slot before p takes its place, giving one line to p and another
        // from p to the end.
        InsertPoint(first + 1, s.end.x, s.end.y);
        m_Points[first] = p;
        break;
    case kCubicTo: {
        // The halves run at t and 1 - t times the original pace. A cubic's inner control lies a
        // third of its end tangent away, hence t / 3 back from p and (1 - t) / 3 forward. Those
        // two controls and p are in line, so the join stays smooth.
        const CFPoint points[6] = {
            Add(s.start, Scale(Sub(s.control1, s.start), t)),
            Sub(p, Scale(tangent, t / 3.0f)),
            p,
            Add(p, Scale(tangent, (1.0f - t) / 3.0f)),
            Add(s.end, Scale(Sub(s.control2, s.end), 1.0f - t)),
            s.end,
        };
        // The slots open just behind the segment's three old points, so later points shift by
        // three and all six places are then overwritten.
        for (uint32_t i = 0; i < 3; ++i)
            InsertPointSlot(first + 3);
        for (uint32_t i = 0; i < 6; ++i)
            m_Points[first + i] = points[i];
        break;
    }
    case kQuadraticTo: {
        // With start (0, 0), control (2, 4), end (4, 0) and t = 0.5, p is (2, 2) and the tangent
        // (4, 0), which gives (1, 2), (2, 2), (3, 2), (4, 0).
        const CFPoint points[4] = {
            Add(s.start, Scale(Sub(s.control1, s.start), t)),
            p,
            Add(p, Scale(tangent, (1.0f - t) / 2.0f)),
            s.end,
        };
        InsertPointSlot(first + 2);
        InsertPointSlot(first + 2);
        for (uint32_t i = 0; i < 4; ++i)
            m_Points[first + i] = points[i];
        break;
    }
    }
    *m_Verbs.InsertAt(segmentIndex + 1) = s.kind;
    return true;
}

int32_t CShape2D::FindNearestSegment(const CFPoint& point, float* t, float* bestDistance) const
{
    // Passing the same bestDistance for several shapes in turn finds the nearest among them all: a
    // shape that cannot beat it returns -1 and leaves both outputs alone. Comparisons are strict,
    // so of equally near segments the earlier one wins.
    float best = bestDistance ? *bestDistance : 9e9f;
    float reach = BoxReach(best);
    int32_t answer = -1;
    float bestT = 0.0f;
    CShape2DSegmentWalker walk(*this);
    for (CShape2DSegment s; walk.Next(s);) {
        if (s.kind == kMoveTo)
            continue;
        // The verb index, not a running count of segments, so skipped codes are still counted and
        // the answer fits GetSegment and SplitSegment.
        const uint32_t v = walk.GetVerbIndex();
        if (IsBoxBeyond(point, s, reach))
            continue;
        if (s.kind == kLineTo) {
            float along = 0.0f;
            const float distance = DistanceToLine(point, s.start, s.end, along);
            if (distance < best) {
                best = distance;
                reach = BoxReach(best);
                bestT = along;
                answer = int32_t(v);
            }
            continue;
        }
        // The last hundredth of a curve (0.99 to its end) is not tested.
        CFPoint previous = s.start;
        for (uint32_t i = 1; i <= 99; ++i) {
            const CFPoint sample = EvaluateSegment(s, float(i) / 100.0f);
            float along = 0.0f;
            const float distance = DistanceToLine(point, previous, sample, along);
            if (distance < best) {
                best = distance;
                reach = BoxReach(best);
                // Chord i covers t from (i - 1) / 100 to i / 100, and along is the place within
                // it: chord 25 at 0.5 gives 0.245.
                bestT = (float(i - 1) + along) / 100.0f;
                answer = int32_t(v);
            }
            previous = sample;
        }
    }
    if (answer >= 0) {
        if (t)
            *t = bestT;
        if (bestDistance)
            *bestDistance = best;
    }
    return answer;
}

// --- geometry -------------------------------------------------------------------------------------

CFPoint CShape2D::EvaluateSegment(const CShape2DSegment& seg, float t)
{
    const CFPoint& s = seg.start;
    const CFPoint& c1 = seg.control1;
    const CFPoint& c2 = seg.control2;
    const CFPoint& e = seg.end;
    switch (seg.kind) {
    case kMoveTo:
        return e;
    case kLineTo:
        return Add(Scale(s, 1.0f - t), Scale(e, t));
    case kCubicTo: {
        // S + 3t(C1 - S) + 3t^2(C2 - 2C1 + S) + t^3(E - 3C2 + 3C1 - S)
        const CFPoint a = Scale(Sub(c1, s), 3.0f * t);
        const CFPoint b = Scale(Add(Sub(c2, Scale(c1, 2.0f)), s), 3.0f * t * t);
        const CFPoint c = Scale(Sub(Add(Sub(e, Scale(c2, 3.0f)), Scale(c1, 3.0f)), s), t * t * t);
        return Add(Add(Add(s, a), b), c);
    }
    case kQuadraticTo: {
        // S + 2t(C1 - S) + t^2(E - 2C1 + S)
        const CFPoint a = Scale(Sub(c1, s), 2.0f * t);
        const CFPoint b = Scale(Add(Sub(e, Scale(c1, 2.0f)), s), t * t);
        return Add(Add(s, a), b);
    }
    default:
        return s;
    }
}

// The derivative by t, deliberately not brought to unit length: SplitSegment scales it to place
// controls, so its size matters. A move has none and gives a default point.
CFPoint CShape2D::SegmentTangent(const CShape2DSegment& seg, float t)
{
    const CFPoint& s = seg.start;
    const CFPoint& c1 = seg.control1;
    const CFPoint& c2 = seg.control2;
    const CFPoint& e = seg.end;
    switch (seg.kind) {
    case kLineTo:
        return Sub(e, s);
    case kCubicTo: {
        // 3(C1 - S) + 6t(C2 - 2C1 + S) + 3t^2(E - 3C2 + 3C1 - S)
        const CFPoint a = Scale(Sub(c1, s), 3.0f);
        const CFPoint b = Scale(Add(Sub(c2, Scale(c1, 2.0f)), s), 6.0f * t);
        const CFPoint c = Scale(Sub(Add(Sub(e, Scale(c2, 3.0f)), Scale(c1, 3.0f)), s), 3.0f * t * t);
        return Add(Add(a, b), c);
    }
    case kQuadraticTo: {
        // 2(C1 - S) + 2t(E - 2C1 + S)
        const CFPoint a = Scale(Sub(c1, s), 2.0f);
        const CFPoint b = Scale(Add(Sub(e, Scale(c1, 2.0f)), s), 2.0f * t);
        return Add(a, b);
    }
    default:
        return CFPoint();
    }
}

float CShape2D::SegmentLength(const CShape2DSegment& seg)
{
    switch (seg.kind) {
    case kLineTo:
        return Distance(seg.end, seg.start);
    case kCubicTo:
    case kQuadraticTo: {
        float length = 0.0f;
        CFPoint previous = seg.start;
        for (uint32_t i = 1; i < 40; ++i) {
            const CFPoint sample = EvaluateSegment(seg, float(i) / 40.0f);
            length += Distance(sample, previous);
            previous = sample;
        }
        // The last chord runs to the stored end instead of an evaluated one, so rounding in the
        // formula at t = 1 plays no part.
        return length + Distance(seg.end, previous);
    }
    // Moves have no length, so the gaps between outlines add nothing to GetLength.
    default:
        return 0.0f;
    }
}

// Both walk the segments in one pass (GetSegment walks from the first verb
// for each): a menu places a hundred points along one path.
float CShape2D::GetLength() const
{
    float length = 0.0f;
    CShape2DSegmentWalker walk(*this);
    for (CShape2DSegment s; walk.Next(s);)
        length += SegmentLength(s);
    return length;
}

CFPoint CShape2D::GetPointAtDistance(float distance) const
{
    float remaining = distance;
    CFPoint lastEnd;
    CShape2DSegmentWalker walk(*this);
    for (CShape2DSegment s; walk.Next(s);) {
        const float length = SegmentLength(s);
        // With two lines of length 10, a distance of 14 leaves 4 for the second and t = 0.4. On a
        // curve the share of its length serves directly as t. Testing length guards the division
        // and skips moves. A distance equal to the length goes on to the next segment, and a
        // negative one extends the first segment with a length backwards.
        if (remaining < length && length > 0.0f)
            return EvaluateSegment(s, remaining / length);
        remaining -= length;
        lastEnd = s.end;
    }
    return lastEnd;
}

bool CShape2D::EndsAtStart() const
{
    const uint32_t count = m_Points.GetCount();
    if (count < 2 || m_Verbs.GetCount() == 0 || m_Verbs[0] != kMoveTo)
        return false;
    const float dx = m_Points[count - 1].x - m_Points[0].x;
    const float dy = m_Points[count - 1].y - m_Points[0].y;
    // Compares squares to spare the root, 0.04 being 0.2 squared: offsets of 0.1 and 0.1 give 0.02
    // and pass, 0.2 and 0.1 give 0.05 and don't. Moves in between are not looked at.
    return dx * dx + dy * dy < 0.04f;
}

void CShape2D::GetBoundsF(float& left, float& top, float& right, float& bottom) const
{
    if (m_Points.GetCount() == 0)
        return;
    // Starting from a real point rather than zero keeps the origin out of the box of a shape that
    // lies elsewhere. Because controls count, the box encloses each curve but can be larger than
    // what is drawn.
    float minX = m_Points[0].x, maxX = minX, minY = m_Points[0].y, maxY = minY;
    for (const CFPoint& p : m_Points) {
        minX = p.x < minX ? p.x : minX;
        maxX = p.x > maxX ? p.x : maxX;
        minY = p.y < minY ? p.y : minY;
        maxY = p.y > maxY ? p.y : maxY;
    }
    left = minX;
    top = minY;
    right = maxX;
    bottom = maxY;
}

void CShape2D::GetBounds(CRect& out) const
{
    // Needed although GetBoundsF has the same test: without it, the zeros below would be written
    // to out for an empty shape.
    if (m_Points.GetCount() == 0)
        return;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    GetBoundsF(left, top, right, bottom);
    // Rounding outwards keeps the integer box around the float one: 0.5 to 3.1 becomes 0 to 4.
    out.Set(FloorToInt(left), FloorToInt(top), CeilToInt(right), CeilToInt(bottom));
}

void CShape2D::AppendToPath(agg::path_storage& path) const
{
    uint32_t p = 0;
    CFPoint current;
    for (uint32_t v = 0; v < m_Verbs.GetCount(); ++v) {
        const uint32_t kind = m_Verbs[v];
        const uint32_t n = PointsOfVerb(kind);
        if (n == 0)
            continue;
        // A verb whose points are missing ends the walk; what was appended before it stays in the
        // path.
        if (p + n > m_Points.GetCount())
            return;
        const CFPoint* q = &m_Points[p];
        switch (kind) {
        case kMoveTo:
            path.move_to(q[0].x, q[0].y);
            break;
        case kLineTo:
            path.line_to(q[0].x, q[0].y);
            break;
        case kCubicTo: {
            if (!IsDrawableCurve(q, 3, current)) {
                // Leaves only the switch, so p and current still advance below and the next verb
                // starts from this curve's end.
                JoinLine(path, current, q[2]);
                break;
            }
            // AGG's curve needs its start spelled out. It emits that point again as its first
            // vertex, at the place where the path already stands.
            agg::curve4 curve(current.x, current.y, q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y);
            JoinCurve(path, curve);
            break;
        }
        case kQuadraticTo: {
            if (!IsDrawableCurve(q, 2, current)) {
                JoinLine(path, current, q[1]);
                break;
            }
            agg::curve3 curve(current.x, current.y, q[0].x, q[0].y, q[1].x, q[1].y);
            JoinCurve(path, curve);
            break;
        }
        }
        p += n;
        // Kept up to date for each kind, moves and replaced curves included, since the next curve
        // begins here.
        current = m_Points[p - 1];
    }
}

} // namespace Marolvent
