// CShape2D: a vector path of points and verbs (move-to, line, quadratic and
// cubic curves) whose arrays come from the small-block pool. The frames build
// lines and rectangles with it; the renderers rasterise it through AGG.
#pragma once

#include <cstdint>

// path_storage is a typedef of a template with default arguments: it
// cannot be forward-declared.
#include <agg_path_storage.h>

#include "foundation/math/Point.h"
#include "foundation/memory/ArrayPOD.h"

namespace Marolvent {

class CShape2D {
public:
    // The verb of each segment; a verb consumes its points in order
    // (quadratic: control, end; cubic: two controls, end).
    enum Verb : uint8_t { kMoveTo = 0, kLineTo = 1, kCubicTo = 2, kQuadraticTo = 3 };

    // fillRule 1 is the non-zero winding rule the frames use.
    explicit CShape2D(uint32_t fillRule = 1, uint32_t initialCapacity = 10);
    ~CShape2D() = default;
    CShape2D(const CShape2D&) = delete;
    CShape2D& operator=(const CShape2D&) = delete;

    void MoveTo(float x, float y);
    void MoveToPoint(const CFPoint& point) { MoveTo(point.x, point.y); }
    void LineTo(float x, float y);
    void LineToPoint(const CFPoint& point) { LineTo(point.x, point.y); }
    void QuadraticTo(const CFPoint& control, const CFPoint& end);
    void CubicTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end);
    // With points, a line back to the shape's first point.
    void Close();
    void Clear();

    // Appends the shape as AGG vertices in doubles; curves are flattened by
    // AGG's curve generators.
    void AppendToPath(agg::path_storage& path) const;

    uint32_t GetPointCount() const { return m_Points.GetCount(); }
    uint32_t GetVerbCount() const { return m_Verbs.GetCount(); }
    const CFPoint& GetPoint(uint32_t index) const { return m_Points[index]; }
    Verb GetVerb(uint32_t index) const { return Verb(m_Verbs[index]); }
    uint32_t GetFillRule() const { return m_FillRule; }

private:
    void AddPoint(float x, float y);
    void AddVerb(Verb verb);

    CArrayPOD<CFPoint> m_Points;
    CArrayPOD<uint8_t> m_Verbs;
    uint32_t m_FillRule;
};

} // namespace Marolvent
