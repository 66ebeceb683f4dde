#include "art/SkinTextures.h"

#include <algorithm>
#include <cmath>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SkinPaint.h"
#include "art/TitleNoise.h"
#include "art/TitlePaint.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace skin_art {
namespace {

struct SRamp {
    CColor m_Dark;
    CColor m_Light;
};

CColor Lerp(const CColor& a, const CColor& b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [t](uint8_t from, uint8_t to) { return uint32_t(std::lround(from + (to - from) * t)); };
    return CColor(channel(a.GetRed(), b.GetRed()), channel(a.GetGreen(), b.GetGreen()),
        channel(a.GetBlue(), b.GetBlue()), 255);
}

// Value noise that repeats at the texture's edges: the lattice wraps at its
// size, so sampling a whole multiple of it across each side tiles exactly.
struct STileableNoise {
    uint32_t m_Lattice;
    uint32_t m_CellsX;
    uint32_t m_CellsY;
    uint32_t m_Octaves;
    uint32_t m_Seed;
};

class CTileSampler {
public:
    CTileSampler(const STileableNoise& layer, uint32_t width, uint32_t height)
        : m_Noise(layer.m_Seed, layer.m_Lattice)
        , m_ScaleX(float(layer.m_CellsX) / float(width))
        , m_ScaleY(float(layer.m_CellsY) / float(height))
        , m_Octaves(layer.m_Octaves)
    {
    }
    float At(uint32_t x, uint32_t y) const
    {
        return m_Noise.Fractal((float(x) + 0.5f) * m_ScaleX, (float(y) + 0.5f) * m_ScaleY, m_Octaves);
    }

private:
    title::CValueNoise m_Noise;
    float m_ScaleX;
    float m_ScaleY;
    uint32_t m_Octaves;
};

// The raster ground: fine grain over long horizontal streaks (brushed
// metal), each pixel between the ramp's two colours; the ramp may change
// from the top row to the bottom one.
void PaintBrushedNoise(
    CFrame& frame, const SRamp& top, const SRamp& bottom, uint32_t seed, float streakWeight)
{
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    // Cells of 4 pixels for the grain; streaks 16 pixels long and 1 to 2 high.
    const CTileSampler grain({ 4, width / 4, height / 4, 3, seed }, width, height);
    const CTileSampler streaks({ 4, width / 16, std::max(4u, height / 2), 2, seed + 1 }, width, height);
    for (uint32_t y = 0; y < height; ++y) {
        const float rowT = height > 1 ? float(y) / float(height - 1) : 0.0f;
        const SRamp ramp { Lerp(top.m_Dark, bottom.m_Dark, rowT), Lerp(top.m_Light, bottom.m_Light, rowT) };
        for (uint32_t x = 0; x < width; ++x) {
            const float value = (1.0f - streakWeight) * grain.At(x, y) + streakWeight * streaks.At(x, y);
            frame.SetPixel(frame.GetOffsetX() + int32_t(x), frame.GetOffsetY() + int32_t(y),
                Lerp(ramp.m_Dark, ramp.m_Light, value));
        }
    }
}

// Light falls from the top left: lit strips along the top and left edges,
// shaded ones along the bottom and right, mitred at the corners. Only the
// edges asked for are drawn, so a title bar stays seamless along its length.
void PaintBevel(CFrame& frame, float size, uint8_t lightAlpha, uint8_t shadeAlpha, bool sides)
{
    const float w = float(frame.GetWidth());
    const float h = float(frame.GetHeight());
    const CColor light(255, 255, 255, lightAlpha);
    const CColor shade(0, 0, 0, shadeAlpha);
    if (sides) {
        title::FillShape(frame, Polygon({ { 0, 0 }, { w, 0 }, { w - size, size }, { size, size } }), light);
        title::FillShape(frame, Polygon({ { 0, 0 }, { size, size }, { size, h - size }, { 0, h } }), light);
        title::FillShape(
            frame, Polygon({ { 0, h }, { size, h - size }, { w - size, h - size }, { w, h } }), shade);
        title::FillShape(
            frame, Polygon({ { w, 0 }, { w, h }, { w - size, h - size }, { w - size, size } }), shade);
    } else {
        title::FillShape(frame, Polygon({ { 0, 0 }, { w, 0 }, { w, size }, { 0, size } }), light);
        title::FillShape(frame, Polygon({ { 0, h - size }, { w, h - size }, { w, h }, { 0, h } }), shade);
    }
}

} // namespace

std::unique_ptr<CFrame> DrawWindowTexture(bool active)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kWindowTextureSize, kWindowTextureSize);
    const SRamp ramp = active ? SRamp { CColor(30, 40, 58, 255), CColor(62, 78, 104, 255) }
                              : SRamp { CColor(36, 38, 42, 255), CColor(66, 68, 74, 255) };
    PaintBrushedNoise(*frame, ramp, ramp, active ? 1101u : 1102u, 0.6f);
    PaintBevel(*frame, 1.0f, 28, 90, true);
    return frame;
}

std::unique_ptr<CFrame> DrawWindowTitleTile(bool active)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kTitleTileWidth, kTitleTileHeight);
    const SRamp top = active ? SRamp { CColor(64, 104, 160, 255), CColor(92, 138, 196, 255) }
                             : SRamp { CColor(78, 80, 86, 255), CColor(100, 102, 108, 255) };
    const SRamp bottom = active ? SRamp { CColor(20, 40, 84, 255), CColor(34, 60, 112, 255) }
                                : SRamp { CColor(40, 42, 46, 255), CColor(56, 58, 62, 255) };
    PaintBrushedNoise(*frame, top, bottom, active ? 1201u : 1202u, 0.8f);
    PaintBevel(*frame, 1.0f, 70, 110, false);
    return frame;
}

std::unique_ptr<CFrame> DrawSkinTexture()
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kSkinTextureSize, kSkinTextureSize);
    const SRamp ramp { CColor(12, 20, 34, 255), CColor(26, 38, 58, 255) };
    PaintBrushedNoise(*frame, ramp, ramp, 1301u, 0.3f);
    PaintBevel(*frame, 1.0f, 14, 40, true);
    return frame;
}

namespace {

void WriteWindowTextures(CDataWriter& writer)
{
    writer.WriteFrame("Interface/Window Texture", *DrawWindowTexture(true), SFrameOptions::Texture());
    writer.WriteFrame(
        "Interface/Inactive Window Texture", *DrawWindowTexture(false), SFrameOptions::Texture());
    writer.WriteFrame("Interface/Window Title Tile", *DrawWindowTitleTile(true), SFrameOptions::Texture());
    writer.WriteFrame(
        "Interface/Inactive Window Title Tile", *DrawWindowTitleTile(false), SFrameOptions::Texture());
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 30, "window textures", &WriteWindowTextures);

} // namespace
} // namespace skin_art
