/*
 * Paints a sky in two stages that have to run in order. PaintNebula overwrites each pixel and sets
 * its alpha to 255, so it would erase stars drawn earlier; PaintStarField then adds its light on
 * top. The nebula is computed directly per pixel from four noise fields, while the stars are drawn
 * as shapes on two scratch layers that are laid over the target at the end. The variation comes
 * from the caller's seeds and the pixel positions.
 */
#include "art/TitleSky.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "DataWriter.h"
#include "art/TitleNoise.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "foundation/math/Random.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"

namespace title {

namespace {

// Channels on the 0 to 255 scale, kept as floats so that sums may pass 255 and keep their
// fractions until ToByte.
struct SRgb {
    float r, g, b;
};

SRgb Mix(const SRgb& a, const SRgb& b, float t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

uint8_t ToByte(float value)
{
    // The clamp comes before the conversion because a float outside the byte's range has no
    // defined result: 299 becomes 255 and -3 becomes 0.
    return uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

// A fixed per-pixel dither in [-0.5, 0.5), so gentle gradients do not band.
float Dither(uint32_t x, uint32_t y)
{
    // Different multipliers for x and y keep the pattern from being the same along rows and
    // columns; the unsigned products simply wrap.
    uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return float(h & 0xFFu) / 256.0f - 0.5f;
}

} // namespace

void PaintNebula(CFrame& target, uint32_t seed)
{
    PaintNebula(target, seed, SNebulaStyle {});
}

void PaintNebula(CFrame& target, uint32_t seed, const SNebulaStyle& style)
{
    // Four consecutive seeds are used, so nebulae whose seeds differ by less than four share some
    // of their noise seeds.
    const CValueNoise gas(seed);
    const CValueNoise warp(seed + 1);
    const CValueNoise tint(seed + 2);
    const CValueNoise dust(seed + 3);
    const uint32_t width = target.GetWidth();
    const uint32_t height = target.GetHeight();
    // Noise coordinates divide both axes by the longer side, so the gas is not stretched on a wide
    // picture. At 800 by 600, u runs to about 1 and v to about 0.75.
    const float span = float(std::max(width, height));

    auto rgb = [](const CColor& c) { return SRgb { float(c.GetRed()), float(c.GetGreen()), float(c.GetBlue()) }; };
    const SRgb groundTop = rgb(style.m_GroundTop);
    const SRgb groundBottom = rgb(style.m_GroundBottom);
    // The local names match the default style only; another style may put different colours here.
    const SRgb magenta = rgb(style.m_GasA);
    const SRgb violet = rgb(style.m_GasB);
    const SRgb teal = rgb(style.m_GasC);
    const SRgb core = rgb(style.m_Core);

    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const float u = float(x) / span;
            const float v = float(y) / span;
            const float fu = float(x) / float(width);
            const float fv = float(y) / float(height);

            // Domain warping bends the gas into wisps.
            const float wx = u * 3.2f + 1.6f * (warp.Fractal(u * 2.0f, v * 2.0f, 3) - 0.5f);
            // The added offsets read another part of the same noise. Without them both axes would
            // be pushed equally and the gas would bend only along the diagonal.
            const float wy = v * 3.2f + 1.6f * (warp.Fractal(u * 2.0f + 9.3f, v * 2.0f + 4.1f, 3) - 0.5f);
            const float n = gas.Fractal(wx, wy, 6);

            // A band across the picture (by default from the lower left to
            // the upper right).
            const float across = (fu * style.m_BandU + fv * style.m_BandV - style.m_BandOffset) / style.m_BandWidth;
            // The band fades smoothly: 1 on its middle line, about 0.37 one m_BandWidth away and
            // 0.02 at two. The width is a divisor and must not be zero.
            const float band = std::exp(-across * across);
            float density = SmoothStep(0.36f, 0.80f, n) * (style.m_OutsideBand + (1.0f - style.m_OutsideBand) * band);
            const float lanes = SmoothStep(0.56f, 0.74f, dust.Fractal(u * 5.0f, v * 5.0f, 5));
            // A full dust lane still lets 35% of the gas through.
            density *= 1.0f - 0.65f * lanes;

            // The tint passes through the middle colour: t = 0.25 is halfway from the first to the
            // second, 0.75 halfway from the second to the third.
            const float t = tint.Fractal(u * 2.5f, v * 2.5f, 4);
            const SRgb gasColour
                = t < 0.5f ? Mix(magenta, violet, t * 2.0f) : Mix(violet, teal, (t - 0.5f) * 2.0f);
            const SRgb ground = Mix(groundTop, groundBottom, fv);
            // Cubing keeps the core colour to the thickest gas: density 0.5 gives 0.125, but 0.9
            // gives 0.73.
            const float glow = density * density * density;
            const float dx = fu - 0.5f;
            const float dy = fv - 0.5f;
            // The factor is 1 at the centre, 0.775 at the middle of an edge and 0.55 in a corner.
            const float vignette = 1.0f - 0.9f * (dx * dx + dy * dy);
            const float d = Dither(x, y);

            uint8_t* pixel = PixelAt(target, x, y);
            pixel[0]
                = ToByte((ground.b + gasColour.b * density * 0.95f + core.b * glow * 0.55f) * vignette + d);
            pixel[1]
                = ToByte((ground.g + gasColour.g * density * 0.95f + core.g * glow * 0.55f) * vignette + d);
            pixel[2]
                = ToByte((ground.r + gasColour.r * density * 0.95f + core.r * glow * 0.55f) * vignette + d);
            pixel[3] = 255;
        }
    }
}

void PaintStarField(CFrame& target, uint32_t seed, uint32_t count)
{
    const uint32_t width = target.GetWidth();
    const uint32_t height = target.GetHeight();
    std::unique_ptr<CFrame> stars = CDataWriter::MakeFrame(width, height);
    // Halos have their own layer so that the blur does not soften the discs and spikes.
    std::unique_ptr<CFrame> halos = CDataWriter::MakeFrame(width, height);
    static const uint8_t kTints[][3]
        = { { 255, 255, 255 }, { 205, 222, 255 }, { 255, 236, 204 }, { 182, 204, 255 } };

    CRandom random;
    random.Seed(seed);
    for (uint32_t i = 0; i < count; ++i) {
        // All five draws are made before any branch, so changing the thresholds below alters a
        // star's kind without moving the stars after it.
        const float x = random.GetFloatInRange(0.0f, float(width));
        const float y = random.GetFloatInRange(0.0f, float(height));
        const float kind = random.GetFloatInRange(0.0f, 1.0f);
        // The argument must match the number of rows in kTints.
        const uint8_t* tint = kTints[random.GetInt(4)];
        const float level = random.GetFloatInRange(0.0f, 1.0f);

        Marolvent::CShape2D disc;
        if (kind < 0.86f) {
            // The dust of faint stars.
            AppendCircle(disc, x, y, 0.55f + 0.3f * level);
            FillShape(*stars, disc, CColor(tint[0], tint[1], tint[2], uint32_t(70.0f + 140.0f * level)));
            continue;
        }
        // The top 1.5% of the range is bright and the 12.5% below it medium; of 900 stars that is
        // roughly 14 and 112.
        const bool bright = kind >= 0.985f;
        const float radius = bright ? 1.7f + 0.5f * level : 0.95f + 0.45f * level;
        AppendCircle(disc, x, y, radius);
        FillShape(*stars, disc, CColor(tint[0], tint[1], tint[2], 255));

        Marolvent::CShape2D halo;
        AppendCircle(halo, x, y, radius * (bright ? 4.0f : 2.6f));
        FillShape(*halos, halo, CColor(tint[0], tint[1], tint[2], bright ? 150 : 70));
        if (!bright)
            continue;
        // Diffraction spikes.
        const float reach = 9.0f + 9.0f * level;
        Marolvent::CShape2D spikes;
        // A spike is a line without area, so it has to be stroked; a fill would show nothing.
        spikes.MoveTo(x - reach, y);
        spikes.LineTo(x + reach, y);
        OutlineShape(*stars, spikes, CColor(tint[0], tint[1], tint[2], 120), 1.0f);
        spikes.Clear();
        spikes.MoveTo(x, y - reach);
        spikes.LineTo(x, y + reach);
        OutlineShape(*stars, spikes, CColor(tint[0], tint[1], tint[2], 120), 1.0f);
    }
    BlurFrame(*halos, 5.0f);
    LayOver(target, *halos, ELayerBlend::Add);
    LayOver(target, *stars, ELayerBlend::Add);
}

} // namespace title
