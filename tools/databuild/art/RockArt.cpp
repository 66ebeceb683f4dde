// The debris: five asteroids and three pieces of space junk, each a spin
// of one canvas. An asteroid is an irregular vector outline over a
// noise-built surface (a dome with bumps, craters with raised rims, a
// mottled albedo) made once in the rock's own frame; each frame turns the
// outline and the surface together and lights every pixel from the upper
// left through the textured-shape renderer, so the light stays put while
// the rock tumbles. The junk is made the same way from hull plating, a
// fuel tank and a dish.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/TitlePaint.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "Debris";
constexpr uint32_t kSpinFrames = 32;

// The surface in the rock's own frame: colour (before light) and normal.
struct SSurfacePoint {
    float m_Red = 0.0f;
    float m_Green = 0.0f;
    float m_Blue = 0.0f;
    float m_NormalU = 0.0f;
    float m_NormalV = 0.0f;
    float m_NormalZ = 1.0f;
    float m_Shine = 0.0f;
};

using SurfaceFunction = std::function<SSurfacePoint(float u, float v)>;

// A surface sampled on a grid of the rock's frame (one sample a pixel,
// centred on the origin) and read back bilinearly when turned.
class CSurfaceMap {
public:
    CSurfaceMap(uint32_t side, const SurfaceFunction& surface)
        : m_Side(side)
        , m_Points(size_t(side) * side)
    {
        const float half = float(side) / 2.0f;
        for (uint32_t y = 0; y < side; ++y)
            for (uint32_t x = 0; x < side; ++x)
                m_Points[size_t(y) * side + x] = surface(float(x) + 0.5f - half, float(y) + 0.5f - half);
    }

    SSurfacePoint At(float u, float v) const
    {
        const float half = float(m_Side) / 2.0f;
        const float fx = std::clamp(u + half - 0.5f, 0.0f, float(m_Side) - 1.001f);
        const float fy = std::clamp(v + half - 0.5f, 0.0f, float(m_Side) - 1.001f);
        const uint32_t x0 = uint32_t(fx);
        const uint32_t y0 = uint32_t(fy);
        const float ax = fx - float(x0);
        const float ay = fy - float(y0);
        auto at = [this](uint32_t x, uint32_t y) -> const SSurfacePoint& {
            return m_Points[size_t(std::min(y, m_Side - 1)) * m_Side + std::min(x, m_Side - 1)];
        };
        const SSurfacePoint& a = at(x0, y0);
        const SSurfacePoint& b = at(x0 + 1, y0);
        const SSurfacePoint& c = at(x0, y0 + 1);
        const SSurfacePoint& d = at(x0 + 1, y0 + 1);
        auto mix = [ax, ay](float pa, float pb, float pc, float pd) {
            const float top = pa + (pb - pa) * ax;
            const float bottom = pc + (pd - pc) * ax;
            return top + (bottom - top) * ay;
        };
        SSurfacePoint p;
        p.m_Red = mix(a.m_Red, b.m_Red, c.m_Red, d.m_Red);
        p.m_Green = mix(a.m_Green, b.m_Green, c.m_Green, d.m_Green);
        p.m_Blue = mix(a.m_Blue, b.m_Blue, c.m_Blue, d.m_Blue);
        p.m_NormalU = mix(a.m_NormalU, b.m_NormalU, c.m_NormalU, d.m_NormalU);
        p.m_NormalV = mix(a.m_NormalV, b.m_NormalV, c.m_NormalV, d.m_NormalV);
        p.m_NormalZ = mix(a.m_NormalZ, b.m_NormalZ, c.m_NormalZ, d.m_NormalZ);
        p.m_Shine = mix(a.m_Shine, b.m_Shine, c.m_Shine, d.m_Shine);
        return p;
    }

private:
    uint32_t m_Side;
    std::vector<SSurfacePoint> m_Points;
};

// The outline and the surface turned by angle about the canvas centre,
// every pixel lit on the screen.
std::unique_ptr<CFrame> DrawTurned(uint32_t canvas, const std::vector<CFPoint>& outline, const CSurfaceMap& surface,
    float angle)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(canvas, canvas);
    const float centre = float(canvas) / 2.0f;
    const SPose pose { centre, centre, angle };
    const CShape2D shape = PosedPolygon(pose, outline);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    FillShaded(*frame, shape, [&](float x, float y) {
        const float dx = x - centre;
        const float dy = y - centre;
        const SSurfacePoint p = surface.At(dx * c + dy * s, -dx * s + dy * c);
        const float length = std::sqrt(p.m_NormalU * p.m_NormalU + p.m_NormalV * p.m_NormalV + p.m_NormalZ * p.m_NormalZ);
        const float nu = p.m_NormalU / length;
        const float nv = p.m_NormalV / length;
        const float nz = p.m_NormalZ / length;
        const float nx = nu * c - nv * s;
        const float ny = nu * s + nv * c;
        const float light = Diffuse(nx, ny, nz);
        const float spot = p.m_Shine > 0.0f ? p.m_Shine * 255.0f * Specular(nx, ny, nz, 18.0f) : 0.0f;
        auto channel = [&](float value) { return uint32_t(std::clamp(value * light + spot + 0.5f, 0.0f, 255.0f)); };
        return CColor(channel(p.m_Red), channel(p.m_Green), channel(p.m_Blue), 255);
    });
    title::OutlineShape(*frame, shape, CColor(16, 14, 14, 200), 1.0f);
    return frame;
}

