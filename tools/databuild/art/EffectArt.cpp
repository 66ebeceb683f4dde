// The effects the world leaves behind, each a small particle simulation
// drawn frame by frame: fire balls, the shrapnel and ichor of a destroyed
// enemy, the acid splash of the worm's shot, the mine's great blast (whose
// body stays solid, since it hurts what it touches), and the puffs of
// picked-up goodies, crystals and shields. All play once at a frame a tick.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/TitlePaint.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "Effects";

const std::vector<CColor> kFireRamp = {
    { 255, 252, 230, 255 },
    { 255, 214, 100, 255 },
    { 255, 128, 36, 255 },
    { 196, 48, 22, 235 },
    { 70, 56, 54, 170 },
    { 40, 38, 42, 0 },
};
const std::vector<CColor> kSparkRamp = {
    { 255, 255, 220, 255 },
    { 255, 190, 80, 255 },
    { 200, 70, 20, 0 },
};
const std::vector<CColor> kIchorRamp = {
    { 220, 255, 110, 255 },
    { 130, 190, 40, 255 },
    { 70, 96, 24, 200 },
    { 50, 60, 20, 0 },
};
const CColor kEztBlue { 90, 190, 255, 255 };
const CColor kShieldPurple { 192, 0, 240, 255 };

float EaseOut(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return 1.0f - (1.0f - t) * (1.0f - t);
}

float Time(uint32_t index, uint32_t count)
{
    return count > 1 ? float(index) / float(count - 1) : 0.0f;
}

// An effect's last frames fade to nothing, but every picture needs some
// visible pixels: a faint ember where there are none.
void KeepVisible(CFrame& frame, const CColor& ember)
{
    if (frame.HasVisiblePixels())
        return;
    CShape2D dot;
    title::AppendCircle(dot, float(frame.GetWidth()) / 2.0f, float(frame.GetHeight()) / 2.0f, 1.5f);
    title::FillShape(frame, dot, WithAlpha(ember, 0.2f));
}

// Particles flying out from the centre in random directions.
std::vector<SParticle> Burst(CArtRandom& random, uint32_t count, float size, float minSpeed, float maxSpeed,
    float startRadius, float endRadius)
{
    std::vector<SParticle> particles;
    for (uint32_t i = 0; i < count; ++i) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float speed = size * random.Range(minSpeed, maxSpeed);
        SParticle p;
        p.m_X = std::cos(a) * size * random.Range(0.0f, 0.05f);
        p.m_Y = std::sin(a) * size * random.Range(0.0f, 0.05f);
        p.m_VelocityX = std::cos(a) * speed;
        p.m_VelocityY = std::sin(a) * speed;
        p.m_StartRadius = size * startRadius * random.Range(0.7f, 1.3f);
        p.m_EndRadius = size * endRadius * random.Range(0.7f, 1.3f);
        particles.push_back(p);
    }
    return particles;
}

void DrawFlash(CFrame& frame, float t, float until, float radius, const CColor& colour)
{
    if (t >= until)
        return;
    const float c = float(frame.GetWidth()) / 2.0f;
    const float k = 1.0f - t / until;
    CShape2D disc;
    title::AppendCircle(disc, c, c, radius * (0.5f + 0.5f * k));
    CGlowLayer flash(frame);
    flash.Fill(disc, WithAlpha(colour, k));
    flash.AddTo(frame, radius * 0.35f);
}

// A stroked ring glowing: its light round a hot line.
void DrawGlowingRing(CFrame& frame, float radius, const CColor& colour, float width, float blur)
{
    const float c = float(frame.GetWidth()) / 2.0f;
    CShape2D ring;
    title::AppendCircle(ring, c, c, radius);
    CGlowLayer glow(frame);
    glow.Stroke(ring, colour, width);
    glow.AddTo(frame, blur);
}

