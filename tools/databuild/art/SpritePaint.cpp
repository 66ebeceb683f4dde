/*
 * Turns outlines given in a sprite's own frame into canvas shapes, colours them by a light fixed
 * to the screen, and paints them with the fills, strokes, blur and layers of TitlePaint. A pose
 * carries position, turn and scale: the Posed functions send each point through it, and Lit turns
 * a facet's normal by the same angle, so shape and shading agree at every heading. Glows are built
 * on a scratch frame of the target's size and then merged. Burst frames replay one seeded particle
 * list at different times, and a sequence is drawn whole before it is written.
 */
#include "art/SpritePaint.h"

#include <algorithm>
#include <cmath>

#include "DataWriter.h"
#include "art/TitlePaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

// Toward the light: the upper left of the screen.
constexpr float kLightX = -0.6f;
// With kLightX this is a unit vector (0.36 + 0.64 = 1), so its dot product with a unit normal
// stays within -1 to 1.
constexpr float kLightY = -0.8f;
constexpr float kAmbient = 0.62f;
constexpr float kDiffuse = 0.5f;
constexpr float kShade = 0.22f;

// Rounds to the nearest step, then clamps, so callers may pass overbright or negative values:
// 268.8 gives 255.
uint32_t Channel(float value)
{
    return uint32_t(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

float HeadingAngle(uint32_t index, uint32_t count)
{
    // Divides by count, not count - 1, because index count would repeat frame 0; count must not be
    // 0. Index 8 of 32 gives pi / 2, nose down the screen.
    return 2.0f * kPi * float(index) / float(count);
}

CFPoint SPose::At(float u, float v) const
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Scale 2 and angle pi / 2 send (30, 0) to (x, y + 60).
    return { x + (u * c - v * s) * scale, y + (u * s + v * c) * scale };
}

SPose SPose::Moved(float u, float v, float turn) const
{
    // The offset passes through At, so it is scaled and turned by the old angle; turn affects only
    // what is posed afterwards.
    const CFPoint p = At(u, v);
    return { p.x, p.y, angle + turn, scale };
}

CShape2D PosedPolygon(const SPose& pose, std::span<const CFPoint> points)
{
    CShape2D shape;
    bool first = true;
    for (const CFPoint& point : points) {
        const CFPoint at = pose.At(point);
        if (first)
            shape.MoveTo(at.x, at.y);
        else
            shape.LineTo(at.x, at.y);
        first = false;
    }
    // An empty list leaves the shape empty, with no contour to close.
    if (!first)
        shape.Close();
    return shape;
}

CShape2D PosedPolygon(const SPose& pose, std::initializer_list<CFPoint> points)
{
    return PosedPolygon(pose, std::span<const CFPoint>(points.begin(), points.size()));
}

CShape2D PosedMirror(const SPose& pose, std::initializer_list<CFPoint> points)
{
    std::vector<CFPoint> mirrored;
    // v is negated before posing, so the mirror line turns with the sprite. The points keep their
    // order, which reverses the winding.
    for (const CFPoint& point : points)
        mirrored.push_back({ point.x, -point.y });
    return PosedPolygon(pose, mirrored);
}

CShape2D PosedEllipse(const SPose& pose, float u, float v, float radiusU, float radiusV)
{
    CShape2D shape;
    const CFPoint centre = pose.At(u, v);
    // AppendEllipse works in canvas units, so the radii are scaled here and the turn is passed on.
    title::AppendEllipse(shape, centre.x, centre.y, radiusU * pose.scale, radiusV * pose.scale, pose.angle);
    return shape;
}

CShape2D PosedLine(const SPose& pose, float u1, float v1, float u2, float v2)
{
    CShape2D shape;
    shape.MoveToPoint(pose.At(u1, v1));
    shape.LineToPoint(pose.At(u2, v2));
    return shape;
}

CColor Lit(const CColor& base, const SPose& pose, CFPoint normal)
{
    const float c = std::cos(pose.angle);
    const float s = std::sin(pose.angle);
    float nx = normal.x * c - normal.y * s;
    float ny = normal.x * s + normal.y * c;
    const float length = std::sqrt(nx * nx + ny * ny);
    // A zero normal stays zero rather than dividing by zero, and the facet gets plain kAmbient.
    if (length > 0.0f) {
        nx /= length;
        ny /= length;
    }
    const float facing = nx * kLightX + ny * kLightY;
    // Runs from 0.40 facing away to 1.12 facing the light. A normal of (0, -1) at angle 0 has
    // facing 0.8 and factor 1.02.
    const float factor = kAmbient + (facing > 0.0f ? kDiffuse * facing : kShade * facing);
    return Scaled(base, factor);
}

CColor Scaled(const CColor& color, float factor)
{
    return CColor(Channel(float(color.GetRed()) * factor), Channel(float(color.GetGreen()) * factor),
        Channel(float(color.GetBlue()) * factor), color.GetAlpha());
}

CColor Mixed(const CColor& from, const CColor& to, float t)
{
    // The difference is taken in float so that it can be negative; a t outside 0 to 1 extrapolates
    // until Channel clamps it.
    auto mix = [t](uint8_t a, uint8_t b) { return Channel(float(a) + (float(b) - float(a)) * t); };
    return CColor(mix(from.GetRed(), to.GetRed()), mix(from.GetGreen(), to.GetGreen()),
        mix(from.GetBlue(), to.GetBlue()), mix(from.GetAlpha(), to.GetAlpha()));
}

CColor WithAlpha(const CColor& color, float alpha)
{
    // Replaces the colour's own alpha instead of multiplying it; 0.25 becomes 64.
    return CColor(color.GetRed(), color.GetGreen(), color.GetBlue(), Channel(alpha * 255.0f));
}

void AddGlow(CFrame& frame, const CShape2D& shape, const CColor& color, float blurRadius)
{
    std::unique_ptr<CFrame> glow = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    title::FillShape(*glow, shape, color);
    if (blurRadius > 0.0f)
        title::BlurFrame(*glow, blurRadius);
    title::LayOver(frame, *glow, title::ELayerBlend::Add);
}

void AddStrokeGlow(CFrame& frame, const CShape2D& shape, const CColor& color, float width, float blurRadius)
{
    std::unique_ptr<CFrame> glow = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    title::OutlineShape(*glow, shape, color, width);
    if (blurRadius > 0.0f)
        title::BlurFrame(*glow, blurRadius);
    title::LayOver(frame, *glow, title::ELayerBlend::Add);
}

void AddGlowUnder(CFrame& frame, const CShape2D& shape, const CColor& color, float blurRadius)
{
    std::unique_ptr<CFrame> glow = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    title::FillShape(*glow, shape, color);
    if (blurRadius > 0.0f)
        title::BlurFrame(*glow, blurRadius);
    // Over puts its second frame on top, so the picture is laid on the glow and the result copied
    // back into the caller's frame.
    title::LayOver(*glow, frame, title::ELayerBlend::Over);
    frame.CopyFrom(glow.get());
}

void FillWithRim(CFrame& frame, const CShape2D& shape, const CColor& fill, float rimWidth)
{
    title::FillShape(frame, shape, fill);
    title::OutlineShape(frame, shape, CColor(14, 18, 28, 230), rimWidth);
}

float CArtRandom::Next()
{
    // The state wraps modulo 2^32 by unsigned arithmetic. The top 24 bits fit a float exactly, so
    // the result stays below 1.
    m_State = m_State * 1664525u + 1013904223u;
    return float(m_State >> 8) / 16777216.0f;
}

std::unique_ptr<CFrame> DrawBurstFrame(const SBurstStyle& style, uint32_t index, uint32_t count)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(style.m_Size, style.m_Size);
    // Runs from 0 on the first frame to 1 on the last; a single frame is drawn at time 0.
    const float t = count > 1 ? float(index) / float(count - 1) : 0.0f;
    const float centre = float(style.m_Size) / 2.0f;
    // Fast at first, slowing as the air takes them.
    const float travel = 1.0f - (1.0f - t) * (1.0f - t);
    // Reseeded for every frame, so particle p has the same direction, speed and life throughout
    // the sequence.
    CArtRandom random(style.m_Seed);
    std::unique_ptr<CFrame> layer = CDataWriter::MakeFrame(style.m_Size, style.m_Size);
    for (uint32_t p = 0; p < style.m_Particles; ++p) {
        const float direction = random.Range(0.0f, 2.0f * kPi);
        const float speed = random.Range(0.35f, 1.0f);
        const float life = random.Range(0.6f, 1.0f);
        const float age = std::min(1.0f, t / life);
        // Skip only after all three draws, or the particles that follow would take different
        // random values once this one dies. At t = 1 every particle is skipped, since no life
        // exceeds 1.
        if (age >= 1.0f)
            continue;
        const float distance = style.m_Reach * speed * travel;
        const float radius = style.m_StartRadius + (style.m_EndRadius - style.m_StartRadius) * age;
        // Hot to warm over the first 0.4 of the age, then warm to cool: age 0.7 is halfway through
        // the second blend.
        const CColor color = age < 0.4f ? Mixed(style.m_Hot, style.m_Warm, age / 0.4f)
                                        : Mixed(style.m_Warm, style.m_Cool, (age - 0.4f) / 0.6f);
        CShape2D disc;
        title::AppendCircle(disc, centre + std::cos(direction) * distance, centre + std::sin(direction) * distance,
            radius);
        title::FillShape(*layer, disc, WithAlpha(color, 1.0f - age * age));
    }
    if (style.m_FlashRadius > 0.0f && t < 0.5f) {
        CShape2D core;
        // A flash radius of 10 gives 11 at t = 0 and 6 at t = 0.25.
        title::AppendCircle(core, centre, centre, style.m_FlashRadius * (1.0f - 2.0f * t) + 1.0f);
        title::FillShape(*layer, core, WithAlpha(style.m_Hot, 1.0f - t));
    }
    title::BlurFrame(*layer, style.m_Blur);
    title::LayOver(*frame, *layer, title::ELayerBlend::Over);
    // A last frame blurred away to nothing still needs visible pixels.
    if (!frame->HasVisiblePixels()) {
        CShape2D ember;
        title::AppendCircle(ember, centre, centre, 1.5f);
        title::FillShape(*frame, ember, WithAlpha(style.m_Cool, 0.25f));
    }
    return frame;
}

void WriteDrawnSequence(CDataWriter& writer, const std::string& folder, const std::string& name, uint32_t count,
    const SSequenceOptions& options, const std::function<std::unique_ptr<CFrame>(uint32_t)>& draw)
{
    // Keeps the frames alive until WriteSequence returns, as the list passed to it holds only raw
    // pointers.
    std::vector<std::unique_ptr<CFrame>> owned;
    std::vector<const CFrame*> frames;
    owned.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        owned.push_back(draw(i));
        frames.push_back(owned.back().get());
    }
    writer.WriteSequence(folder, name, frames, options);
}

} // namespace sprite_art
