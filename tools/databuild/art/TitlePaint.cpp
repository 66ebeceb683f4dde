/*
 * Puts vector shapes and whole layers onto frames by filling in a renderer object and handing it
 * to the target's Render call. The shape builders draw nothing themselves: a caller appends
 * outlines to a shape first and then passes it to a fill or a stroke. Soft effects take a second
 * frame, which is painted, blurred in place with BlurFrame and then combined with the picture by
 * LayOver. No state is kept between calls, so the result depends on the order in which the caller
 * draws.
 */
#include "art/TitlePaint.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/Color.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/BlurRenderer.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"
#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"

namespace title {

namespace {

// The renderables' blend flags: 1 adds, 2 composes with the target's alpha.
constexpr uint32_t kDestinationAlpha = 2;
// LayOver joins this to kDestinationAlpha for added light; it is not passed alone.
constexpr uint32_t kAdditive = 1;

// A quarter circle's cubic control distance, as a fraction of the radius.
constexpr float kArcKappa = 0.5522847498f;

} // namespace

void FillShape(CFrame& target, const Marolvent::CShape2D& shape, const CColor& color)
{
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_Color = color;
    fill.m_Flags = kDestinationAlpha;
    target.Render(&fill);
}

void FillShapeVertically(CFrame& target, const Marolvent::CShape2D& shape, const CColor& topColor,
    const CColor& bottomColor, float topY, float bottomY)
{
    // A shape without points has no extent to walk, so nothing is drawn.
    if (shape.GetPointCount() == 0)
        return;
    CRect bounds;
    shape.GetBounds(bounds);
    // Rows off the frame are skipped, since every remaining row costs a full render of the shape.
    const int32_t top = std::max<int32_t>(bounds.top, 0);
    const int32_t bottom = std::min<int32_t>(bounds.bottom, target.GetHeight());
    // When bottomY is not below topY, a span of 1 avoids a division by zero and turns the gradient
    // into a step at topY.
    const float span = bottomY > topY ? bottomY - topY : 1.0f;
    auto channel = [](uint8_t from, uint8_t to, float t) {
        // The difference is taken in floats because it may be negative, and the half rounds to
        // nearest: 200 to 100 at t = 0.3 gives 170.5, stored as 170.
        return uint32_t(float(from) + (float(to) - float(from)) * t + 0.5f);
    };
    CShape2DFillRenderer fill;
    fill.m_pShape = &shape;
    fill.m_Flags = kDestinationAlpha;
    fill.m_bClip = true;
    for (int32_t y = top; y < bottom; ++y) {
        // Each row is sampled at its middle: with topY 10 and bottomY 20, row 10 gets t = 0.05 and
        // row 19 gets 0.95.
        const float t = std::clamp((float(y) + 0.5f - topY) / span, 0.0f, 1.0f);
        fill.m_Color = CColor(channel(topColor.GetRed(), bottomColor.GetRed(), t),
            channel(topColor.GetGreen(), bottomColor.GetGreen(), t),
            channel(topColor.GetBlue(), bottomColor.GetBlue(), t),
            channel(topColor.GetAlpha(), bottomColor.GetAlpha(), t));
        // The clip is one row high, so neighbouring rows do not paint over each other, and a pixel
        // wider on both sides to leave room for soft edges.
        fill.m_ClipRect.Set(bounds.left - 1, y, bounds.right + 1, y + 1);
        target.Render(&fill);
    }
}

void OutlineShape(CFrame& target, const Marolvent::CShape2D& shape, const CColor& color, float width)
{
    CShape2DOutlineRenderer outline;
    outline.m_pShape = &shape;
    outline.m_Color = color;
    outline.m_LineWidth = width;
    outline.m_Flags = kDestinationAlpha;
    target.Render(&outline);
}

void BlurFrame(CFrame& target, float radius)
{
    CBlurRenderer blur(radius, kDestinationAlpha);
    target.Render(&blur);
}

void LayOver(CFrame& target, CFrame& layer, ELayerBlend blend, int32_t dx, int32_t dy)
{
    // The texture repeats endlessly, so only the part of the target the
    // shifted layer covers is filled.
    const float left = float(std::max<int32_t>(0, dx));
    const float top = float(std::max<int32_t>(0, dy));
    // With target and layer both 100 wide, dx = 4 fills columns 4 to 99 and dx = -4 fills 0 to 95.
    // A shift of 100 or more leaves nothing to draw.
    const float right = float(std::min<int32_t>(target.GetWidth(), dx + layer.GetWidth()));
    const float bottom = float(std::min<int32_t>(target.GetHeight(), dy + layer.GetHeight()));
    if (right <= left || bottom <= top)
        return;
    Marolvent::CShape2D area;
    AppendRectangle(area, left, top, right, bottom);
    CShape2DTexturedShapeRenderer textured;
    textured.m_pShape = &area;
    textured.m_pTexture = &layer;
    // The offset is the shift negated, so that target pixel (dx, dy) shows the layer's pixel (0,
    // 0).
    textured.m_TextureOffsetX = -dx;
    textured.m_TextureOffsetY = -dy;
    textured.m_Color = CColor(255, 255, 255, 255);
    textured.m_Flags = blend == ELayerBlend::Add ? kDestinationAlpha | kAdditive : kDestinationAlpha;
    target.Render(&textured);
}

uint8_t* PixelAt(CFrame& frame, uint32_t x, uint32_t y)
{
    // Row offsets count pixels, not bytes, so x is added before the multiplication by four.
    return frame.GetPixels() + (uintptr_t(frame.GetRowOffsets()[y]) + x) * 4;
}

void AppendRectangle(Marolvent::CShape2D& shape, float left, float top, float right, float bottom)
{
    shape.MoveTo(left, top);
    shape.LineTo(right, top);
    shape.LineTo(right, bottom);
    shape.LineTo(left, bottom);
    shape.LineTo(left, top);
}

void AppendRoundedRectangle(
    Marolvent::CShape2D& shape, float left, float top, float right, float bottom, float radius)
{
    // The radius is held to half the shorter side: a 40 by 10 rectangle asked for 8 gets 5. A
    // negative radius becomes 0, which gives square corners.
    radius = std::max(0.0f, std::min(radius, std::min(right - left, bottom - top) / 2.0f));
    // k is measured from the corner, not from the end of the arc: for radius 10 the controls lie
    // about 4.48 from the corner.
    const float k = radius * (1.0f - kArcKappa);
    shape.MoveTo(left + radius, top);
    shape.LineTo(right - radius, top);
    shape.CubicTo(right - k, top, right, top + k, right, top + radius);
    shape.LineTo(right, bottom - radius);
    shape.CubicTo(right, bottom - k, right - k, bottom, right - radius, bottom);
    shape.LineTo(left + radius, bottom);
    shape.CubicTo(left + k, bottom, left, bottom - k, left, bottom - radius);
    shape.LineTo(left, top + radius);
    shape.CubicTo(left, top + k, left + k, top, left + radius, top);
}

void AppendCircle(Marolvent::CShape2D& shape, float centreX, float centreY, float radius)
{
    AppendEllipse(shape, centreX, centreY, radius, radius, 0.0f);
}

void AppendEllipse(Marolvent::CShape2D& shape, float centreX, float centreY, float radiusX, float radiusY,
    float angle, uint32_t firstQuarter, uint32_t quarters)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    auto at = [&](float ux, float uy) {
        // (ux, uy) on the unturned ellipse, turned about the centre.
        return CFPoint { centreX + ux * c - uy * s, centreY + ux * s + uy * c };
    };
    const float kx = radiusX * kArcKappa;
    const float ky = radiusY * kArcKappa;
    // Each quarter: its start, two controls and its end, on the unturned ellipse.
    const CFPoint arcs[4][4] = {
        { { radiusX, 0.0f }, { radiusX, ky }, { kx, radiusY }, { 0.0f, radiusY } },
        { { 0.0f, radiusY }, { -kx, radiusY }, { -radiusX, ky }, { -radiusX, 0.0f } },
        { { -radiusX, 0.0f }, { -radiusX, -ky }, { -kx, -radiusY }, { 0.0f, -radiusY } },
        { { 0.0f, -radiusY }, { kx, -radiusY }, { radiusX, -ky }, { radiusX, 0.0f } },
    };
    // More than four would retrace the outline; zero appends nothing at all.
    quarters = std::min<uint32_t>(quarters, 4);
    for (uint32_t i = 0; i < quarters; ++i) {
        // The index wraps, so firstQuarter 3 with two quarters draws arcs 3 and 0.
        const CFPoint* arc = arcs[(firstQuarter + i) % 4];
        // Each arc starts where the one before ended, so a single move is enough. A partial
        // ellipse stops at its last arc's end, with no line back to the start.
        if (i == 0)
            shape.MoveToPoint(at(arc[0].x, arc[0].y));
        shape.CubicToPoints(at(arc[1].x, arc[1].y), at(arc[2].x, arc[2].y), at(arc[3].x, arc[3].y));
    }
}

} // namespace title