// A fire ball: billows that cool from white through orange to smoke, and
// embers thrown beyond them.
std::unique_ptr<CFrame> DrawFire(uint32_t seed, uint32_t size, uint32_t index, uint32_t count)
{
    const float t = Time(index, count);
    const float s = float(size);
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(size, size);
    CArtRandom random(seed);
    SParticleCloud billows { size, Burst(random, size > 64 ? 30 : 18, s, 0.1f, 0.28f, 0.09f, 0.19f), kFireRamp,
        s / 36.0f, false };
    for (SParticle& p : billows.m_Particles) {
        p.m_Birth = random.Range(0.0f, 0.25f);
        p.m_Death = random.Range(0.6f, 1.0f);
        p.m_Heat = random.Range(0.0f, 0.15f);
        p.m_Cooling = random.Range(0.85f, 1.1f);
        p.m_Drag = 0.85f;
    }
    // The hottest drawn last, on top.
    std::stable_sort(billows.m_Particles.begin(), billows.m_Particles.end(),
        [](const SParticle& a, const SParticle& b) { return a.m_Heat > b.m_Heat; });
    SParticleCloud embers { size, Burst(random, 10, s, 0.32f, 0.46f, 0.018f, 0.01f), kSparkRamp, 0.8f, true };
    for (SParticle& p : embers.m_Particles) {
        p.m_Death = random.Range(0.5f, 0.9f);
        p.m_Drag = 0.5f;
    }
    DrawParticles(*frame, billows, t);
    DrawParticles(*frame, embers, t);
    DrawFlash(*frame, t, 0.15f, s * 0.2f, CColor(255, 250, 220, 255));
    KeepVisible(*frame, kFireRamp[4]);
    return frame;
}

// A destroyed enemy: a flash, sparks streaking out, tumbling shards of
// hull, droplets of ichor and a puff of smoke.
std::unique_ptr<CFrame> DrawGore(uint32_t seed, uint32_t size, uint32_t index, uint32_t count)
{
    const float t = Time(index, count);
    const float s = float(size);
    const float c = s / 2.0f;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(size, size);
    CArtRandom random(seed);

    SParticleCloud smoke { size, Burst(random, 8, s, 0.05f, 0.14f, 0.08f, 0.2f),
        { { 110, 104, 100, 150 }, { 60, 58, 62, 90 }, { 40, 40, 44, 0 } }, s / 24.0f, false };
    DrawParticles(*frame, smoke, t);

    // The core's brief fire, smaller and quicker than a fire ball's.
    SParticleCloud core { size, Burst(random, size > 64 ? 12 : 8, s, 0.05f, 0.16f, 0.08f, 0.14f), kFireRamp,
        s / 40.0f, false };
    for (SParticle& p : core.m_Particles) {
        p.m_Death = random.Range(0.4f, 0.7f);
        p.m_Heat = random.Range(0.0f, 0.2f);
        p.m_Drag = 0.8f;
    }
    DrawParticles(*frame, core, t);

    SParticleCloud ichor { size, Burst(random, size > 64 ? 16 : 10, s, 0.18f, 0.42f, 0.04f, 0.03f),
        kIchorRamp, 0.7f, false };
    for (SParticle& p : ichor.m_Particles) {
        p.m_Death = random.Range(0.7f, 1.0f);
        p.m_Drag = 0.9f;
    }
    DrawParticles(*frame, ichor, t);

    // Shards: chips of hull that spin as they fly, lit by the way they face.
    const uint32_t shards = size > 64 ? 12 : 7;
    for (uint32_t i = 0; i < shards; ++i) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float reach = s * random.Range(0.18f, 0.42f) * (EaseOut(t) * 0.9f + 0.1f);
        const float spin = random.Range(-9.0f, 9.0f) * t + random.Range(0.0f, 6.0f);
        const float chip = std::max(2.0f, s * random.Range(0.03f, 0.055f));
        const SPose pose { c + std::cos(a) * reach, c + std::sin(a) * reach, spin, chip };
        const float fade = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
        const CColor metal = WithAlpha(Lit(CColor(150, 140, 130, 255), pose, { 1.0f, 0.0f }), fade);
        title::FillShape(*frame, PosedPolygon(pose, { { 1.2f, 0 }, { -0.6f, -1.0f }, { -1.0f, 0.7f } }), metal);
    }

    // Sparks: streaks from where they were a moment ago to where they are.
    std::unique_ptr<CFrame> sparks = CDataWriter::MakeFrame(size, size);
    const uint32_t sparkCount = size > 64 ? 18 : 12;
    for (uint32_t i = 0; i < sparkCount; ++i) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float speed = s * random.Range(0.3f, 0.5f);
        const float life = random.Range(0.35f, 0.7f);
        if (t >= life)
            continue;
        const float now = EaseOut(t / life) * speed;
        const float before = EaseOut(std::max(0.0f, t / life - 0.12f)) * speed;
        CShape2D streak;
        streak.MoveTo(c + std::cos(a) * before, c + std::sin(a) * before);
        streak.LineTo(c + std::cos(a) * now, c + std::sin(a) * now);
        title::OutlineShape(*sparks, streak, WithAlpha(Mixed(kSparkRamp[0], kSparkRamp[1], t / life), 1.0f - t / life),
            s > 64 ? 1.6f : 1.1f);
    }
    title::LayOver(*frame, *sparks, title::ELayerBlend::Add);
    DrawFlash(*frame, t, 0.2f, s * 0.16f, CColor(255, 245, 210, 255));
    KeepVisible(*frame, CColor(110, 104, 100, 255));
    return frame;
}

