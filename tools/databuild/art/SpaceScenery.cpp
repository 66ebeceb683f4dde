/*
 * Paints planets, gas clouds, star clusters, galaxies and single stars into a frame the caller
 * supplies. Seeds drive the noise and the random placement, while light, tilt and falloff are
 * worked out from coordinates. Depth comes purely from the order of drawing: what lies behind goes
 * in first, and soft light is gathered on separate layers and added before the sharp shapes that
 * must stay crisp on top. The nebula is the exception, as it writes its pixels straight into the
 * frame and replaces what was there.
 */
#include "art/SpaceScenery.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "DataWriter.h"
#include "art/SkinPaint.h"
#include "art/SpritePaint.h"
#include "art/TitleNoise.h"
#include "art/TitlePaint.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

// Rounds to the nearest whole number by adding a half before the cast cuts the fraction off. The
// clamp has to come before the cast, since converting an out-of-range float to uint8_t is
// undefined; callers rely on it for sums that pass 255.
uint8_t Byte(float value)
{
    return uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

// Half of the ring band round (x, y): the far half (behind the planet, on
// the upper side of its tilted ellipse) or the near one.
CShape2D RingHalf(float x, float y, float inner, float outer, float tilt, bool far)
{
    constexpr uint32_t kSteps = 48;
    // Height of the ellipse over its width. DrawRing divides by the same 0.28 to undo it, so the
    // two must change together or the bands no longer follow the ring's edges.
    constexpr float kFlatten = 0.28f;
    const float c = std::cos(tilt);
    const float s = std::sin(tilt);
    auto at = [&](float radius, float a) {
        const float u = std::cos(a) * radius;
        const float v = std::sin(a) * radius * kFlatten;
        return CFPoint { x + u * c - v * s, y + u * s + v * c };
    };
    // With y down, the sine is negative from pi to two pi, which puts that half on the upper side
    // before the tilt is applied.
    const float from = far ? kPi : 0.0f;
    CShape2D half;
    for (uint32_t k = 0; k <= kSteps; ++k) {
        const CFPoint p = at(outer, from + kPi * float(k) / float(kSteps));
        if (k == 0)
            half.MoveToPoint(p);
        else
            half.LineToPoint(p);
    }
    // The inner edge is walked back from the far end, so the two edges join into one band; walked
    // forwards, the outline would cross itself.
    for (uint32_t k = 0; k <= kSteps; ++k)
        half.LineToPoint(at(inner, from + kPi - kPi * float(k) / float(kSteps)));
    half.Close();
    return half;
}

// Shades one half of the ring by turning each pixel back into the ring's flat plane and reading
// its distance from the planet there. The style's reach must be above 1.3, because the band's
// width is a divisor. At radius 100 and the default reach of 1.9 the band runs from 130 to 190.
void DrawRing(CFrame& frame, float x, float y, float radius, const SPlanetStyle& style, bool far)
{
    const float inner = radius * 1.3f;
    const float outer = radius * style.m_RingReach;
    const CShape2D half = RingHalf(x, y, inner, outer, style.m_RingTilt, far);
    const float c = std::cos(style.m_RingTilt);
    const float s = std::sin(style.m_RingTilt);
    FillShaded(frame, half, [&](float px, float py) {
        // Bands by the distance out along the ring's own plane.
        const float dx = px - x;
        const float dy = py - y;
        // Undoes RingHalf's mapping: first the tilt is turned back, then the flattening is divided
        // out. Without tilt, a pixel 28 below the centre lies 100 out in the ring's plane.
        const float u = dx * c + dy * s;
        const float v = (-dx * s + dy * c) / 0.28f;
        // 0 at the inner edge and 1 at the outer one, so the pattern scales with the ring.
        const float d = (std::sqrt(u * u + v * v) - inner) / (outer - inner);
        // The two sines multiply to between -1 and 1, which keeps the opacity factor between 0.1
        // and 1.
        const float band = 0.55f + 0.45f * std::sin(d * 31.0f) * std::sin(d * 7.0f + 1.0f);
        // A thin division at 0.58 to 0.66 of the way out, left at 15 percent opacity; on a band
        // from 130 to 190 that is about 165 to 170.
        const float gap = std::fabs(d - 0.62f) < 0.04f ? 0.15f : 1.0f;
        // The far half lies in the planet's shadow where it passes behind.
        const float light = far ? 0.75f : 1.0f;
        return CColor(Byte(float(style.m_Ring.GetRed()) * light), Byte(float(style.m_Ring.GetGreen()) * light),
            Byte(float(style.m_Ring.GetBlue()) * light), Byte(float(style.m_Ring.GetAlpha()) * band * gap));
    });
}

} // namespace

