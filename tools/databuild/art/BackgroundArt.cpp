// The game's full-screen backgrounds, each an opaque 800 x 600 picture
// copied to the screen with the "Normal" blit: the menu screen's (its
// middle kept dark for the six lights and the menus over it), the level
// select's star chart with the route of the level positions drawn faintly
// under them, and the end-game picture of a sunrise over a planet's limb
// that the credits scroll over. A seeded nebula and star field, vector
// planets lit from the upper left.
#include <algorithm>
#include <cmath>
#include <string>
#include <memory>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/LevelSelectPath.h"
#include "art/ShipArt.h"
#include "art/SpaceScenery.h"
#include "art/SpritePaint.h"
#include "art/TitlePaint.h"
#include "art/TitleSky.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "Backgrounds";
constexpr uint32_t kWidth = 800;
constexpr uint32_t kHeight = 600;

std::unique_ptr<CFrame> Screen()
{
    return CDataWriter::MakeFrame(kWidth, kHeight);
}

// The nebula is soft: painted at a quarter of the size and stretched
// (bilinear) over the screen, it looks the same at a sixteenth of the work.
void PaintSoftNebula(CFrame& frame, uint32_t seed, const title::SNebulaStyle& style)
{
    constexpr uint32_t kShrink = 4;
    const uint32_t width = frame.GetWidth() / kShrink;
    const uint32_t height = frame.GetHeight() / kShrink;
    std::unique_ptr<CFrame> small = CDataWriter::MakeFrame(width, height);
    title::PaintNebula(*small, seed, style);
    const float step = 1.0f / float(kShrink);
    for (uint32_t y = 0; y < frame.GetHeight(); ++y) {
        const float sy = std::clamp((float(y) + 0.5f) * step - 0.5f, 0.0f, float(height - 1));
        const uint32_t y0 = uint32_t(sy);
        const uint32_t y1 = std::min(height - 1, y0 + 1);
        const float ay = sy - float(y0);
        const uint8_t* upper = title::PixelAt(*small, 0, y0);
        const uint8_t* lower = title::PixelAt(*small, 0, y1);
        uint8_t* row = title::PixelAt(frame, 0, y);
        for (uint32_t x = 0; x < frame.GetWidth(); ++x) {
            const float sx = std::clamp((float(x) + 0.5f) * step - 0.5f, 0.0f, float(width - 1));
            const uint32_t x0 = uint32_t(sx);
            const uint32_t x1 = std::min(width - 1, x0 + 1);
            const float ax = sx - float(x0);
            const uint8_t* a = upper + x0 * 4;
            const uint8_t* b = upper + x1 * 4;
            const uint8_t* c = lower + x0 * 4;
            const uint8_t* d = lower + x1 * 4;
            uint8_t* out = row + x * 4;
            for (int i = 0; i < 3; ++i) {
                const float top = float(a[i]) + (float(b[i]) - float(a[i])) * ax;
                const float bottom = float(c[i]) + (float(d[i]) - float(c[i])) * ax;
                out[i] = uint8_t(std::clamp(top + (bottom - top) * ay + 0.5f, 0.0f, 255.0f));
            }
            out[3] = 255;
        }
    }
}

// A soft dark patch over an ellipse or a rectangle of the picture.
void DarkenEllipse(CFrame& frame, float x, float y, float radiusX, float radiusY, float opacity, float softness)
{
    CRect bounds;
    bounds.Set(int32_t(x - radiusX - softness) - 1, int32_t(y - radiusY - softness) - 1,
        int32_t(x + radiusX + softness) + 2, int32_t(y + radiusY + softness) + 2);
    DarkenArea(frame, bounds, [=](float px, float py) {
        const float d = std::hypot((px - x) / radiusX, (py - y) / radiusY);
        return (d - 1.0f) * std::min(radiusX, radiusY);
    }, opacity, softness);
}

void DarkenRectangle(CFrame& frame, float left, float top, float right, float bottom, float opacity, float softness)
{
    CRect bounds;
    bounds.Set(int32_t(left - softness) - 1, int32_t(top - softness) - 1, int32_t(right + softness) + 2,
        int32_t(bottom + softness) + 2);
    DarkenArea(frame, bounds, [=](float px, float py) {
        return std::max(std::max(left - px, px - right), std::max(top - py, py - bottom));
    }, opacity, softness);
}

