// The drawing steps the title pictures are made of, each a thin call of the
// engine's own renderers on 32-bit frames with straight alpha: shapes are
// filled and outlined with the destination-alpha blend (so a zeroed layer
// gets anti-aliased alpha and an opaque picture stays opaque), layers are
// blurred with the stack blur and laid over a picture as a texture of a
// frame-sized rectangle.
#pragma once

#include <cstdint>

class CColor;
class CFrame;

namespace Marolvent {
class CShape2D;
}

namespace title {

// Source-over, or added light (the target's alpha is kept where it is
// opaque, so neither makes an opaque picture translucent).
enum class ELayerBlend { Over, Add };

void FillShape(CFrame& target, const Marolvent::CShape2D& shape, const CColor& color);
// A vertical gradient fill: rows at topY and above take topColor, rows at
// bottomY and below bottomColor, blended between; one clipped fill per row.
void FillShapeVertically(CFrame& target, const Marolvent::CShape2D& shape, const CColor& topColor,
    const CColor& bottomColor, float topY, float bottomY);
// An anti-aliased stroke of the shape's outlines, width in pixels.
void OutlineShape(CFrame& target, const Marolvent::CShape2D& shape, const CColor& color, float width);
// The stack blur of the whole frame, alpha-weighted.
void BlurFrame(CFrame& target, float radius);
// Lays layer (a frame of the target's size) over the target, shifted by
// (dx, dy) pixels.
void LayOver(CFrame& target, CFrame& layer, ELayerBlend blend, int32_t dx = 0, int32_t dy = 0);

// The pixel (blue, green, red, alpha bytes) at (x, y) of a plain 32-bit
// frame, for the procedural rasters; x and y must lie inside the frame.
uint8_t* PixelAt(CFrame& frame, uint32_t x, uint32_t y);

// Shape builders: closed outlines appended to a shape.
void AppendRectangle(Marolvent::CShape2D& shape, float left, float top, float right, float bottom);
// A rectangle whose corners are quarter circles of the radius.
void AppendRoundedRectangle(
    Marolvent::CShape2D& shape, float left, float top, float right, float bottom, float radius);
// A circle of four cubic arcs.
void AppendCircle(Marolvent::CShape2D& shape, float centreX, float centreY, float radius);
// An ellipse turned by angle (radians) about its centre, of four cubic arcs,
// or some of them: quarter 0 runs from the end of the x radius to the end of
// the y radius (downwards on the screen when unturned), 1 on to the far end
// of the x radius, 2 and 3 back round through the top.
void AppendEllipse(Marolvent::CShape2D& shape, float centreX, float centreY, float radiusX, float radiusY,
    float angle, uint32_t firstQuarter = 0, uint32_t quarters = 4);

} // namespace title
