// How the core draws its shape: the rubber line while an outline is being
// clicked out, the segments (curves with their handles), and the points with
// the selection's marks.
#include "editors/shape/Shape2DEditor.h"

#include <cstdint>
#include <vector>

#include "foundation/math/Color.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"

using Marolvent::CShape2D;
using Marolvent::CShape2DSegment;
using Marolvent::CShape2DSegmentWalker;

namespace {

const CColor kRubberColour(200, 200, 200, 255);
const CColor kLineColour(0, 255, 0, 255);
const CColor kHandleColour(255, 255, 0, 255);
const CColor kPointColour(255, 255, 255, 255);
const CColor kContextPointColour(255, 96, 96, 255);
const CColor kDropColour(255, 0, 0, 255);
// A selected point's mark reaches this far left and up of its pixel, and
// one pixel less far right and down (it frames the point's 2 x 2 block).
constexpr int32_t kMarkBefore = 2;
constexpr int32_t kMarkAfter = 4;
// Pixels are held this far from the origin (a point may lie anywhere, or be
// no number at all); lines to them are clipped by the frame.
constexpr float kFarthestPixel = 16777216.0f;

int32_t ToPixel(float value)
{
    if (!(value > -kFarthestPixel))
        return -int32_t(kFarthestPixel);
    if (value > kFarthestPixel)
        return int32_t(kFarthestPixel);
    return int32_t(value);
}

struct Mapping {
    CFPoint m_Offset;
    float m_Scale;

    CPoint operator()(const CFPoint& p, float dx = 0.0f, float dy = 0.0f) const
    {
        return { ToPixel((p.x + dx + m_Offset.x) * m_Scale), ToPixel((p.y + dy + m_Offset.y) * m_Scale) };
    }
};

void Line(CFrameInterface* target, const CPoint& a, const CPoint& b, const CColor& colour)
{
    target->DrawLine(a.x, a.y, b.x, b.y, colour);
}

} // namespace

void CShape2DEditor::DrawShape(CFrameInterface* target, const CFPoint& offset, float scale) const
{
    if (!target)
        return;
    const Mapping image { offset, scale };
    if (m_bCreating) {
        const CFPoint end { m_Anchor.x + m_Rubber.x, m_Anchor.y + m_Rubber.y };
        Line(target, image(m_Anchor), image(end), kRubberColour);
    }
    DrawSegments(target, offset, scale);
    DrawPoints(target, offset, scale);
}

void CShape2DEditor::DrawSegments(CFrameInterface* target, const CFPoint& offset, float scale) const
{
    const Mapping image { offset, scale };
    CShape2DSegmentWalker walk(m_Shape);
    for (CShape2DSegment s; walk.Next(s);) {
        const bool highlighted = int32_t(walk.GetVerbIndex()) == m_HighlightedSegment;
        if (s.kind == CShape2D::kMoveTo)
            continue;
        const CPoint start = image(s.start);
        const CPoint end = image(s.end);
        if (s.kind == CShape2D::kLineTo) {
            Line(target, start, end, kLineColour);
            if (highlighted) {
                // The second pixel of width lies across the line's run.
                const int64_t dx = int64_t(end.x) - start.x;
                const int64_t dy = int64_t(end.y) - start.y;
                const bool shallow = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
                const CPoint across { shallow ? 0 : 1, shallow ? 1 : 0 };
                Line(target, { start.x + across.x, start.y + across.y },
                    { end.x + across.x, end.y + across.y }, kLineColour);
            }
            continue;
        }
        CShape2D curve(1, 4);
        curve.MoveToPoint(s.start);
        if (s.kind == CShape2D::kQuadraticTo)
            curve.QuadraticToPoints(s.control1, s.end);
        else
            curve.CubicToPoints(s.control1, s.control2, s.end);
        CShape2DOutlineRenderer renderer;
        renderer.m_pShape = &curve;
        renderer.m_Scale = scale;
        renderer.m_X = offset.x * scale;
        renderer.m_Y = offset.y * scale;
        target->Render(&renderer);
        if (highlighted) {
            // A second pass a pixel down and right: the screen draws every
            // outline one pixel wide, whatever the width asked.
            renderer.m_X += 1.0f;
            renderer.m_Y += 1.0f;
            target->Render(&renderer);
        }
        Line(target, start, image(s.control1), kHandleColour);
        Line(target, image(s.kind == CShape2D::kCubicTo ? s.control2 : s.control1), end, kHandleColour);
    }
}

void CShape2DEditor::DrawPoints(CFrameInterface* target, const CFPoint& offset, float scale) const
{
    const Mapping image { offset, scale };
    const uint32_t count = m_Shape.GetPointCount();
    std::vector<bool> selected(count, false);
    for (uint32_t point : m_Selection)
        if (point < count)
            selected[point] = true;
    for (uint32_t i = 0; i < count; ++i) {
        const CFPoint& p = m_Shape.GetPoint(i);
        const CColor& colour = int32_t(i) == m_ContextPoint ? kContextPointColour : kPointColour;
        const CPoint at = image(p);
        if (selected[i]) {
            target->DrawRectangleOutline(at.x - kMarkBefore, at.y - kMarkBefore, at.x + kMarkAfter,
                at.y + kMarkAfter, m_bDropPending ? kDropColour : colour);
            continue;
        }
        for (const CPoint& dot : { at, image(p, 1.0f, 0.0f), image(p, 0.0f, 1.0f), image(p, 1.0f, 1.0f) })
            target->SetPixel(dot.x, dot.y, colour);
    }
}