std::unique_ptr<CFrame> DrawMenuBackground()
{
    std::unique_ptr<CFrame> frame = Screen();
    title::SNebulaStyle nebula;
    nebula.m_GasA = CColor(40, 70, 160, 255);
    nebula.m_GasB = CColor(90, 50, 150, 255);
    nebula.m_GasC = CColor(20, 120, 140, 255);
    nebula.m_Core = CColor(200, 230, 255, 255);
    nebula.m_BandU = -0.75f;
    nebula.m_BandV = 1.0f;
    nebula.m_BandOffset = 0.2f;
    PaintSoftNebula(*frame, 8101, nebula);
    title::PaintStarField(*frame, 8102, 700);
    // The lights glow within 152 pixels of the middle and the menus open
    // there: a calm, darker middle.
    DarkenEllipse(*frame, 400.0f, 300.0f, 230.0f, 190.0f, 0.45f, 60.0f);

    SPlanetStyle giant;
    giant.m_Seed = 8103;
    giant.m_Dark = CColor(40, 40, 90, 255);
    giant.m_Light = CColor(170, 160, 220, 255);
    giant.m_Atmosphere = CColor(120, 150, 255, 200);
    giant.m_Ring = CColor(190, 190, 230, 190);
    giant.m_RingTilt = -0.3f;
    giant.m_RingReach = 1.8f;
    DrawPlanet(*frame, 70.0f, 640.0f, 230.0f, giant);

    SPlanetStyle moon;
    moon.m_Seed = 8104;
    moon.m_Dark = CColor(120, 118, 124, 255);
    moon.m_Light = CColor(170, 166, 160, 255);
    moon.m_bBanded = false;
    moon.m_Atmosphere = CColor(0, 0, 0, 0);
    DrawPlanet(*frame, 690.0f, 110.0f, 34.0f, moon);
    DrawBrightStar(*frame, 600.0f, 470.0f, 16.0f, CColor(200, 220, 255, 255));
    DrawBrightStar(*frame, 140.0f, 90.0f, 12.0f, CColor(255, 230, 200, 255));
    return frame;
}

// A star chart: a faint grid, range rings, the route the level positions
// follow, and the corner under the heading kept dark.
std::unique_ptr<CFrame> DrawLevelSelectBackground()
{
    std::unique_ptr<CFrame> frame = Screen();
    title::SNebulaStyle nebula;
    nebula.m_GroundTop = CColor(2, 5, 14, 255);
    nebula.m_GroundBottom = CColor(4, 10, 26, 255);
    nebula.m_GasA = CColor(20, 60, 120, 255);
    nebula.m_GasB = CColor(40, 40, 110, 255);
    nebula.m_GasC = CColor(16, 90, 110, 255);
    nebula.m_Core = CColor(150, 200, 255, 255);
    nebula.m_OutsideBand = 0.15f;
    PaintSoftNebula(*frame, 8201, nebula);
    title::PaintStarField(*frame, 8202, 500);

    std::unique_ptr<CFrame> chart = CDataWriter::MakeFrame(kWidth, kHeight);
    for (uint32_t x = 0; x <= kWidth; x += 40) {
        CShape2D line;
        line.MoveTo(float(x) + 0.5f, 0.0f);
        line.LineTo(float(x) + 0.5f, float(kHeight));
        title::OutlineShape(*chart, line, CColor(90, 150, 220, x % 200 == 0 ? 46 : 20), 1.0f);
    }
    for (uint32_t y = 0; y <= kHeight; y += 40) {
        CShape2D line;
        line.MoveTo(0.0f, float(y) + 0.5f);
        line.LineTo(float(kWidth), float(y) + 0.5f);
        title::OutlineShape(*chart, line, CColor(90, 150, 220, y % 200 == 0 ? 46 : 20), 1.0f);
    }
    for (const float r : { 120.0f, 240.0f, 360.0f }) {
        CShape2D ring;
        title::AppendCircle(ring, 620.0f, 420.0f, r);
        title::OutlineShape(*chart, ring, CColor(120, 190, 255, 34), 1.0f);
    }
    title::LayOver(*frame, *chart, title::ELayerBlend::Add);

    // The route: a soft glowing trail under where the level dots lie.
    const CShape2D route = MakeLevelSelectPath();
    CGlowLayer glow(*frame);
    glow.Stroke(route, CColor(80, 170, 255, 110), 9.0f);
    glow.AddTo(*frame, 6.0f);
    title::OutlineShape(*frame, route, CColor(140, 210, 255, 70), 2.0f);

    DarkenRectangle(*frame, -40.0f, -40.0f, 440.0f, 50.0f, 0.6f, 20.0f);
    return frame;
}

