/*
 * Paints lit surfaces, glows, darkened areas and particles into a CFrame. One fixed light feeds
 * Diffuse and Specular; FillPosedBall evaluates both per pixel in the shader it hands to
 * FillShaded, and FillBall is its round case. Glow marks and particles take another path: they go
 * onto a separate layer, which is blurred at most once and then laid over the frame. A CGlowLayer
 * therefore draws nothing until AddTo. CNoiseTable stands apart: it pays for its noise in the
 * constructor so that lookups stay cheap.
 */
#include "art/WorldPaint.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "DataWriter.h"
#include "art/TitleNoise.h"
#include "art/TitlePaint.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"

namespace sprite_art {

namespace {

// The renderables' blend flag that composes with the target's alpha.
constexpr uint32_t kDestinationAlpha = 2;

uint8_t Byte(float value)
{
    // Clamping comes before the cast because converting an out-of-range float to uint8_t is
    // undefined. Adding 0.5 makes the truncation round to nearest: 122.6 gives 123, and 300 gives
    // 255.
    return uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

} // namespace

SLight ScreenLight()
{
    // The sprites' facets are lit from (-0.6, -0.8) on the screen; a
    // surface facing the viewer catches it at a slant.
    constexpr float x = -0.6f, y = -0.8f, z = 0.9f;
    // The length is about 1.345, so the unit light is roughly (-0.446, -0.595, 0.669). Diffuse and
    // Specular rely on it being normalised.
    const float length = std::sqrt(x * x + y * y + z * z);
    return { x / length, y / length, z / length };
}

void FillShaded(CFrame& frame, const CShape2D& shape, const PixelShader& shader)
{
    // An empty shape has no bounds worth shading, so it leaves before any texture is made.
    if (shape.GetPointCount() == 0)
        return;
    CRect bounds;
    shape.GetBounds(bounds);
    // The shaded box reaches past the outline so that partly covered edge pixels also find a
    // colour in the texture. The right and bottom ends are exclusive, hence 2 there against 1 on
    // the left and top.
    const int32_t left = std::max<int32_t>(0, bounds.left - 1);
    const int32_t top = std::max<int32_t>(0, bounds.top - 1);
    const int32_t right = std::min<int32_t>(int32_t(frame.GetWidth()), bounds.right + 2);
    const int32_t bottom = std::min<int32_t>(int32_t(frame.GetHeight()), bounds.bottom + 2);
    if (right <= left || bottom <= top)
        return;
    // The texture is as large as the frame, so a texel has the same coordinates as the pixel it
    // colours and the shader works in frame positions. Only the box around the shape is filled in.
    std::unique_ptr<CFrame> texture = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const CColor colour = shader(float(x) + 0.5f, float(y) + 0.5f);
            uint8_t* pixel = title::PixelAt(*texture, uint32_t(x), uint32_t(y));
            // Channels are stored in the order blue, green, red, alpha.
            pixel[0] = colour.GetBlue();
            pixel[1] = colour.GetGreen();
            pixel[2] = colour.GetRed();
            pixel[3] = colour.GetAlpha();
        }
    }
    CShape2DTexturedShapeRenderer textured;
    textured.m_pShape = &shape;
    textured.m_pTexture = texture.get();
    textured.m_Color = CColor(255, 255, 255, 255);
    textured.m_Flags = kDestinationAlpha;
    frame.Render(&textured);
}

float Diffuse(float nx, float ny, float nz)
{
    const SLight light = ScreenLight();
    const float facing = nx * light.x + ny * light.y + nz * light.z;
    // The 0.22 is ambient light. A normal facing the viewer gets 0.22 + 1.05 * 0.669, about 0.92;
    // one pointing straight at the light gets 1.27, and one pointing straight away drops to 0.14.
    return 0.22f + 1.05f * std::max(0.0f, facing) + 0.08f * std::min(0.0f, facing);
}

float Specular(float nx, float ny, float nz, float shininess)
{
    // The half vector between the light and the viewer (0, 0, 1).
    const SLight light = ScreenLight();
    float hx = light.x, hy = light.y, hz = light.z + 1.0f;
    const float length = std::sqrt(hx * hx + hy * hy + hz * hz);
    hx /= length;
    hy /= length;
    hz /= length;
    // Negative products are cut to 0 before the power, which would otherwise be undefined for
    // fractional exponents. The peak of 1 lies where the normal meets the half vector; a normal
    // facing the viewer has a product of about 0.913, which an exponent of 28 reduces to about
    // 0.08.
    return std::pow(std::max(0.0f, nx * hx + ny * hy + nz * hz), shininess);
}