// The worm's acid hitting something: a splash ring and droplets.
std::unique_ptr<CFrame> DrawAcidSplash(uint32_t index, uint32_t count)
{
    constexpr uint32_t size = 40;
    const float t = Time(index, count);
    const float c = float(size) / 2.0f;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(size, size);
    CArtRandom random(31);
    DrawGlowingRing(*frame, 3.0f + 14.0f * EaseOut(t), WithAlpha(CColor(120, 255, 70, 255), 1.0f - t), 1.5f, 1.2f);
    SParticleCloud drops { size, Burst(random, 12, float(size), 0.2f, 0.45f, 0.05f, 0.03f), kIchorRamp, 0.6f, false };
    for (SParticle& p : drops.m_Particles)
        p.m_Drag = 0.9f;
    DrawParticles(*frame, drops, t);
    if (t < 0.5f) {
        CShape2D glob;
        title::AppendCircle(glob, c, c, 5.0f * (1.0f - 2.0f * t) + 0.5f);
        title::FillShape(*frame, glob, CColor(170, 255, 110, 255));
    }
    KeepVisible(*frame, kIchorRamp[1]);
    return frame;
}

// The mine's blast: a ball of fire whose body stays solid while it
// spreads (everything it touches is hurt), a shock ring racing ahead, and
// the fade at the end.
std::unique_ptr<CFrame> DrawHugeMine(uint32_t index, uint32_t count)
{
    constexpr uint32_t size = 160;
    const float t = Time(index, count);
    const float c = float(size) / 2.0f;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(size, size);
    static const CNoiseTable turbulence(913);
    const float radius = 16.0f + 56.0f * EaseOut(std::min(1.0f, t * 1.4f));
    const float opacity = t < 0.7f ? 1.0f : 1.0f - 0.85f * (t - 0.7f) / 0.3f;
    const float heat = 1.25f - 1.1f * t;

    // A ragged edge that churns as it grows.
    CShape2D body;
    constexpr uint32_t kPoints = 40;
    for (uint32_t k = 0; k <= kPoints; ++k) {
        const float a = 2.0f * kPi * float(k % kPoints) / float(kPoints);
        const float r = radius * (0.84f + 0.3f * turbulence.At(3.0f + std::cos(a) * 1.3f + t * 2.0f, 5.0f + std::sin(a) * 1.3f));
        if (k == 0)
            body.MoveTo(c + std::cos(a) * r, c + std::sin(a) * r);
        else
            body.LineTo(c + std::cos(a) * r, c + std::sin(a) * r);
    }
    FillShaded(*frame, body, [&](float x, float y) {
        const float d = std::hypot(x - c, y - c) / radius;
        const float n = turbulence.At(x / 14.0f + t * 4.0f, y / 14.0f - t * 2.0f);
        // Hottest in the middle, sooty toward the churning edge.
        const float temperature = std::clamp((1.0f - 0.9f * d * d) * heat + 0.6f * (n - 0.5f), 0.0f, 1.0f);
        const float at = (1.0f - temperature) * 4.0f;
        const size_t i = std::min<size_t>(3, size_t(at));
        CColor colour = Mixed(kFireRamp[i], kFireRamp[i + 1], at - float(i));
        // The body stays solid: its alpha never drops below the fade.
        return WithAlpha(colour, opacity);
    });
    if (t < 0.6f) {
        const float shock = std::min(76.0f, radius * 1.12f + 4.0f);
        DrawGlowingRing(*frame, shock, WithAlpha(CColor(255, 220, 150, 255), 1.0f - t / 0.6f), 3.0f, 2.0f);
        CShape2D line;
        title::AppendCircle(line, c, c, shock);
        title::OutlineShape(*frame, line, WithAlpha(CColor(255, 250, 230, 255), 0.8f * (1.0f - t / 0.6f)), 1.2f);
    }
    DrawFlash(*frame, t, 0.3f, 34.0f, CColor(255, 255, 240, 255));
    return frame;
}