// Draws from back to front: the far half of the ring, the disc, then the near half, so the planet
// appears to sit inside its ring. The air goes in before the disc for a sprite and after it for a
// picture. The radius must be above zero, as it is a divisor throughout.
void DrawPlanet(CFrame& frame, float x, float y, float radius, const SPlanetStyle& style)
{
    const bool ringed = style.m_Ring.GetAlpha() > 0;
    if (ringed)
        DrawRing(frame, x, y, radius, style, true);
    CShape2D disc;
    title::AppendCircle(disc, x, y, radius);
    // The glow of the air on the sunward limb: an arc, so a crescent's
    // night side stays clear.
    const float sun = std::atan2(-0.8f, -0.6f);
    const CShape2D limb = skin_art::Arc(x, y, radius, sun - 1.7f, sun + 1.7f);
    // A big planet's air is as thick as a screen's worth shows it.
    const float airWidth = std::clamp(radius * 0.1f, 1.5f, 24.0f);
    // Width and blur both follow a tenth of the radius within their own limits: radius 10 gives
    // 1.5 and 2, radius 100 gives 10 and 10, radius 400 gives 24 and 20.
    const float airBlur = std::clamp(radius * 0.1f, 2.0f, 20.0f);
    const bool hasAir = style.m_Atmosphere.GetAlpha() > 0;
    if (hasAir && style.m_bNightClear) {
        // A sprite: laid under the disc, so the air shows only round it.
        std::unique_ptr<CFrame> air = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
        title::OutlineShape(*air, limb, style.m_Atmosphere, airWidth);
        title::BlurFrame(*air, airBlur);
        title::LayOver(*air, frame, title::ELayerBlend::Over);
        frame.CopyFrom(air.get());
    }
    const CNoiseTable surface(style.m_Seed, 8, 256, 5);
    const CNoiseTable cloud(style.m_Seed + 1, 8, 256, 4);
    // Makes the disc's diameter span 6 noise units at any size, so a larger planet gets larger
    // features, not more of them. The noise is read at frame coordinates, so moving the planet
    // also changes which part of the pattern it shows.
    const float scale = 3.0f / radius;
    SLight light { -0.6f, -0.8f, style.m_LightDepth };
    // The light must have length 1 for the dot product below to be the cosine of the angle to the
    // sun. Depth 0.9 gives a z of about 0.67; depth -0.5 gives about -0.45, which leaves the
    // middle of the disc dark.
    const float length = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    light = { light.x / length, light.y / length, light.z / length };
    FillShaded(frame, disc, [&](float px, float py) {
        const float nx = std::clamp((px - x) / radius, -1.0f, 1.0f);
        const float ny = std::clamp((py - y) / radius, -1.0f, 1.0f);
        // The third part of the unit sphere's normal, pointing at the viewer: 0.6 across and 0
        // down give 0.8. Pixels on the rim can lie just outside the circle, and the max keeps the
        // root from going negative there.
        const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
        float tone;
        if (style.m_bBanded) {
            // Bands across the tilt of the ring's plane, bent by turbulence.
            const float along = ny * std::cos(style.m_RingTilt) - nx * std::sin(style.m_RingTilt);
            const float warp = surface.At(px * scale * 0.6f, py * scale * 0.6f) - 0.5f;
            // The sine's argument covers 18 radians from pole to pole, nearly three light and dark
            // cycles. The cloud noise is read by latitude alone, so it varies the contrast between
            // bands but not along one.
            tone = 0.5f + 0.5f * std::sin(along * 9.0f + warp * 4.0f) * (0.6f + 0.4f * cloud.At(along * 3.0f, 0.5f));
        } else {
            const float land = title::SmoothStep(0.48f, 0.56f, surface.At(px * scale, py * scale));
            const float clouds = title::SmoothStep(0.5f, 0.7f, cloud.At(px * scale * 1.4f, py * scale * 0.8f));
            // The brighter of the two wins, so cloud covers land without adding to it: full land
            // alone gives 0.75, and only cloud reaches 1.
            tone = std::max(land * 0.75f, clouds);
        }
        const float facing = nx * light.x + ny * light.y + nz * light.z;
        // A soft terminator: full light facing the sun, none a little past
        // the edge of the lit side.
        const float lit = title::SmoothStep(-0.15f, 0.45f, facing);
        // Grows steeply toward the limb: 0 at the disc's centre, 0.125 where nz is 0.5, and 1 at
        // the edge. The factor lit keeps it off the night side.
        const float rim = std::pow(1.0f - nz, 3.0f) * lit;
        const CColor base = Mixed(style.m_Dark, style.m_Light, tone);
        // The 0.06 leaves a trace of the surface on the unlit side. Full light gives 1.06, and the
        // rim adds more, so Byte has to cap the channels.
        const float shade = 0.06f + 1.0f * lit;
        const CColor shaded(Byte(float(base.GetRed()) * shade + float(style.m_Atmosphere.GetRed()) * rim * 0.7f),
            Byte(float(base.GetGreen()) * shade + float(style.m_Atmosphere.GetGreen()) * rim * 0.7f),
            Byte(float(base.GetBlue()) * shade + float(style.m_Atmosphere.GetBlue()) * rim * 0.7f), 255);
        // The night side fades out before the light is quite gone: lit 0.5 gives opacity 0.6,
        // below about 0.04 it is 0, and from about 0.81 it is full.
        if (style.m_bNightClear)
            return WithAlpha(shaded, std::clamp(lit * 1.3f - 0.05f, 0.0f, 1.0f));
        return shaded;
    });
    if (hasAir && !style.m_bNightClear) {
        // A picture: the air added as light over the limb and the sky
        // beside it.
        CGlowLayer air(frame);
        // Added after the disc is filled, so the light falls on the limb too, but before the near
        // half of the ring, which stays in front of it.
        air.Stroke(limb, style.m_Atmosphere, airWidth);
        air.AddTo(frame, airBlur);
    }
    if (ringed)
        DrawRing(frame, x, y, radius, style, false);
}