// The end: a sunrise over the limb of a planet, the ship flying into it.
std::unique_ptr<CFrame> DrawCompletedGame()
{
    std::unique_ptr<CFrame> frame = Screen();
    title::SNebulaStyle nebula;
    nebula.m_GasA = CColor(170, 70, 110, 255);
    nebula.m_GasB = CColor(120, 60, 150, 255);
    nebula.m_GasC = CColor(200, 120, 60, 255);
    nebula.m_Core = CColor(255, 220, 180, 255);
    nebula.m_BandU = 0.2f;
    nebula.m_BandV = 1.0f;
    nebula.m_BandOffset = 0.35f;
    nebula.m_BandWidth = 0.3f;
    PaintSoftNebula(*frame, 8301, nebula);
    title::PaintStarField(*frame, 8302, 600);
    // The credits scroll over the middle: keep it calm.
    DarkenRectangle(*frame, 120.0f, 90.0f, 680.0f, 470.0f, 0.35f, 50.0f);

    // The sun just clearing the limb on the left, where the light of every
    // sprite comes from: its glow behind the planet, the planet, then the
    // flare along the horizon in front.
    constexpr float kSunX = 230.0f;
    constexpr float kSunY = 458.0f;
    CGlowLayer sun(*frame);
    CShape2D glow;
    title::AppendCircle(glow, kSunX, kSunY, 70.0f);
    sun.Fill(glow, CColor(255, 200, 140, 170));
    sun.AddTo(*frame, 30.0f);

    SPlanetStyle world;
    world.m_Seed = 8303;
    world.m_Dark = CColor(20, 50, 90, 255);
    world.m_Light = CColor(110, 150, 110, 255);
    world.m_bBanded = false;
    world.m_Atmosphere = CColor(100, 170, 255, 140);
    DrawPlanet(*frame, 400.0f, 1450.0f, 1000.0f, world);

    CGlowLayer flare(*frame);
    CShape2D streak;
    // Along the limb's tangent under the sun.
    title::AppendEllipse(streak, kSunX, kSunY + 3.0f, 190.0f, 3.0f, -0.17f);
    flare.Fill(streak, CColor(255, 220, 180, 190));
    CShape2D dawn;
    title::AppendEllipse(dawn, kSunX + 60.0f, kSunY + 10.0f, 200.0f, 16.0f, -0.12f);
    flare.Fill(dawn, CColor(255, 170, 110, 120));
    flare.AddTo(*frame, 10.0f);
    CGlowLayer core(*frame);
    CShape2D disc;
    title::AppendCircle(disc, kSunX, kSunY, 14.0f);
    core.Fill(disc, CColor(255, 250, 235, 255));
    core.AddTo(*frame, 6.0f);
    title::FillShape(*frame, disc, CColor(255, 252, 240, 255));

    // The ship heads for the dawn, drawn on a canvas of its own (its glows
    // blur only that) and laid over the scene.
    std::unique_ptr<CFrame> ship = CDataWriter::MakeFrame(kShipCanvas, kShipCanvas);
    const float half = float(kShipCanvas) / 2.0f;
    const SPose pose { half, half, std::atan2(kSunY - 330.0f, kSunX - 560.0f), 0.9f };
    DrawShipFlame(*ship, pose, 1);
    DrawShip(*ship, pose);
    title::LayOver(*frame, *ship, title::ELayerBlend::Over, int32_t(560.0f - half), int32_t(330.0f - half));
    return frame;
}

void WriteBackgrounds(CDataWriter& writer)
{
    writer.WriteFrame(std::string(kFolder) + "/MenuBackground", *DrawMenuBackground(), SFrameOptions::Opaque());
    writer.WriteFrame(
        std::string(kFolder) + "/LevelSelectBackground", *DrawLevelSelectBackground(), SFrameOptions::Opaque());
    writer.WriteFrame(std::string(kFolder) + "/CompletedGame", *DrawCompletedGame(), SFrameOptions::Opaque());
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 270, "backgrounds", &WriteBackgrounds);

} // namespace
} // namespace sprite_art