// A ring of twinkles round a taken goody.
std::unique_ptr<CFrame> DrawPickupPuff(uint32_t index, uint32_t count)
{
    constexpr uint32_t size = 48;
    const float t = Time(index, count);
    const float c = float(size) / 2.0f;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(size, size);
    const float r = 4.0f + 16.0f * EaseOut(t);
    DrawGlowingRing(*frame, r, WithAlpha(CColor(255, 230, 150, 255), 0.8f * (1.0f - t)), 2.0f, 2.0f);
    CGlowLayer glows(*frame);
    std::vector<CShape2D> stars;
    for (uint32_t k = 0; k < 8; ++k) {
        const float a = 2.0f * kPi * float(k) / 8.0f + t * 0.8f;
        const float twinkle = (1.0f - t) * (k % 2 == 0 ? 3.5f : 2.5f) + 0.6f;
        const SPose star { c + std::cos(a) * r, c + std::sin(a) * r, t * 2.0f, twinkle };
        const CShape2D shape = PosedPolygon(star, { { 1, 0 }, { 0.2f, -0.2f }, { 0, -1 }, { -0.2f, -0.2f }, { -1, 0 },
                                                     { -0.2f, 0.2f }, { 0, 1 }, { 0.2f, 0.2f } });
        glows.Fill(shape, CColor(255, 220, 120, 200));
        stars.push_back(shape);
    }
    glows.AddTo(*frame, 1.0f);
    for (const CShape2D& shape : stars)
        title::FillShape(*frame, shape, WithAlpha(CColor(255, 252, 230, 255), 1.0f - 0.6f * t));
    KeepVisible(*frame, CColor(255, 230, 150, 255));
    return frame;
}

// A crystal taken: blue shards burst out and twinkle away.
std::unique_ptr<CFrame> DrawEztObtained(uint32_t index, uint32_t count)
{
    constexpr uint32_t size = 64;
    const float t = Time(index, count);
    const float c = float(size) / 2.0f;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(size, size);
    CArtRandom random(57);
    DrawGlowingRing(*frame, 6.0f + 22.0f * EaseOut(t), WithAlpha(kEztBlue, 0.9f * (1.0f - t)), 2.0f, 2.5f);
    CGlowLayer glows(*frame);
    std::vector<std::pair<CShape2D, float>> shards;
    for (uint32_t k = 0; k < 10; ++k) {
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float reach = random.Range(10.0f, 26.0f) * EaseOut(t);
        const float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        const SPose shard { c + std::cos(a) * reach, c + std::sin(a) * reach, a + t * random.Range(-4.0f, 4.0f),
            random.Range(2.0f, 3.5f) };
        const CShape2D shape = PosedPolygon(shard, { { 1.4f, 0 }, { 0, -0.6f }, { -1.0f, 0 }, { 0, 0.6f } });
        glows.Fill(shape, WithAlpha(kEztBlue, 0.8f * fade));
        shards.emplace_back(shape, fade);
    }
    glows.AddTo(*frame, 1.5f);
    for (const auto& [shape, fade] : shards)
        title::FillShape(*frame, shape, WithAlpha(CColor(200, 240, 255, 255), fade));
    DrawFlash(*frame, t, 0.3f, 12.0f, CColor(200, 240, 255, 255));
    KeepVisible(*frame, kEztBlue);
    return frame;
}