void DrawNebulaPuff(CFrame& frame, uint32_t seed, const CColor& inner, const CColor& outer, float opacity)
{
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    const float cx = float(width) / 2.0f;
    const float cy = float(height) / 2.0f;
    // Half the shorter side, so a distance of 1 in u and v touches the nearest edges of the frame.
    const float reach = float(std::min(width, height)) / 2.0f;
    const CNoiseTable gas(seed, 8, 128, 5);
    const CNoiseTable warp(seed + 7, 8, 128, 3);
    // Starts seeds at different places in the noise, in 17 steps: seed 20 gives 3 times 0.37, or
    // 1.11.
    const float offset = float(seed % 17) * 0.37f;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const float u = (float(x) + 0.5f - cx) / reach;
            const float v = (float(y) + 0.5f - cy) / reach;
            // A ragged edge: the reach itself wanders with the noise.
            const float edge = 0.55f + 0.45f * warp.At(std::atan2(v, u) * 1.2732f + offset, 3.0f);
            // 1 at the centre, falling to 0 where the distance equals the ragged edge, and held at
            // 0 beyond. With an edge of 0.8, a distance of 0.4 gives 0.75.
            const float falloff = std::max(0.0f, 1.0f - (u * u + v * v) / (edge * edge));
            // Shifts the gas lookup by a second noise, in opposite directions on the two axes, so
            // the wisps bend.
            const float w = warp.At(u * 1.5f + offset, v * 1.5f) - 0.5f;
            const float n = gas.At(u * 2.2f + w + offset, v * 2.2f - w);
            const float density = title::SmoothStep(0.38f, 0.72f, n) * falloff;
            // The faintest wisps are cut away: they would only widen the
            // sprite's solid mask without showing.
            const float alpha = density * opacity;
            // Skipped pixels keep what the frame held. At opacity 0.5 this drops densities below
            // 0.24, and an opacity under 0.12 draws nothing at all.
            if (alpha < 0.12f)
                continue;
            const CColor colour = Mixed(outer, inner, std::min(1.0f, density * 1.6f));
            uint8_t* pixel = title::PixelAt(frame, x, y);
            // Stored directly in blue, green, red, alpha order, with no blending and no scaling of
            // the colour by its opacity.
            pixel[0] = colour.GetBlue();
            pixel[1] = colour.GetGreen();
            pixel[2] = colour.GetRed();
            pixel[3] = Byte(alpha * 255.0f);
        }
    }
}

void DrawBrightStar(CFrame& frame, float x, float y, float size, const CColor& tint)
{
    CGlowLayer glow(frame);
    CShape2D halo;
    title::AppendCircle(halo, x, y, size * 0.3f);
    glow.Fill(halo, WithAlpha(tint, 0.8f));
    // Each line runs through the centre to both sides, so two angles give four spikes.
    for (const float a : { 0.0f, kPi / 2.0f }) {
        CShape2D spike;
        spike.MoveTo(x - std::cos(a) * size, y - std::sin(a) * size);
        spike.LineTo(x + std::cos(a) * size, y + std::sin(a) * size);
        glow.Stroke(spike, WithAlpha(tint, 0.9f), 1.2f);
    }
    // The glow is blurred and added first, so the core drawn next keeps a sharp edge. Size 20
    // gives 2.4 for both the blur and the core's radius; small stars stop at 1.
    glow.AddTo(frame, std::max(1.0f, size * 0.12f));
    CShape2D core;
    title::AppendCircle(core, x, y, std::max(1.0f, size * 0.12f));
    title::FillShape(frame, core, Mixed(tint, CColor(255, 255, 255, 255), 0.7f));
}

