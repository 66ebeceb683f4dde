// The game's title picture: a nebula and a star field over the lit horizon
// of a planet, with the game's name in large lettering above it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "DataWriter.h"
#include "art/Lettering.h"
#include "art/TitleFrames.h"
#include "art/TitleLettering.h"
#include "art/TitleNoise.h"
#include "art/TitlePaint.h"
#include "art/TitleSky.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"

namespace title {

namespace {

constexpr uint32_t kNebulaSeed = 1701;
constexpr uint32_t kStarSeed = 4242;
constexpr uint32_t kStarCount = 900;
constexpr uint32_t kSurfaceSeed = 2024;

// The planet sits below the picture so that only its upper limb shows.
constexpr float kPlanetX = 400.0f;
constexpr float kPlanetY = 1250.0f;
constexpr float kPlanetRadius = 760.0f;

constexpr float kNameSize = 176.0f;
constexpr float kNameBaseline = 272.0f;

struct SVector {
    float x, y, z;
};

SVector Normalised(SVector v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return { v.x / length, v.y / length, v.z / length };
}

// The surface's colour at a pixel: oceans, land and cloud from noise, lit
// from the upper right, with blue haze towards the limb.
void ShadeSurface(float x, float y, const CValueNoise& land, const CValueNoise& cloud, uint8_t* pixel)
{
    static const SVector light = Normalised({ 0.45f, -0.8f, 0.45f });
    const float nx = (x - kPlanetX) / kPlanetRadius;
    const float ny = (y - kPlanetY) / kPlanetRadius;
    const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
    const float lit = std::max(0.0f, nx * light.x + ny * light.y + nz * light.z);

    // Stretched sideways, so the features lie along the horizon's curve.
    const float terrain = land.Fractal(x / 170.0f, y / 55.0f, 6);
    const float isLand = SmoothStep(0.50f, 0.58f, terrain);
    const float clouds = SmoothStep(0.52f, 0.72f, cloud.Fractal(x / 120.0f, y / 30.0f, 5));
    const float limb = std::pow(1.0f - nz, 3.0f);

    float channel[3];
    const float ocean[3] = { 74.0f, 42.0f, 14.0f };
    const float ground[3] = { 62.0f, 96.0f, 82.0f };
    for (int i = 0; i < 3; ++i) {
        const float surface = ocean[i] + (ground[i] - ocean[i]) * isLand;
        const float withClouds = surface + (235.0f - surface) * clouds * 0.85f;
        channel[i] = withClouds * (0.06f + 1.05f * lit);
    }
    const float haze[3] = { 255.0f, 170.0f, 90.0f };
    for (int i = 0; i < 3; ++i) {
        const float value = channel[i] + haze[i] * limb * (0.15f + 0.85f * lit) * 0.9f;
        pixel[i] = uint8_t(std::clamp(value + 0.5f, 0.0f, 255.0f));
    }
}

void DrawPlanet(CFrame& frame)
{
    const uint32_t width = frame.GetWidth();
    const uint32_t height = frame.GetHeight();
    Marolvent::CShape2D disc;
    AppendCircle(disc, kPlanetX, kPlanetY, kPlanetRadius);

    // The disc's anti-aliased coverage becomes the alpha of a layer whose
    // colours are the shaded surface.
    std::unique_ptr<CFrame> planet = CDataWriter::MakeFrame(width, height);
    FillShape(*planet, disc, CColor(255, 255, 255, 255));
    const CValueNoise land(kSurfaceSeed);
    const CValueNoise cloud(kSurfaceSeed + 1);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* pixel = PixelAt(*planet, x, y);
            if (pixel[3] != 0)
                ShadeSurface(float(x) + 0.5f, float(y) + 0.5f, land, cloud, pixel);
        }

    std::unique_ptr<CFrame> atmosphere = CDataWriter::MakeFrame(width, height);
    OutlineShape(*atmosphere, disc, CColor(90, 170, 255, 255), 8.0f);
    BlurFrame(*atmosphere, 14.0f);
    LayOver(frame, *atmosphere, ELayerBlend::Add);
    LayOver(frame, *planet, ELayerBlend::Over);
    OutlineShape(frame, disc, CColor(170, 220, 255, 150), 1.5f);
}

void DrawTitle(CFrame& frame)
{
    Marolvent::CShape2D name;
    AppendSplashName(name);

    SLetteringStyle style;
    style.m_Shadow = CColor(0, 0, 8, 230);
    style.m_ShadowBlur = 8.0f;
    style.m_ShadowDx = 4;
    style.m_ShadowDy = 7;
    style.m_Glow = CColor(50, 160, 255, 150);
    style.m_GlowBlur = 18.0f;
    style.m_Edge = CColor(6, 14, 32, 255);
    style.m_EdgeWidth = 4.0f;
    style.m_FillTop = CColor(252, 254, 255, 255);
    style.m_FillBottom = CColor(112, 178, 232, 255);
    style.m_Rim = CColor(225, 242, 255, 110);
    DrawStyledLettering(frame, name, style);
}

} // namespace

void AppendSplashName(Marolvent::CShape2D& shape)
{
    const std::unique_ptr<CLetteringFace> bold = OpenTitleFace();
    const SLetteringBounds ink = bold->MeasureInk(kGameName, kNameSize);
    bold->AppendText(shape, kGameName, kNameSize, float(kSplashWidth) / 2.0f - (ink.left + ink.right) / 2.0f,
        kNameBaseline);
}

std::unique_ptr<CFrame> DrawSplash()
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kSplashWidth, kSplashHeight);
    PaintNebula(*frame, kNebulaSeed);
    PaintStarField(*frame, kStarSeed, kStarCount);
    DrawPlanet(*frame);
    DrawTitle(*frame);
    return frame;
}

} // namespace title
