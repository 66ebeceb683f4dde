// "Help Panes": one picture per page of the help window, all on one canvas
// so the window bottom-aligns them alike. The first five re-draw the
// game's own sprite art large (the ship, its controls, an EZT crystal, the
// blue circle and the red bar round the ship); the enemy pages show each
// kind in the help window's order, drawn by the functions that draw its
// sprites.
#include <cmath>
#include <functional>
#include <memory>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/EnemyArt.h"
#include "art/EztArt.h"
#include "art/ShipArt.h"
#include "art/SkinPaint.h"
#include "art/SpritePaint.h"
#include "art/TitlePaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr uint32_t kPaneWidth = 240;
constexpr uint32_t kPaneHeight = 110;
constexpr uint32_t kPages = 13;
constexpr float kCentreX = float(kPaneWidth) / 2.0f;
constexpr float kCentreY = float(kPaneHeight) / 2.0f;
// Pointing up and a little right, as the ship is most often seen flying.
constexpr float kUpAndRight = -kPi / 2.0f + 0.35f;

std::unique_ptr<CFrame> Pane()
{
    return CDataWriter::MakeFrame(kPaneWidth, kPaneHeight);
}

void ShipWithFlame(CFrame& frame, const SPose& pose)
{
    DrawShipFlame(frame, pose, 3);
    DrawShip(frame, pose);
}

void DrawShipPage(CFrame& frame)
{
    ShipWithFlame(frame, { kCentreX, kCentreY - 4, kUpAndRight, 1.25f });
}

void DrawControlsPage(CFrame& frame)
{
    // The mouse, a dashed line from the ship toward it, and the space bar.
    const CColor ink(200, 214, 232, 255);
    const SPose mouse { 196, 34, 0.0f, 1.0f };
    FillWithRim(frame, skin_art::RoundedRect(184, 16, 208, 54, 11), Lit(CColor(210, 216, 228, 255), mouse, { -1, -1 }));
    title::OutlineShape(frame, skin_art::Line(196, 17, 196, 31), CColor(60, 70, 86, 255), 1.0f);
    ShipWithFlame(frame, { 70, 62, std::atan2(34.0f - 62.0f, 196.0f - 70.0f), 0.9f });
    for (uint32_t dash = 0; dash < 6; ++dash) {
        const float t0 = 0.3f + 0.1f * float(dash);
        const float t1 = t0 + 0.05f;
        title::OutlineShape(frame, skin_art::Line(70 + 126 * t0, 62 - 28 * t0, 70 + 126 * t1, 62 - 28 * t1), ink, 1.6f);
    }
    const CShape2D key = skin_art::RoundedRect(40, 88, 200, 106, 4);
    FillWithRim(frame, key, CColor(70, 80, 98, 255));
    title::FillShape(frame, skin_art::RoundedRect(43, 89, 197, 101, 3), CColor(150, 160, 178, 255));
}

// The crystal as the world shows it, its centre at (x, y), the glint
// half-way across.
void DrawCrystal(CFrame& frame, float x, float y, float scale)
{
    DrawEztCrystal(frame, { x, y + 4.0f * scale, -kPi / 2.0f, scale }, 0.5f);
}

void DrawEztPage(CFrame& frame)
{
    DrawCrystal(frame, kCentreX, kCentreY, 2.0f);
}

void DrawBlueCirclePage(CFrame& frame)
{
    // The ship, and the circle 100 pixels out toward the crystal (scaled).
    ShipWithFlame(frame, { 60, 60, 0.0f, 0.8f });
    DrawCrystal(frame, 210, 60, 0.8f);
    const SPose circle { 140, 60, 0.0f, 1.0f };
    title::OutlineShape(frame, PosedEllipse(circle, 0, 0, 11, 11), CColor(50, 130, 255, 255), 3.0f);
    FillWithRim(frame, PosedPolygon(circle, { { 18, 0 }, { 11, -6 }, { 13, 0 }, { 11, 6 } }), kEztMarkerArrowColor, 0.6f);
}

void DrawRedBarPage(CFrame& frame)
{
    ShipWithFlame(frame, { 80, 62, -0.3f, 0.8f });
    const SPose toward { 80, 62, -0.3f, 1.0f };
    const CShape2D bar = PosedPolygon(toward, { { 56, -11 }, { 61, -9 }, { 61, 9 }, { 56, 11 } });
    AddGlowUnder(frame, bar, CColor(255, 30, 30, 180), 3.0f);
    title::FillShape(frame, bar, kEnemyMarkerColor);
    // The enemy it points at, a Scout further out coming at the ship.
    SPose scout = toward.Moved(130, 0, kPi);
    scout.scale = 0.7f;
    DrawEnemyCraft(frame, scout, EEnemyCraft::Scout);
}