// A closed outline of points round the origin: radius * (1 - roughness *
// a smoothed random wobble) at evenly spread angles.
std::vector<CFPoint> RockOutline(CArtRandom& random, uint32_t points, float radius, float roughness)
{
    std::vector<float> wobble(points);
    for (float& w : wobble)
        w = random.Next();
    std::vector<CFPoint> outline;
    for (uint32_t k = 0; k < points; ++k) {
        const float smooth = (wobble[(k + points - 1) % points] + 2.0f * wobble[k] + wobble[(k + 1) % points]) / 4.0f;
        const float a = 2.0f * kPi * float(k) / float(points);
        const float r = radius * (1.0f - roughness * smooth);
        outline.push_back({ std::cos(a) * r, std::sin(a) * r });
    }
    return outline;
}

// The outline's radius toward angle a, between its points.
float OutlineRadius(const std::vector<CFPoint>& outline, float a)
{
    const uint32_t count = uint32_t(outline.size());
    float at = a / (2.0f * kPi) * float(count);
    at -= std::floor(at / float(count)) * float(count);
    const uint32_t k = std::min(count - 1, uint32_t(at));
    const CFPoint& p = outline[k];
    const CFPoint& q = outline[(k + 1) % count];
    const float t = at - float(k);
    return std::hypot(p.x, p.y) * (1.0f - t) + std::hypot(q.x, q.y) * t;
}

struct SAsteroid {
    const char* m_pName;
    uint32_t m_Seed;
    uint32_t m_Canvas;
    uint32_t m_Points;
    float m_Roughness;
    // The outline squashed across to this fraction of its length.
    float m_Aspect;
    uint32_t m_Craters;
    CColor m_Colour;
    // +1 turns clockwise on the screen, -1 the other way.
    float m_Spin;
};

const SAsteroid kAsteroids[] = {
    { "Rock 1", 11, 112, 22, 0.28f, 0.86f, 7, { 138, 122, 108, 255 }, 1.0f },
    { "Rock 2", 12, 96, 18, 0.32f, 0.7f, 5, { 118, 112, 110, 255 }, -1.0f },
    { "Rock 3", 13, 80, 16, 0.3f, 0.78f, 4, { 150, 116, 88, 255 }, 1.0f },
    { "Rock 4", 14, 104, 20, 0.36f, 0.8f, 6, { 104, 100, 112, 255 }, -1.0f },
    { "Rock 5", 15, 64, 14, 0.3f, 0.66f, 3, { 146, 132, 112, 255 }, 1.0f },
};