void DrawStarCluster(CFrame& frame, uint32_t seed, uint32_t count, const CColor& tint)
{
    // Every star takes its values from this one sequence in a fixed order, so adding, removing or
    // moving a draw changes the stars after it.
    CArtRandom random(seed);
    const float cx = float(frame.GetWidth()) / 2.0f;
    const float cy = float(frame.GetHeight()) / 2.0f;
    const float reach = float(std::min(frame.GetWidth(), frame.GetHeight())) / 2.0f - 3.0f;
    CGlowLayer halos(frame);
    // Stars wait here until the blurred halos are in the frame; filled inside the loop, they would
    // be veiled by the light added later.
    std::vector<std::pair<CShape2D, CColor>> stars;
    for (uint32_t i = 0; i < count; ++i) {
        // Crowded toward the middle.
        const float a = random.Range(0.0f, 2.0f * kPi);
        // Multiplying two draws favours short distances: 0.5 and 0.5 land at a quarter of the
        // reach.
        const float d = reach * random.Next() * random.Next();
        const float x = cx + std::cos(a) * d;
        const float y = cy + std::sin(a) * d;
        const float level = random.Next();
        const CColor colour = Mixed(tint, CColor(255, 255, 255, 255), 0.3f + 0.5f * level);
        CShape2D star;
        title::AppendCircle(star, x, y, 0.7f + 0.9f * level);
        stars.emplace_back(star, colour);
        if (level > 0.6f) {
            CShape2D halo;
            title::AppendCircle(halo, x, y, 2.5f + 2.0f * level);
            halos.Fill(halo, WithAlpha(tint, 0.6f));
        }
    }
    halos.AddTo(frame, 2.0f);
    for (const auto& [star, colour] : stars)
        title::FillShape(frame, star, colour);
}

void DrawGalaxy(CFrame& frame, uint32_t seed, const CColor& tint, float tilt)
{
    const float cx = float(frame.GetWidth()) / 2.0f;
    const float cy = float(frame.GetHeight()) / 2.0f;
    const float reach = float(std::min(frame.GetWidth(), frame.GetHeight())) / 2.0f - 2.0f;
    CArtRandom random(seed);
    // The arms get a layer of their own, so the blur softens them without touching what the frame
    // already holds.
    std::unique_ptr<CFrame> layer = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    const float c = std::cos(tilt);
    const float s = std::sin(tilt);
    // Two arms of dots winding out from the core, seen flattened.
    for (uint32_t arm = 0; arm < 2; ++arm) {
        for (uint32_t k = 0; k < 60; ++k) {
            const float t = float(k) / 60.0f;
            // The second arm starts half a turn from the first, and each winds through about 3.5
            // radians. The small random turn here and the random stretch of the radius below break
            // up the regular spiral.
            const float a = float(arm) * kPi + t * 3.6f + random.Range(-0.2f, 0.2f);
            const float r = reach * (0.1f + 0.85f * t) * random.Range(0.85f, 1.15f);
            // Flattened first and tilted afterwards, so the tilt turns the whole ellipse; the
            // bulge takes the same tilt to stay in line with the arms.
            const float u = std::cos(a) * r;
            const float v = std::sin(a) * r * 0.45f;
            CShape2D dot;
            title::AppendCircle(dot, cx + u * c - v * s, cy + u * s + v * c, 1.0f + 1.5f * (1.0f - t));
            // Opacity falls from 0.65 at the core to about 0.16 at the tips, while the dots shrink
            // from radius 2.5 to about 1.
            title::FillShape(*layer, dot, WithAlpha(tint, 0.5f * (1.0f - t) + 0.15f));
        }
    }
    title::BlurFrame(*layer, 1.5f);
    title::LayOver(frame, *layer, title::ELayerBlend::Over);
    // Comes after the arms, so the core's light brightens their inner ends instead of being
    // covered by them.
    CGlowLayer core(frame);
    CShape2D bulge;
    title::AppendEllipse(bulge, cx, cy, reach * 0.22f, reach * 0.12f, tilt);
    core.Fill(bulge, Mixed(tint, CColor(255, 250, 230, 255), 0.6f));
    core.AddTo(frame, 2.0f);
}

} // namespace sprite_art