// The enemy portraits: each kind drawn large by the same functions that
// draw its sprites, so the help window shows what the player meets.
constexpr float kPortraitScale = 1.4f;

void DrawCraftPortrait(CFrame& frame, EEnemyCraft craft)
{
    DrawEnemyCraft(frame, { kCentreX, kCentreY, kUpAndRight, kPortraitScale }, craft);
}

void DrawHarvesterPage(CFrame& frame)
{
    DrawCraftPortrait(frame, EEnemyCraft::Harvester);
}

void DrawSeedLayerPage(CFrame& frame)
{
    // Open, as it is when it lays, the seed at the height of its pulse.
    DrawSeedLayer(frame, { kCentreX, kCentreY, 0.0f, kPortraitScale }, 1.0f, 1.0f);
}

void DrawScoutPage(CFrame& frame)
{
    DrawCraftPortrait(frame, EEnemyCraft::Scout);
}

void DrawEztGuardPage(CFrame& frame)
{
    DrawCraftPortrait(frame, EEnemyCraft::EztGuard);
}

void DrawClagBotPage(CFrame& frame)
{
    DrawCraftPortrait(frame, EEnemyCraft::ClagBot);
}

void DrawDefenseDronePage(CFrame& frame)
{
    DrawCraftPortrait(frame, EEnemyCraft::DefenseDrone);
}

void DrawElectroDronePage(CFrame& frame)
{
    DrawElectroDrone(frame, { kCentreX, kCentreY, 0.0f, kPortraitScale }, 0.0f);
}

void DrawDeathWormPage(CFrame& frame)
{
    // The head and the nine links of its body (eight segments and the
    // tail) along a wave, each link facing the one it hangs from; drawn
    // from the tail up so each lies under the one before it.
    constexpr uint32_t kSegments = 8;
    constexpr float kScale = 1.1f;
    constexpr float kSpacing = 15.0f * kScale;
    constexpr float kHeadX = 186.0f;
    const auto along = [](float x) {
        return CFPoint { x, kCentreY + 4.0f + 20.0f * std::sin((x - kHeadX) / 38.0f) };
    };
    CFPoint points[kSegments + 2];
    points[0] = along(kHeadX);
    for (uint32_t k = 1; k < kSegments + 2; ++k) {
        // Step back along the curve until the link lies kSpacing behind.
        float x = points[k - 1].x;
        CFPoint at = points[k - 1];
        while (std::hypot(at.x - points[k - 1].x, at.y - points[k - 1].y) < kSpacing) {
            x -= 0.25f;
            at = along(x);
        }
        points[k] = at;
    }
    const auto facing = [&points](uint32_t k) {
        return std::atan2(points[k - 1].y - points[k].y, points[k - 1].x - points[k].x);
    };
    DrawWormTail(frame, { points[kSegments + 1].x, points[kSegments + 1].y, facing(kSegments + 1), kScale });
    for (uint32_t k = kSegments; k >= 1; --k)
        DrawWormSegment(frame, { points[k].x, points[k].y, facing(k), kScale });
    DrawEnemyCraft(frame, { points[0].x, points[0].y, facing(1), kScale * 1.2f }, EEnemyCraft::DeathWormHead);
}

// In the help window's page order.
const std::function<void(CFrame&)> kPagePainters[kPages] = {
    &DrawShipPage, &DrawControlsPage, &DrawEztPage, &DrawBlueCirclePage, &DrawRedBarPage, &DrawHarvesterPage,
    &DrawSeedLayerPage, &DrawScoutPage, &DrawEztGuardPage, &DrawClagBotPage, &DrawDefenseDronePage,
    &DrawElectroDronePage, &DrawDeathWormPage,
};

void WriteHelpPanes(CDataWriter& writer)
{
    SSequenceOptions options;
    WriteDrawnSequence(writer, "FrontEnd", "Help Panes", kPages, options, [](uint32_t page) {
        std::unique_ptr<CFrame> frame = Pane();
        kPagePainters[page](*frame);
        return frame;
    });
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 140, "help panes", &WriteHelpPanes);

} // namespace
} // namespace sprite_art
