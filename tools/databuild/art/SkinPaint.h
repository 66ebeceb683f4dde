// Shapes and a shadow for the builder's interface art (skin images, icons,
// cursors), on top of the title art's painting steps (art/TitlePaint.h:
// fills, gradients, outlines, blur and layers by the engine's own
// renderers). The shapes come back whole, ready to fill or stroke.
//
//   std::unique_ptr<CFrame> icon = CDataWriter::MakeFrame(16, 16);
//   title::FillShape(*icon, skin_art::Polygon({ { 1, 3 }, { 15, 3 }, { 15, 14 }, { 1, 14 } }), ink);
#pragma once

#include <initializer_list>

#include "foundation/math/Point.h"
#include "graphics/shapes/Shape2D.h"

class CColor;
class CFrame;

namespace skin_art {

using Marolvent::CShape2D;

// Pixel coordinates: pixel (x, y) covers x..x+1, y..y+1.
// A closed polygon through the points.
CShape2D Polygon(std::initializer_list<CFPoint> points);
CShape2D RoundedRect(float left, float top, float right, float bottom, float radius);
// The band between a rounded rectangle and the one inset by thickness: the
// inner outline runs the other way round, so the non-zero fill leaves a hole.
CShape2D RoundedRing(float left, float top, float right, float bottom, float radius, float thickness);
CShape2D Ellipse(float centerX, float centerY, float radiusX, float radiusY);
// Open paths, for outlines.
CShape2D Line(float x1, float y1, float x2, float y2);
// A circular arc (angles in radians, y down) in chords finer than a pixel.
CShape2D Arc(float centerX, float centerY, float radius, float fromAngle, float toAngle);

// A soft shadow or glow: the shape filled on a scratch layer, blurred with
// the stack blur (whole-pixel radius, so along a straight edge it is the
// same everywhere) and laid under what the frame already holds.
void PaintGlowUnder(CFrame& frame, const CShape2D& shape, const CColor& color, float blurRadius);

} // namespace skin_art