void WriteAsteroid(CDataWriter& writer, const SAsteroid& rock)
{
    CArtRandom random(rock.m_Seed);
    const float radius = float(rock.m_Canvas) / 2.0f - 4.0f;
    std::vector<CFPoint> outline = RockOutline(random, rock.m_Points, radius, rock.m_Roughness);
    for (CFPoint& point : outline)
        point.y *= rock.m_Aspect;
    struct SCrater {
        float u, v, r;
    };
    std::vector<SCrater> craters;
    for (uint32_t k = 0; k < rock.m_Craters; ++k) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float d = random.Range(0.0f, 0.65f) * radius;
        craters.push_back({ std::cos(a) * d, std::sin(a) * d, radius * random.Range(0.1f, 0.24f) });
    }
    const CNoiseTable bumps(rock.m_Seed * 7 + 1, 8, 128, 4);
    const CNoiseTable mottle(rock.m_Seed * 7 + 2, 8, 128, 3);
    const float noiseScale = 8.0f / radius;
    // Height: a dome to the outline, bumps, bowl-shaped craters with rims.
    auto height = [&](float u, float v) {
        const float r = std::hypot(u, v);
        const float edge = OutlineRadius(outline, std::atan2(v, u));
        const float q = std::min(1.0f, r / std::max(1.0f, edge));
        float h = std::sqrt(std::max(0.0f, 1.0f - q * q)) * radius * 0.55f;
        h += (bumps.At(u * noiseScale * 0.5f, v * noiseScale * 0.5f) - 0.5f) * radius * 0.35f;
        for (const SCrater& crater : craters) {
            const float d = std::hypot(u - crater.u, v - crater.v) / crater.r;
            if (d < 1.0f)
                h -= crater.r * 0.45f * (1.0f - d * d);
            h += crater.r * 0.18f * std::exp(-((d - 1.0f) / 0.22f) * ((d - 1.0f) / 0.22f));
        }
        return h;
    };
    const CSurfaceMap surface(rock.m_Canvas, [&](float u, float v) {
        SSurfacePoint p;
        constexpr float e = 0.75f;
        p.m_NormalU = -(height(u + e, v) - height(u - e, v)) / (2.0f * e);
        p.m_NormalV = -(height(u, v + e) - height(u, v - e)) / (2.0f * e);
        p.m_NormalZ = 1.0f;
        const float m = mottle.At(u * noiseScale, v * noiseScale);
        const float shade = 0.7f + 0.6f * m;
        p.m_Red = float(rock.m_Colour.GetRed()) * shade;
        p.m_Green = float(rock.m_Colour.GetGreen()) * shade;
        p.m_Blue = float(rock.m_Colour.GetBlue()) * shade;
        // Crater floors are darker dust.
        for (const SCrater& crater : craters) {
            const float d = std::hypot(u - crater.u, v - crater.v) / crater.r;
            if (d < 0.9f) {
                p.m_Red *= 0.8f;
                p.m_Green *= 0.8f;
                p.m_Blue *= 0.82f;
            }
        }
        return p;
    });
    WriteDrawnSequence(writer, kFolder, rock.m_pName, kSpinFrames, SSequenceOptions {}, [&](uint32_t index) {
        return DrawTurned(rock.m_Canvas, outline, surface, rock.m_Spin * HeadingAngle(index, kSpinFrames));
    });
}

// Hull plating torn from a wreck: tilted plates with seams and rivets, a
// row of dead portholes and scorch marks.
SSurfacePoint HullPlate(float u, float v, const CNoiseTable& grime)
{
    SSurfacePoint p;
    const float cell = 14.0f;
    const float cu = std::floor(u / cell);
    const float cv = std::floor(v / cell);
    // Each plate is bent a little its own way.
    const uint32_t hash = uint32_t(int32_t(cu) * 73856093) ^ uint32_t(int32_t(cv) * 19349663);
    p.m_NormalU = float(int32_t(hash % 7) - 3) * 0.06f;
    p.m_NormalV = float(int32_t((hash / 7) % 7) - 3) * 0.06f;
    const float fu = u - cu * cell;
    const float fv = v - cv * cell;
    const bool seam = fu < 1.0f || fv < 1.0f;
    const bool rivet = (std::fabs(fu - 3.0f) < 0.8f || std::fabs(fu - 11.0f) < 0.8f) && std::fabs(fv - 2.5f) < 0.8f;
    const float dirt = grime.At(u / 12.0f, v / 12.0f);
    float shade = 0.85f + 0.3f * dirt;
    if (seam)
        shade *= 0.55f;
    if (rivet)
        shade *= 1.3f;
    // Scorched where the grime is thick.
    const float burn = std::clamp((dirt - 0.55f) * 4.0f, 0.0f, 1.0f);
    p.m_Red = (96.0f + 10.0f * burn) * shade * (1.0f - 0.5f * burn);
    p.m_Green = 102.0f * shade * (1.0f - 0.6f * burn);
    p.m_Blue = 114.0f * shade * (1.0f - 0.65f * burn);
    // Portholes along one band.
    const float pu = u - 7.0f * std::round(u / 7.0f);
    if (std::fabs(v + 6.0f) < 2.2f && std::fabs(pu) < 2.2f) {
        p.m_Red = 30.0f;
        p.m_Green = 40.0f;
        p.m_Blue = 52.0f;
        p.m_Shine = 0.8f;
    } else {
        p.m_Shine = 0.15f;
    }
    return p;
}

// A ribbed fuel tank: round across its axis (u), bands every few pixels.
SSurfacePoint FuelTank(float u, float v, const CNoiseTable& grime)
{
    SSurfacePoint p;
    const float across = std::clamp(v / 20.0f, -1.0f, 1.0f);
    p.m_NormalV = across;
    p.m_NormalU = 0.0f;
    p.m_NormalZ = std::sqrt(std::max(0.02f, 1.0f - across * across));
    const bool rib = std::fabs(u - 9.0f * std::round(u / 9.0f)) < 1.2f;
    const float dirt = grime.At(u / 10.0f, v / 10.0f);
    const float shade = (0.7f + 0.5f * dirt) * (rib ? 0.65f : 1.0f);
    // A faded warning stripe near one end.
    const bool stripe = u > 18.0f && u < 24.0f;
    p.m_Red = (stripe ? 170.0f : 128.0f) * shade;
    p.m_Green = (stripe ? 70.0f : 122.0f) * shade;
    p.m_Blue = (stripe ? 50.0f : 112.0f) * shade;
    p.m_Shine = 0.25f;
    return p;
}

