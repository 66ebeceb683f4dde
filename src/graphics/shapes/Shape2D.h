// CShape2D: a vector path of points and verbs (move-to, line, quadratic and
// cubic curves) whose arrays come from the small-block pool. The frames build
// lines and rectangles with it, the shape editor edits it point by point and
// the renderers rasterise it through AGG.
//
// Each verb consumes the next points of the point array in order; a segment
// starts at the last point of the previous verb, or at (0, 0) for the first.
// There is no close verb: Close adds a line back to the first point. Codes
// above 3 are never stored by this class, and every walk skips them without
// taking a point.
#pragma once

#include <cstdint>

// path_storage is a typedef of a template with default arguments: it
// cannot be forward-declared.
#include <agg_path_storage.h>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "foundation/memory/ArrayPOD.h"

namespace Marolvent {

// One segment as the geometric operations see it. A move fills end; a line
// fills end; a quadratic control1 and end; a cubic both controls and end.
struct CShape2DSegment {
    uint32_t kind = 0;
    CFPoint start;
    CFPoint end;
    CFPoint control1;
    CFPoint control2;
    // Index of the segment's first point in the point array.
    uint32_t firstPoint = 0;
};

class CShape2D {
public:
    // The text form names the cubic Q and the quadratic C.
    enum Verb : uint32_t { kMoveTo = 0, kLineTo = 1, kCubicTo = 2, kQuadraticTo = 3 };

    // Points a verb consumes; 0 for codes above 3.
    static uint32_t PointsOfVerb(uint32_t verb)
    {
        switch (verb) {
        case kMoveTo:
        case kLineTo:
            return 1;
        case kCubicTo:
            return 3;
        case kQuadraticTo:
            return 2;
        default:
            return 0;
        }
    }

    // fillRule 0 is even-odd and 1 non-zero; the renderers always fill
    // non-zero, so it is only kept and written.
    explicit CShape2D(uint32_t fillRule = 1, uint32_t initialCapacity = 10);
    virtual ~CShape2D();
    // Deep copies; the capacities of the target only grow.
    CShape2D(const CShape2D& other);
    CShape2D& operator=(const CShape2D& other);
    void CopyFrom(const CShape2D& source);
    // Same fill rule, verbs and points (compared as floats).
    bool operator==(const CShape2D& other) const;

    // --- building ----------------------------------------------------------------------------
    void MoveTo(float x, float y);
    void MoveToPoint(const CFPoint& point) { MoveTo(point.x, point.y); }
    void LineTo(float x, float y);
    void LineToPoint(const CFPoint& point) { LineTo(point.x, point.y); }
    void QuadraticTo(float controlX, float controlY, float endX, float endY);
    void QuadraticToPoints(const CFPoint& control, const CFPoint& end);
    void CubicTo(float control1X, float control1Y, float control2X, float control2Y, float endX, float endY);
    void CubicToPoints(const CFPoint& control1, const CFPoint& control2, const CFPoint& end);
    // With points, a line back to the shape's first point.
    void Close();
    // Both counts to 0; the fill rule and the storage stay.
    void Clear();

    // --- points and verbs --------------------------------------------------------------------
    uint32_t GetPointCount() const { return m_Points.GetCount(); }
    uint32_t GetVerbCount() const { return m_Verbs.GetCount(); }
    uint32_t GetPointCapacity() const { return m_Points.GetCapacity(); }
    const CFPoint& GetPoint(uint32_t index) const { return m_Points[index]; }
    uint32_t GetVerb(uint32_t index) const { return m_Verbs[index]; }
    uint32_t GetFillRule() const { return m_FillRule; }
    void SetFillRule(uint32_t fillRule) { m_FillRule = fillRule; }

    // An index at or past the count is ignored.
    void SetPoint(uint32_t index, const CFPoint& point);
    // Opens a slot at index (clamped to the count); the tail moves up.
    CFPoint* InsertPointSlot(uint32_t index);
    void InsertPoint(uint32_t index, float x, float y);
    // Removes one point without touching the verbs; an index at or past the
    // count is ignored.
    void RemovePointAt(uint32_t index);