void FillBall(CFrame& frame, float x, float y, float radius, const CColor& base, float shine)
{
    FillPosedBall(frame, { x, y, 0.0f, 1.0f }, 0.0f, 0.0f, radius, radius, base, shine);
}

void FillPosedBall(CFrame& frame, const SPose& pose, float u, float v, float radiusU, float radiusV,
    const CColor& base, float shine)
{
    const CShape2D ellipse = PosedEllipse(pose, u, v, radiusU, radiusV);
    const CFPoint centre = pose.At(u, v);
    const float c = std::cos(pose.angle);
    const float s = std::sin(pose.angle);
    // The floor keeps the divisions in the shader finite when a radius or the scale is 0.
    const float ru = std::max(1e-3f, radiusU * pose.scale);
    const float rv = std::max(1e-3f, radiusV * pose.scale);
    FillShaded(frame, ellipse, [&](float px, float py) {
        // Into the ellipse's own frame, normalised to the unit ball.
        const float dx = px - centre.x;
        const float dy = py - centre.y;
        // The offset is turned back by the pose's angle and divided by the radii. FillShaded also
        // asks for pixels just outside the ellipse, so the values are clamped here and the root
        // below is guarded against a negative argument.
        const float lu = std::clamp((dx * c + dy * s) / ru, -1.0f, 1.0f);
        const float lv = std::clamp((-dx * s + dy * c) / rv, -1.0f, 1.0f);
        const float nz = std::sqrt(std::max(0.0f, 1.0f - lu * lu - lv * lv));
        // The normal back onto the screen.
        const float nx = lu * c - lv * s;
        const float ny = lu * s + lv * c;
        const float diffuse = Diffuse(nx, ny, nz);
        // The spot is added equally to the three colour channels, so it whitens the base rather
        // than brightening its hue. A shine of 0.6 adds up to 153.
        const float spot = shine * 255.0f * Specular(nx, ny, nz, 28.0f);
        return CColor(Byte(float(base.GetRed()) * diffuse + spot), Byte(float(base.GetGreen()) * diffuse + spot),
            Byte(float(base.GetBlue()) * diffuse + spot), base.GetAlpha());
    });
    // The rim is drawn after the fill, otherwise the shaded surface would cover its inner half.
    title::OutlineShape(frame, ellipse, CColor(14, 18, 28, 200), 1.0f);
}

CShape2D ZigZag(CArtRandom& random, CFPoint from, CFPoint to, uint32_t steps, float jitter)
{
    CShape2D path;
    path.MoveToPoint(from);
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float length = std::max(1e-3f, std::sqrt(dx * dx + dy * dy));
    // The unit vector at right angles to the line. When both ends coincide, the floor on length
    // avoids a division by zero and the vector becomes 0, so nothing is pushed.
    const float sideX = -dy / length;
    const float sideY = dx / length;
    // Only inner points are jittered, with one random draw each, so the stroke meets both ends
    // exactly. Four steps give points at 0.25, 0.5 and 0.75 of the way; 0 or 1 step gives a
    // straight line.
    for (uint32_t i = 1; i < steps; ++i) {
        const float t = float(i) / float(steps);
        const float push = random.Range(-jitter, jitter);
        path.LineTo(from.x + dx * t + sideX * push, from.y + dy * t + sideY * push);
    }
    path.LineToPoint(to);
    return path;
}

// The scale is computed from m_Resolution, which works because that member is declared first and
// so initialised first. The defaults of 8 cells and 256 texels give 32 texels per lattice unit.
// Zero arguments are raised to 1.
CNoiseTable::CNoiseTable(uint32_t seed, uint32_t cells, uint32_t resolution, uint32_t octaves)
    : m_Resolution(resolution == 0 ? 1 : resolution)
    , m_CellsToTexels(float(m_Resolution) / float(cells == 0 ? 1 : cells))
{
    const title::CValueNoise noise(seed, cells == 0 ? 1 : cells);
    m_Values.resize(size_t(m_Resolution) * m_Resolution);
    for (uint32_t y = 0; y < m_Resolution; ++y) {
        for (uint32_t x = 0; x < m_Resolution; ++x)
            m_Values[size_t(y) * m_Resolution + x]
                = noise.Fractal(float(x) / m_CellsToTexels, float(y) / m_CellsToTexels, octaves);
    }
}

