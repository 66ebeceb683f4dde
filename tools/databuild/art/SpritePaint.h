// Painting steps for the game's sprites, on top of the title and skin art's
// (TitlePaint.h: fills, gradients, outlines, blur and layers; SkinPaint.h:
// polygons, ellipses, arcs): shapes given in a sprite's own frame and posed
// on a canvas, so a heading set turns the vector path itself; a fixed light
// from the upper left of the screen that shades each facet by the way it
// faces after the turn; glows; and the drawing of a whole sequence.
//
//   const SPose pose { 48.0f, 48.0f, HeadingAngle(i, 32) };
//   title::FillShape(*frame, PosedPolygon(pose, { { 30, 0 }, { -20, -24 }, { -20, 24 } }),
//       Lit(CColor(190, 200, 215, 255), pose, { 0.0f, -1.0f }));
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "graphics/shapes/Shape2D.h"

class CFrame;
class CDataWriter;
struct SSequenceOptions;

namespace sprite_art {

using Marolvent::CShape2D;

inline constexpr float kPi = 3.14159265358979f;

// Frame i of a heading set of count frames points at i * 2 pi / count,
// measured from +x toward +y (down the screen).
float HeadingAngle(uint32_t index, uint32_t count);

// Where a sprite's own frame lies on the canvas: u runs along the nose, v
// to the sprite's right (down the screen at angle 0); both are scaled, then
// turned by angle about (x, y).
struct SPose {
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
    float scale = 1.0f;
    CFPoint At(float u, float v) const;
    CFPoint At(const CFPoint& p) const { return At(p.x, p.y); }
    // The pose moved by (u, v) of its own frame and turned further by turn.
    SPose Moved(float u, float v, float turn = 0.0f) const;
};

CShape2D PosedPolygon(const SPose& pose, std::initializer_list<CFPoint> points);
CShape2D PosedPolygon(const SPose& pose, std::span<const CFPoint> points);
// The same outline mirrored across the nose line (v negated), for the
// sprite's other side.
CShape2D PosedMirror(const SPose& pose, std::initializer_list<CFPoint> points);
CShape2D PosedEllipse(const SPose& pose, float u, float v, float radiusU, float radiusV);
CShape2D PosedLine(const SPose& pose, float u1, float v1, float u2, float v2);

// The colour of a facet whose outward normal, in the sprite's own frame, is
// normal, lit from the upper left of the screen whatever the pose's turn.
CColor Lit(const CColor& base, const SPose& pose, CFPoint normal);
CColor Scaled(const CColor& color, float factor);
CColor Mixed(const CColor& from, const CColor& to, float t);
CColor WithAlpha(const CColor& color, float alpha);

// The shape filled on a scratch layer, blurred and added over the frame as
// light (a glow round bright parts, an exhaust, a muzzle flash).
void AddGlow(CFrame& frame, const CShape2D& shape, const CColor& color, float blurRadius);
// A stroke of the shape's outline glowing the same way (rings, arcs, bolts).
void AddStrokeGlow(CFrame& frame, const CShape2D& shape, const CColor& color, float width, float blurRadius);
// The same laid under what the frame holds (a halo behind a body).
void AddGlowUnder(CFrame& frame, const CShape2D& shape, const CColor& color, float blurRadius);
// A filled shape with a dark rim, so it reads over light and dark ground.
void FillWithRim(CFrame& frame, const CShape2D& shape, const CColor& fill, float rimWidth = 1.0f);

// A small, fixed linear congruential generator: the art's particles come
// out the same on every build.
class CArtRandom {
public:
    explicit CArtRandom(uint32_t seed)
        : m_State(seed * 2654435761u + 1013904223u)
    {
    }
    // In [0, 1).
    float Next();
    float Range(float low, float high) { return low + (high - low) * Next(); }

private:
    uint32_t m_State;
};

// A burst of glowing particles that fly out, cool and fade: explosions,
// puffs, sparks. Frame index of count, on a size x size canvas centred on
// the burst.
struct SBurstStyle {
    uint32_t m_Seed = 1;
    uint32_t m_Particles = 24;
    uint32_t m_Size = 64;
    // How far the fastest particle gets by the last frame, in pixels.
    float m_Reach = 26.0f;
    // Particle radius at the start and the end.
    float m_StartRadius = 3.0f;
    float m_EndRadius = 5.0f;
    CColor m_Hot { 255, 250, 220, 255 };
    CColor m_Warm { 255, 170, 60, 255 };
    CColor m_Cool { 120, 40, 20, 255 };
    // A bright core that shrinks over the first frames.
    float m_FlashRadius = 10.0f;
    float m_Blur = 2.0f;
};
std::unique_ptr<CFrame> DrawBurstFrame(const SBurstStyle& style, uint32_t index, uint32_t count);

// Draws count frames with draw and writes them as one sequence.
void WriteDrawnSequence(CDataWriter& writer, const std::string& folder, const std::string& name, uint32_t count,
    const SSequenceOptions& options, const std::function<std::unique_ptr<CFrame>(uint32_t)>& draw);

} // namespace sprite_art