    // --- editing -----------------------------------------------------------------------------
    // The segment holding the point, or -1; offset receives the point's place
    // inside it (0, 1 or 2).
    int32_t FindVerbOfPoint(uint32_t pointIndex, uint32_t* offset = nullptr) const;
    // False for an index past the verbs, a code above 3, or a verb whose
    // points are missing.
    bool GetSegment(uint32_t segmentIndex, CShape2DSegment& out) const;
    // Removes a point and reshapes its segment (a curve loses a control and
    // becomes the next simpler kind). True whenever the shape changed.
    bool DeletePoint(uint32_t pointIndex);
    // Between line, quadratic and cubic, keeping the segment's ends.
    bool ChangeSegmentType(uint32_t segmentIndex, uint32_t newKind);
    // Splits at t into two segments of the same kind (de Casteljau).
    bool SplitSegment(uint32_t segmentIndex, float t);
    // The segment strictly nearest to point, or -1. bestDistance, when given,
    // is the distance to beat and receives the new best; t the parameter of
    // the nearest place. Curves are tested as 99 chords of 1/100 each. One
    // pass over the path: an editor asks it on every pointer move.
    int32_t FindNearestSegment(const CFPoint& point, float* t = nullptr, float* bestDistance = nullptr) const;

    // --- geometry ----------------------------------------------------------------------------
    static CFPoint EvaluateSegment(const CShape2DSegment& segment, float t);
    static CFPoint SegmentTangent(const CShape2DSegment& segment, float t);
    // Curves: the sum of 40 chords.
    static float SegmentLength(const CShape2DSegment& segment);
    float GetLength() const;
    // Past the end: the end of the last segment; no segments: (0, 0).
    CFPoint GetPointAtDistance(float distance) const;
    // The first verb is a move and the last point lies within 0.2 of the first.
    bool EndsAtStart() const;
    // Over all points, controls included. Without points nothing is written.
    virtual void GetBounds(CRect& out) const;
    virtual void GetBoundsF(float& left, float& top, float& right, float& bottom) const;

    // Appends the shape as AGG vertices in doubles, curves flattened by AGG's
    // curve generators with their defaults. No close or end-of-polygon
    // commands: filled outlines are closed by the rasteriser. A curve more
    // than a million units across (or not finite) becomes the line to its
    // end: flattening it would take time without bound.
    void AppendToPath(agg::path_storage& path) const;

private:
    void AddPoint(float x, float y);
    void AddVerb(uint32_t verb);
    // The verb's first point index after walking verbs [0, segmentIndex).
    bool FindSegmentStart(uint32_t segmentIndex, uint32_t& firstPoint, CFPoint& start) const;
    bool DeleteSinglePoint(uint32_t pointIndex);

    uint32_t m_FillRule;
    CArrayPOD<CFPoint> m_Points;
    CArrayPOD<uint32_t> m_Verbs;
};

// The segments of a shape in order, in one pass, exactly as GetSegment gives
// them one by one (which walks from the first verb for each call): verbs
// without points are skipped, and the walk ends at the first verb whose
// points are missing. The shape must not change during the walk.
//
//   CShape2DSegmentWalker walk(shape);
//   for (CShape2DSegment s; walk.Next(s);) { ... walk.GetVerbIndex() ... }
class CShape2DSegmentWalker {
public:
    explicit CShape2DSegmentWalker(const CShape2D& shape)
        : m_Shape(shape)
    {
    }

    // The next segment (moves included); false when there is none. Inline:
    // the searches over long paths call it once per verb.
    inline bool Next(CShape2DSegment& out);
    // The verb index of the segment Next gave last.
    uint32_t GetVerbIndex() const { return m_Verb - 1; }

private:
    const CShape2D& m_Shape;
    uint32_t m_Verb = 0;
    uint32_t m_Point = 0;
    CFPoint m_Current;
};

inline bool CShape2DSegmentWalker::Next(CShape2DSegment& out)
{
    const uint32_t verbs = m_Shape.GetVerbCount();
    const uint32_t points = m_Shape.GetPointCount();
    while (m_Verb < verbs) {
        const uint32_t kind = m_Shape.GetVerb(m_Verb++);
        const uint32_t n = CShape2D::PointsOfVerb(kind);
        if (n == 0)
            continue;
        if (m_Point + n > points) {
            // Every later verb lacks its points too.
            m_Verb = verbs;
            return false;
        }
        CShape2DSegment segment;
        segment.kind = kind;
        segment.start = m_Current;
        segment.firstPoint = m_Point;
        const CFPoint* p = &m_Shape.GetPoint(m_Point);
        switch (kind) {
        case CShape2D::kQuadraticTo:
            segment.control1 = p[0];
            break;
        case CShape2D::kCubicTo:
            segment.control1 = p[0];
            segment.control2 = p[1];
            break;
        default:
            break;
        }
        segment.end = p[n - 1];
        m_Point += n;
        m_Current = segment.end;
        out = segment;
        return true;
    }
    return false;
}

} // namespace Marolvent