float CNoiseTable::At(float x, float y) const
{
    const float tx = x * m_CellsToTexels;
    const float ty = y * m_CellsToTexels;
    const float fx = std::floor(tx);
    const float fy = std::floor(ty);
    const int32_t size = int32_t(m_Resolution);
    // The remainder of a negative number is negative in C++, so size is added before the second
    // remainder. With the defaults, x = -0.01 lies at texel -0.32: it blends texel 255 with texel
    // 0, weighting the latter 0.68.
    auto wrap = [size](int64_t i) { return size_t(((i % size) + size) % size); };
    const size_t x0 = wrap(int64_t(fx));
    const size_t y0 = wrap(int64_t(fy));
    const size_t x1 = (x0 + 1) % size_t(size);
    const size_t y1 = (y0 + 1) % size_t(size);
    const float ax = tx - fx;
    const float ay = ty - fy;
    const float* v = m_Values.data();
    const float top = v[y0 * size_t(size) + x0] + (v[y0 * size_t(size) + x1] - v[y0 * size_t(size) + x0]) * ax;
    const float bottom = v[y1 * size_t(size) + x0] + (v[y1 * size_t(size) + x1] - v[y1 * size_t(size) + x0]) * ax;
    return top + (bottom - top) * ay;
}

CGlowLayer::CGlowLayer(const CFrame& like)
    : m_Width(like.GetWidth())
    , m_Height(like.GetHeight())
{
}

CGlowLayer::~CGlowLayer() = default;

void CGlowLayer::Fill(const CShape2D& shape, const CColor& colour)
{
    // Width 0 marks a fill, so a Stroke of width 0 is drawn as a fill too.
    m_Marks.push_back({ shape, colour, 0.0f });
}

void CGlowLayer::Stroke(const CShape2D& shape, const CColor& colour, float width)
{
    m_Marks.push_back({ shape, colour, width });
}

void CGlowLayer::AddTo(CFrame& frame, float blurRadius)
{
    // The drawn shapes' bounds, widened by the strokes and the blur's reach.
    int32_t left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const SMark& mark : m_Marks) {
        if (mark.m_Shape.GetPointCount() == 0)
            continue;
        CRect bounds;
        mark.m_Shape.GetBounds(bounds);
        // Half the stroke plus twice the blur radius, with 2 pixels to spare: a width of 4 and a
        // blur of 3 give 10.
        const int32_t reach = int32_t(std::ceil(mark.m_Width / 2.0f + 2.0f * blurRadius)) + 2;
        left = std::min(left, bounds.left - reach);
        top = std::min(top, bounds.top - reach);
        right = std::max(right, bounds.right + reach);
        bottom = std::max(bottom, bounds.bottom + reach);
    }
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, int32_t(std::min<uint32_t>(m_Width, frame.GetWidth())));
    bottom = std::min(bottom, int32_t(std::min<uint32_t>(m_Height, frame.GetHeight())));
    // With no drawable marks the limits keep their inverted start values, so this test also covers
    // an empty layer.
    if (right <= left || bottom <= top)
        return;
    std::unique_ptr<CFrame> layer = CDataWriter::MakeFrame(uint32_t(right - left), uint32_t(bottom - top));
    for (const SMark& mark : m_Marks) {
        // A copy is moved into the small layer's coordinates, and LayOver's offset moves the
        // result back. The stored marks stay in frame coordinates and are not cleared, so another
        // AddTo draws them again.
        CShape2D shifted(mark.m_Shape);
        for (uint32_t i = 0; i < shifted.GetPointCount(); ++i) {
            const CFPoint p = shifted.GetPoint(i);
            shifted.SetPoint(i, { p.x - float(left), p.y - float(top) });
        }
        if (mark.m_Width > 0.0f)
            title::OutlineShape(*layer, shifted, mark.m_Colour, mark.m_Width);
        else
            title::FillShape(*layer, shifted, mark.m_Colour);
    }
    if (blurRadius > 0.0f)
        title::BlurFrame(*layer, blurRadius);
    title::LayOver(frame, *layer, title::ELayerBlend::Add, left, top);
}