// A broken antenna dish: a shallow bowl (lit from the far side inside),
// struts to a feed at its middle.
SSurfacePoint DishFragment(float u, float v, const CNoiseTable& grime)
{
    SSurfacePoint p;
    const float r = std::hypot(u, v);
    // Inside a bowl the slope faces inward.
    const float slope = std::min(1.0f, r / 38.0f) * 0.7f;
    p.m_NormalU = r > 0.0f ? -u / r * slope : 0.0f;
    p.m_NormalV = r > 0.0f ? -v / r * slope : 0.0f;
    p.m_NormalZ = 1.0f;
    const float dirt = grime.At(u / 9.0f, v / 9.0f);
    const bool ring = std::fabs(r - 12.0f) < 0.8f || std::fabs(r - 24.0f) < 0.8f;
    const bool strut = std::fabs(u) < 1.2f || std::fabs(v) < 1.2f;
    float shade = 0.65f + 0.55f * dirt;
    if (ring)
        shade *= 0.7f;
    if (strut && r < 30.0f && r > 5.0f)
        shade *= 0.6f;
    // Rust creeping in from the broken edge.
    const float rust = std::clamp((dirt - 0.5f) * 3.0f, 0.0f, 1.0f) * std::min(1.0f, r / 30.0f);
    p.m_Red = (150.0f + 40.0f * rust) * shade;
    p.m_Green = (148.0f - 40.0f * rust) * shade;
    p.m_Blue = (140.0f - 70.0f * rust) * shade;
    if (r < 4.0f) {
        p.m_Red = 90.0f;
        p.m_Green = 80.0f;
        p.m_Blue = 76.0f;
    }
    p.m_Shine = 0.2f;
    return p;
}

struct SJunk {
    const char* m_pName;
    uint32_t m_Canvas;
    std::vector<CFPoint> m_Outline;
    SSurfacePoint (*m_pSurface)(float u, float v, const CNoiseTable& grime);
    uint32_t m_Seed;
    float m_Spin;
};

void WriteJunk(CDataWriter& writer, const SJunk& junk)
{
    const CNoiseTable grime(junk.m_Seed, 8, 128, 4);
    const CSurfaceMap surface(junk.m_Canvas, [&](float u, float v) { return junk.m_pSurface(u, v, grime); });
    WriteDrawnSequence(writer, kFolder, junk.m_pName, kSpinFrames, SSequenceOptions {}, [&](uint32_t index) {
        return DrawTurned(junk.m_Canvas, junk.m_Outline, surface, junk.m_Spin * HeadingAngle(index, kSpinFrames));
    });
}

void WriteDebris(CDataWriter& writer)
{
    for (const SAsteroid& rock : kAsteroids)
        WriteAsteroid(writer, rock);
    // Torn edges: straight cuts with jagged breaks.
    const SJunk junk[] = {
        { "Rock Junk 1", 88,
            { { -36, -20 }, { -10, -24 }, { -4, -18 }, { 8, -25 }, { 34, -22 }, { 38, -6 }, { 30, 2 }, { 36, 14 },
                { 20, 22 }, { 6, 16 }, { -6, 24 }, { -30, 20 }, { -38, 4 }, { -32, -4 } },
            &HullPlate, 21, 1.0f },
        { "Rock Junk 2", 100,
            { { -44, -18 }, { -30, -21 }, { 30, -21 }, { 38, -14 }, { 34, -6 }, { 44, 0 }, { 36, 8 }, { 40, 16 },
                { 30, 21 }, { -30, 21 }, { -44, 18 }, { -47, 0 } },
            &FuelTank, 22, -1.0f },
        { "Rock Junk 3", 84,
            { { 0, -38 }, { 20, -33 }, { 33, -20 }, { 38, 0 }, { 26, 6 }, { 30, 16 }, { 14, 14 }, { 12, 30 }, { 0, 24 },
                { -14, 34 }, { -30, 22 }, { -37, 4 }, { -34, -16 }, { -20, -32 } },
            &DishFragment, 23, 1.0f },
    };
    for (const SJunk& piece : junk)
        WriteJunk(writer, piece);
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 250, "debris", &WriteDebris);

} // namespace
} // namespace sprite_art
