// Painting steps for the world's sprites (enemies, crystals, rocks,
// pickups, effects) on top of the sprite art's (SpritePaint.h: posed
// shapes, facets lit from the upper left, glows): surfaces shaded pixel by
// pixel under the same light and laid into a vector outline through the
// textured-shape renderer, lit balls, lightning, and a small particle
// simulation for the effects.
//
//   FillShaded(*frame, PosedPolygon(pose, hull), [&](float x, float y) { return RockColour(x, y); });
//   FillBall(*frame, 32, 32, 14, CColor(120, 60, 150, 255));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "art/SpritePaint.h"
#include "foundation/math/Rect.h"

class CFrame;

namespace sprite_art {

// The light's direction on the screen (toward the upper left, as Lit has
// it) and in depth, normalised: surfaces facing the viewer get some of it.
struct SLight {
    float x;
    float y;
    float z;
};
SLight ScreenLight();

// The colour of a surface point from its screen position (pixel centres).
using PixelShader = std::function<CColor(float x, float y)>;

// Fills the shape with the shader's colours through the textured-shape
// renderer: the shape's anti-aliased outline, the shader's surface.
void FillShaded(CFrame& frame, const CShape2D& shape, const PixelShader& shader);

// The brightness (about 0.2 to 1.3) of a surface whose normal is (nx, ny,
// nz) under the screen light, with a little ambient; and the specular
// highlight's strength (0 to 1) for a shininess exponent.
float Diffuse(float nx, float ny, float nz);
float Specular(float nx, float ny, float nz, float shininess);

// A ball lit from the upper left: diffuse shading, a specular spot, and a
// dark rim so it reads over any ground.
void FillBall(CFrame& frame, float x, float y, float radius, const CColor& base, float shine = 0.6f);
// The same for an ellipse of the pose's own frame (centre (u, v), radii
// along and across the nose), shaded as a squashed ball turned with it.
void FillPosedBall(CFrame& frame, const SPose& pose, float u, float v, float radiusU, float radiusV,
    const CColor& base, float shine = 0.6f);

// A jagged stroke from one point to another: steps segments whose inner
// points are pushed sideways by up to jitter pixels.
CShape2D ZigZag(CArtRandom& random, CFPoint from, CFPoint to, uint32_t steps, float jitter);

// Fractal value noise sampled once onto a grid and read back with
// bilinear filtering: many times cheaper than the noise itself where a
// picture samples it at every pixel of every frame. It tiles with a period
// of `cells` lattice units in both directions.
class CNoiseTable {
public:
    CNoiseTable(uint32_t seed, uint32_t cells = 8, uint32_t resolution = 256, uint32_t octaves = 4);
    // In [0, 1], at (x, y) in lattice units; any coordinate wraps.
    float At(float x, float y) const;

private:
    uint32_t m_Resolution;
    float m_CellsToTexels;
    std::vector<float> m_Values;
};

// Glows gathered and drawn at once: the shapes are kept, then filled or
// stroked onto one layer that covers only them and the blur's reach,
// blurred once and added to a frame as light. Cheaper than a blur of the
// whole frame per glowing part, and on a large picture much cheaper.
class CGlowLayer {
public:
    explicit CGlowLayer(const CFrame& like);
    ~CGlowLayer();
    void Fill(const CShape2D& shape, const CColor& colour);
    void Stroke(const CShape2D& shape, const CColor& colour, float width);
    void AddTo(CFrame& frame, float blurRadius);

private:
    struct SMark {
        CShape2D m_Shape;
        CColor m_Colour;
        // 0 fills the shape; otherwise the stroke's width.
        float m_Width;
    };
    uint32_t m_Width;
    uint32_t m_Height;
    std::vector<SMark> m_Marks;
};

// Darkens the frame toward the deep of space by up to opacity where
// inside (a signed distance in pixels, negative inside the area) is
// below 0, fading out over softness pixels either side of the edge. Only
// the pixels within bounds (left, top, right, bottom) are looked at.
void DarkenArea(CFrame& frame, const CRect& bounds, const std::function<float(float x, float y)>& inside,
    float opacity, float softness);

// A cloud of particles moving out from the centre of a square canvas,
// each a blurred disc whose colour follows a ramp over its life: fire
// balls, smoke, gore, sparkles. The whole history is a function of time,
// so any frame can be drawn on its own.
struct SParticle {
    // Start offset from the centre, velocity (pixels over the whole
    // effect), radius at birth and death, birth and death as fractions of
    // the effect's time.
    float m_X = 0.0f;
    float m_Y = 0.0f;
    float m_VelocityX = 0.0f;
    float m_VelocityY = 0.0f;
    float m_StartRadius = 1.0f;
    float m_EndRadius = 1.0f;
    float m_Birth = 0.0f;
    float m_Death = 1.0f;
    // Where on the ramp the particle starts (0 hot) and how far it cools.
    float m_Heat = 0.0f;
    float m_Cooling = 1.0f;
    // Slowing: 0 keeps the speed, 1 stops the particle by its death.
    float m_Drag = 0.6f;
    float m_Opacity = 1.0f;
};

struct SParticleCloud {
    uint32_t m_Size = 64;
    std::vector<SParticle> m_Particles;
    std::vector<CColor> m_Ramp;
    float m_Blur = 1.5f;
    // Added as light rather than laid over.
    bool m_bAdditive = false;
};

// The cloud at time t in [0, 1], drawn onto frame (its centre is the
// canvas centre).
void DrawParticles(CFrame& frame, const SParticleCloud& cloud, float t);

} // namespace sprite_art