void DarkenArea(CFrame& frame, const CRect& bounds, const std::function<float(float x, float y)>& inside,
    float opacity, float softness)
{
    // Clamped while still signed, since a negative bound would turn into a huge unsigned one.
    const uint32_t left = uint32_t(std::clamp<int32_t>(bounds.left, 0, int32_t(frame.GetWidth())));
    const uint32_t top = uint32_t(std::clamp<int32_t>(bounds.top, 0, int32_t(frame.GetHeight())));
    const uint32_t right = uint32_t(std::clamp<int32_t>(bounds.right, 0, int32_t(frame.GetWidth())));
    const uint32_t bottom = uint32_t(std::clamp<int32_t>(bounds.bottom, 0, int32_t(frame.GetHeight())));
    for (uint32_t y = top; y < bottom; ++y) {
        for (uint32_t x = left; x < right; ++x) {
            const float distance = inside(float(x) + 0.5f, float(y) + 0.5f);
            // Full opacity from softness pixels inside the edge, half on the edge, none from
            // softness pixels outside. With opacity 0.8 a blue of 200 on the edge becomes 200 -
            // 192 * 0.4, rounded to 123. Alpha is left alone.
            const float amount = opacity * (1.0f - title::SmoothStep(-softness, softness, distance));
            if (amount <= 0.0f)
                continue;
            uint8_t* pixel = title::PixelAt(frame, x, y);
            const uint8_t deep[3] = { 8, 3, 2 };
            for (int i = 0; i < 3; ++i)
                pixel[i] = Byte(float(pixel[i]) + (float(deep[i]) - float(pixel[i])) * amount);
        }
    }
}

void DrawParticles(CFrame& frame, const SParticleCloud& cloud, float t)
{
    const float centre = float(cloud.m_Size) / 2.0f;
    std::unique_ptr<CFrame> layer = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    for (const SParticle& p : cloud.m_Particles) {
        // Birth is inclusive and death exclusive, so age stays below 1 for normal lifetimes.
        if (t < p.m_Birth || t >= p.m_Death)
            continue;
        const float age = (t - p.m_Birth) / std::max(1e-3f, p.m_Death - p.m_Birth);
        // Distance travelled with a drag that eases the speed off.
        const float travel = age - 0.5f * p.m_Drag * age * age;
        // Velocity is scaled by the particle's own age, so it counts pixels over its life: 20 with
        // a drag of 0.6 covers 14 by death.
        const float x = centre + p.m_X + p.m_VelocityX * travel;
        const float y = centre + p.m_Y + p.m_VelocityY * travel;
        const float radius = p.m_StartRadius + (p.m_EndRadius - p.m_StartRadius) * age;
        const float heat = std::clamp(p.m_Heat + p.m_Cooling * age, 0.0f, 1.0f);
        CColor colour = CColor(255, 255, 255, 255);
        if (!cloud.m_Ramp.empty()) {
            // Heat picks a place between two neighbouring ramp colours: 0.5 on a ramp of four
            // gives 1.5, an even mix of the second and third. Heat 1 lands on the last colour,
            // which has no neighbour to mix with.
            const float at = heat * float(cloud.m_Ramp.size() - 1);
            const size_t index = std::min(cloud.m_Ramp.size() - 1, size_t(at));
            colour = index + 1 < cloud.m_Ramp.size()
                ? Mixed(cloud.m_Ramp[index], cloud.m_Ramp[index + 1], at - float(index))
                : cloud.m_Ramp.back();
        }
        // Fades over the last third of its life.
        const float fade = age < 0.66f ? 1.0f : 1.0f - (age - 0.66f) / 0.34f;
        const float alpha = float(colour.GetAlpha()) / 255.0f * p.m_Opacity * fade;
        if (alpha <= 0.0f || radius <= 0.0f)
            continue;
        CShape2D disc;
        title::AppendCircle(disc, x, y, radius);
        title::FillShape(*layer, disc, WithAlpha(colour, alpha));
    }
    if (cloud.m_Blur > 0.0f)
        title::BlurFrame(*layer, cloud.m_Blur);
    title::LayOver(frame, *layer, cloud.m_bAdditive ? title::ELayerBlend::Add : title::ELayerBlend::Over);
}

} // namespace sprite_art
