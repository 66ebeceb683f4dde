/*
 * Builds outlines for filling or stroking, and paints a blurred shape beneath a frame's content.
 * The shape builders share no state: each fills a fresh path, by itself or through the title art's
 * append helpers, and returns it by value. The glow painter works on a scratch frame and writes
 * the merged result back, so it belongs after the drawing it should lie beneath, and opaque pixels
 * already there will hide it.
 */
#include "art/SkinPaint.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "DataWriter.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace skin_art {
namespace {

constexpr float kPi = 3.14159265f;

// The outline of a rounded rectangle the other way round (anticlockwise on
// the screen), to cut holes.
void AppendReversedRoundedRect(
    CShape2D& shape, float left, float top, float right, float bottom, float radius)
{
    constexpr float kArcKappa = 0.5522847498f;
    // Half the shorter side is the largest corner that fits: a 20 by 8 box asked for radius 6 gets
    // 4. A box inset past its own middle has a negative side, and the outer max turns that into
    // radius 0.
    radius = std::max(0.0f, std::min(radius, std::min(right - left, bottom - top) / 2.0f));
    // Distance of the curve's control points from the square corner, so that one cubic follows a
    // quarter circle: radius 10 gives about 4.48.
    const float k = radius * (1.0f - kArcKappa);
    shape.MoveTo(left + radius, top);
    shape.CubicTo(left + k, top, left, top + k, left, top + radius);
    shape.LineTo(left, bottom - radius);
    shape.CubicTo(left, bottom - k, left + k, bottom, left + radius, bottom);
    shape.LineTo(right - radius, bottom);
    shape.CubicTo(right - k, bottom, right, bottom - k, right, bottom - radius);
    shape.LineTo(right, top + radius);
    shape.CubicTo(right, top + k, right - k, top, right - radius, top);
    shape.LineTo(left + radius, top);
}

} // namespace

CShape2D Polygon(std::initializer_list<CFPoint> points)
{
    CShape2D shape;
    bool first = true;
    for (const CFPoint& point : points) {
        if (first)
            shape.MoveTo(point.x, point.y);
        else
            shape.LineTo(point.x, point.y);
        first = false;
    }
    shape.Close();
    return shape;
}

CShape2D RoundedRect(float left, float top, float right, float bottom, float radius)
{
    CShape2D shape;
    title::AppendRoundedRectangle(shape, left, top, right, bottom, radius);
    return shape;
}

CShape2D RoundedRing(float left, float top, float right, float bottom, float radius, float thickness)
{
    CShape2D shape;
    title::AppendRoundedRectangle(shape, left, top, right, bottom, radius);
    // Taking the thickness off the radius keeps both corner arcs on one centre, so the band stays
    // equally wide round the bend: radius 6 and thickness 2 give an inner radius of 4.
    AppendReversedRoundedRect(shape, left + thickness, top + thickness, right - thickness, bottom - thickness,
        std::max(0.0f, radius - thickness));
    return shape;
}

CShape2D Ellipse(float centerX, float centerY, float radiusX, float radiusY)
{
    CShape2D shape;
    title::AppendEllipse(shape, centerX, centerY, radiusX, radiusY, 0.0f);
    return shape;
}

CShape2D Line(float x1, float y1, float x2, float y2)
{
    CShape2D shape;
    shape.MoveTo(x1, y1);
    shape.LineTo(x2, y2);
    return shape;
}

CShape2D Arc(float centerX, float centerY, float radius, float fromAngle, float toAngle)
{
    // One chord for each 7.5 degrees or part of it, and at least two: a sweep of 3.4 radians gives
    // 26. Only the count uses the absolute value, so an arc may also run backwards.
    const int steps = std::max(2, int(std::ceil(std::fabs(toAngle - fromAngle) / (kPi / 24.0f))));
    CShape2D shape;
    for (int i = 0; i <= steps; ++i) {
        const float angle = fromAngle + (toAngle - fromAngle) * float(i) / float(steps);
        const float x = centerX + radius * std::cos(angle);
        const float y = centerY + radius * std::sin(angle);
        if (i == 0)
            shape.MoveTo(x, y);
        else
            shape.LineTo(x, y);
    }
    return shape;
}

void PaintGlowUnder(CFrame& frame, const CShape2D& shape, const CColor& color, float blurRadius)
{
    // The same size as the frame, so the shape's coordinates hold on both.
    std::unique_ptr<CFrame> glow = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    title::FillShape(*glow, shape, color);
    title::BlurFrame(*glow, blurRadius);
    // What the frame holds goes over the glow, and the result back into it.
    title::LayOver(*glow, frame, title::ELayerBlend::Over);
    frame.CopyFrom(glow.get());
}

} // namespace skin_art
