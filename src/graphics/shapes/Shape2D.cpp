#include "graphics/shapes/Shape2D.h"

#include <agg_curves.h>

namespace Marolvent {

CShape2D::CShape2D(uint32_t fillRule, uint32_t initialCapacity)
    : m_FillRule(fillRule)
{
    m_Points.Reserve(initialCapacity);
    m_Verbs.Reserve(initialCapacity);
}

void CShape2D::AddPoint(float x, float y)
{
    CFPoint* point = m_Points.InsertAt(m_Points.GetCount());
    point->x = x;
    point->y = y;
}

void CShape2D::AddVerb(Verb verb)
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

void CShape2D::QuadraticTo(const CFPoint& control, const CFPoint& end)
{
    AddVerb(kQuadraticTo);
    AddPoint(control.x, control.y);
    AddPoint(end.x, end.y);
}

void CShape2D::CubicTo(const CFPoint& control1, const CFPoint& control2, const CFPoint& end)
{
    AddVerb(kCubicTo);
    AddPoint(control1.x, control1.y);
    AddPoint(control2.x, control2.y);
    AddPoint(end.x, end.y);
}

void CShape2D::Close()
{
    if (m_Points.GetCount() == 0)
        return;
    const CFPoint first = m_Points[0];
    LineTo(first.x, first.y);
}

void CShape2D::Clear()
{
    m_Points.Reset();
    m_Verbs.Reset();
}

namespace {

// Adds a flattened curve's vertices after its start point.
template <class Curve> void AppendCurve(agg::path_storage& path, Curve& curve)
{
    double x = 0.0, y = 0.0;
    curve.rewind(0);
    curve.vertex(&x, &y); // the start point, already in the path
    for (unsigned command = curve.vertex(&x, &y); !agg::is_stop(command); command = curve.vertex(&x, &y))
        path.line_to(x, y);
}

} // namespace

void CShape2D::AppendToPath(agg::path_storage& path) const
{
    const uint32_t pointCount = m_Points.GetCount();
    uint32_t p = 0;
    CFPoint last;
    for (uint32_t v = 0; v < m_Verbs.GetCount(); ++v) {
        switch (m_Verbs[v]) {
        case kMoveTo:
            if (p + 1 > pointCount)
                return;
            last = m_Points[p++];
            path.move_to(last.x, last.y);
            break;
        case kLineTo:
            if (p + 1 > pointCount)
                return;
            last = m_Points[p++];
            path.line_to(last.x, last.y);
            break;
        case kQuadraticTo: {
            if (p + 2 > pointCount)
                return;
            const CFPoint& c = m_Points[p];
            const CFPoint& e = m_Points[p + 1];
            agg::curve3 curve(last.x, last.y, c.x, c.y, e.x, e.y);
            AppendCurve(path, curve);
            last = e;
            p += 2;
            break;
        }
        case kCubicTo: {
            if (p + 3 > pointCount)
                return;
            const CFPoint& c1 = m_Points[p];
            const CFPoint& c2 = m_Points[p + 1];
            const CFPoint& e = m_Points[p + 2];
            agg::curve4 curve(last.x, last.y, c1.x, c1.y, c2.x, c2.y, e.x, e.y);
            AppendCurve(path, curve);
            last = e;
            p += 3;
            break;
        }
        default:
            return;
        }
    }
}

} // namespace Marolvent