// A shield taken: a purple bubble of hexagons swells round the ship and
// fades.
std::unique_ptr<CFrame> DrawShieldObtained(uint32_t index, uint32_t count)
{
    constexpr uint32_t size = 96;
    const float t = Time(index, count);
    const float c = float(size) / 2.0f;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(size, size);
    const float r = 12.0f + 32.0f * EaseOut(t);
    const float fade = t < 0.4f ? 1.0f : 1.0f - (t - 0.4f) / 0.6f;
    CShape2D bubble;
    title::AppendCircle(bubble, c, c, r);
    FillShaded(*frame, bubble, [&](float x, float y) {
        const float d = std::hypot(x - c, y - c) / r;
        // A honeycomb: the offset from the nearest cell centre of a hexagon
        // grid, and how close that is to the cell's edge.
        const float px = (x - c) / 6.0f;
        const float py = (y - c) / 6.0f;
        auto cellOffset = [](float u, float v, float shiftU, float shiftV) {
            const float au = u - shiftU - 1.0f * std::floor((u - shiftU) / 1.0f) - 0.5f;
            const float av = v - shiftV - 1.732f * std::floor((v - shiftV) / 1.732f) - 0.866f;
            return CFPoint { au, av };
        };
        const CFPoint a = cellOffset(px, py, 0.0f, 0.0f);
        const CFPoint b = cellOffset(px, py, 0.5f, 0.866f);
        const CFPoint g = a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y ? a : b;
        const float hexRadius = std::max(std::fabs(g.x), std::fabs(g.x) * 0.5f + std::fabs(g.y) * 0.866f);
        const float edge = hexRadius > 0.42f ? 0.6f : 0.0f;
        const float alpha = std::clamp(0.12f + 0.6f * d * d * d + edge * (0.3f + 0.7f * d), 0.0f, 1.0f) * fade;
        return WithAlpha(Mixed(kShieldPurple, CColor(255, 200, 255, 255), d * d * 0.6f), alpha);
    });
    DrawGlowingRing(*frame, r, WithAlpha(CColor(230, 120, 255, 255), fade), 2.0f, 2.0f);
    KeepVisible(*frame, kShieldPurple);
    return frame;
}

struct SEffect {
    const char* m_pName;
    uint32_t m_Frames;
    std::unique_ptr<CFrame> (*m_pDraw)(uint32_t index, uint32_t count);
};

const SEffect kEffects[] = {
    { "Large Fire", 24, [](uint32_t i, uint32_t n) { return DrawFire(101, 96, i, n); } },
    { "SmallFire", 16, [](uint32_t i, uint32_t n) { return DrawFire(102, 48, i, n); } },
    { "Large Gore", 22, [](uint32_t i, uint32_t n) { return DrawGore(103, 96, i, n); } },
    { "Small Gore", 16, [](uint32_t i, uint32_t n) { return DrawGore(104, 48, i, n); } },
    { "Worm Shot", 12, &DrawAcidSplash },
    { "HugeMine", 30, &DrawHugeMine },
    { "Goodie PickUp Puff", 12, &DrawPickupPuff },
    { "EZT Obtained", 16, &DrawEztObtained },
    { "Shield Obtained", 16, &DrawShieldObtained },
};

void WriteEffects(CDataWriter& writer)
{
    const SSequenceOptions options;
    for (const SEffect& effect : kEffects) {
        WriteDrawnSequence(writer, kFolder, effect.m_pName, effect.m_Frames, options,
            [&effect](uint32_t index) { return effect.m_pDraw(index, effect.m_Frames); });
    }
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 220, "effects", &WriteEffects);

} // namespace
} // namespace sprite_art
