// "Help Panes": one picture per page of the help window, all on one canvas
// so the window bottom-aligns them alike. The first five re-draw the
// game's own sprite art large (the ship, its controls, an EZT crystal, the
// blue circle and the red bar round the ship); the enemy pages show each
// kind's portrait in the help window's order.
#include <cmath>
#include <functional>
#include <memory>

#include "BuildSteps.h"
#include "DataWriter.h"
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

void DrawCrystal(CFrame& frame, float x, float y, float scale)
{
    const SPose c { x, y, 0.0f, scale };
    const CShape2D outline = PosedPolygon(c, { { 0, -30 }, { 16, -8 }, { 10, 26 }, { -10, 26 }, { -16, -8 } });
    AddGlowUnder(frame, outline, CColor(60, 170, 255, 200), 8.0f);
    FillWithRim(frame, outline, CColor(70, 160, 255, 255));
    title::FillShape(frame, PosedPolygon(c, { { 0, -30 }, { 0, 26 }, { -10, 26 }, { -16, -8 } }), CColor(150, 215, 255, 255));
    title::FillShape(frame, PosedPolygon(c, { { 0, -30 }, { 16, -8 }, { 0, -4 }, { -16, -8 } }), CColor(220, 245, 255, 255));
}

void DrawEztPage(CFrame& frame)
{
    DrawCrystal(frame, kCentreX, kCentreY + 4, 1.35f);
}

void DrawBlueCirclePage(CFrame& frame)
{
    // The ship, and the circle 100 pixels out toward the crystal (scaled).
    ShipWithFlame(frame, { 60, 60, 0.0f, 0.8f });
    DrawCrystal(frame, 210, 60, 0.55f);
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
    // The enemy it points at, a small red silhouette further out.
    const SPose enemy = toward.Moved(130, 0, kPi);
    FillWithRim(frame, PosedPolygon(enemy, { { 10, 0 }, { -6, -8 }, { -2, 0 }, { -6, 8 } }), CColor(220, 60, 50, 255));
}

// The enemy portraits, each lit from the upper left like the sprites.
void DrawHarvester(CFrame& frame)
{
    // A fat hull with a cargo dome and two scoops reaching forward.
    const SPose p { kCentreX, kCentreY, kUpAndRight, 1.3f };
    FillWithRim(frame, PosedEllipse(p, -2, 0, 22, 17), Lit(CColor(120, 150, 70, 255), p, { -0.3f, -1 }));
    const std::initializer_list<CFPoint> scoop = { { 10, 7 }, { 30, 5 }, { 34, 11 }, { 14, 17 } };
    FillWithRim(frame, PosedPolygon(p, scoop), Lit(CColor(170, 180, 120, 255), p, { 0.3f, 1 }));
    FillWithRim(frame, PosedMirror(p, scoop), Lit(CColor(170, 180, 120, 255), p, { 0.3f, -1 }));
    FillWithRim(frame, PosedEllipse(p, -8, 0, 9, 8), Lit(CColor(200, 190, 80, 255), p, { -1, -1 }));
    title::FillShape(frame, PosedEllipse(p, 12, 0, 3, 3), CColor(255, 220, 90, 255));
}

void DrawSeedLayer(CFrame& frame)
{
    const SPose p { kCentreX, kCentreY + 4, 0.0f, 1.0f };
    for (uint32_t petal = 0; petal < 6; ++petal) {
        const SPose s = p.Moved(0, 0, 2.0f * kPi * float(petal) / 6.0f);
        FillWithRim(frame, PosedPolygon(s, { { 14, -9 }, { 40, -4 }, { 40, 4 }, { 14, 9 } }), Lit(CColor(150, 90, 170, 255), s, { 1, 0 }));
    }
    FillWithRim(frame, PosedEllipse(p, 0, 0, 22, 22), Lit(CColor(120, 60, 150, 255), p, { -1, -1 }));
    AddGlow(frame, PosedEllipse(p, 0, 0, 10, 10), CColor(255, 120, 220, 220), 4.0f);
    title::FillShape(frame, PosedEllipse(p, 0, 0, 6, 6), CColor(255, 200, 240, 255));
}

void DrawScout(CFrame& frame)
{
    const SPose p { kCentreX, kCentreY, kUpAndRight, 1.5f };
    const std::initializer_list<CFPoint> wing = { { 22, 0 }, { -10, 22 }, { -16, 20 }, { -8, 0 } };
    FillWithRim(frame, PosedPolygon(p, wing), Lit(CColor(230, 130, 50, 255), p, { -0.2f, 1 }));
    FillWithRim(frame, PosedMirror(p, wing), Lit(CColor(230, 130, 50, 255), p, { -0.2f, -1 }));
    FillWithRim(frame, PosedEllipse(p, 2, 0, 12, 5), Lit(CColor(120, 90, 70, 255), p, { -1, -1 }));
    title::FillShape(frame, PosedEllipse(p, 10, 0, 3, 2), CColor(255, 240, 120, 255));
}

void DrawEztGuard(CFrame& frame)
{
    const SPose p { kCentreX, kCentreY, kUpAndRight, 1.3f };
    const std::initializer_list<CFPoint> plate = { { 20, 6 }, { 8, 24 }, { -18, 22 }, { -22, 6 } };
    FillWithRim(frame, PosedPolygon(p, plate), Lit(CColor(70, 110, 180, 255), p, { 0, 1 }));
    FillWithRim(frame, PosedMirror(p, plate), Lit(CColor(70, 110, 180, 255), p, { 0, -1 }));
    FillWithRim(frame, PosedPolygon(p, { { 28, 0 }, { 16, -8 }, { -20, -8 }, { -20, 8 }, { 16, 8 } }), Lit(CColor(110, 140, 200, 255), p, { -1, -1 }));
    title::FillShape(frame, PosedEllipse(p, 14, 0, 4, 3), CColor(120, 220, 255, 255));
}

void DrawClagBot(CFrame& frame)
{
    const SPose p { kCentreX, kCentreY, 0.0f, 1.0f };
    for (uint32_t spike = 0; spike < 10; ++spike) {
        const SPose s = p.Moved(0, 0, 2.0f * kPi * float(spike) / 10.0f);
        FillWithRim(frame, PosedPolygon(s, { { 18, -6 }, { 38, 0 }, { 18, 6 } }), Lit(CColor(200, 70, 60, 255), s, { 1, 0 }));
    }
    FillWithRim(frame, PosedEllipse(p, 0, 0, 22, 22), Lit(CColor(170, 40, 40, 255), p, { -1, -1 }));
    title::FillShape(frame, PosedEllipse(p, 0, 0, 8, 5), CColor(255, 230, 80, 255));
}

void DrawDefenseDrone(CFrame& frame)
{
    const SPose p { kCentreX, kCentreY, kUpAndRight, 1.2f };
    for (uint32_t arm = 0; arm < 3; ++arm) {
        const SPose a = p.Moved(0, 0, 2.0f * kPi * float(arm) / 3.0f);
        FillWithRim(frame, PosedPolygon(a, { { 10, -7 }, { 38, -4 }, { 38, 4 }, { 10, 7 } }), Lit(CColor(150, 150, 160, 255), a, { 1, 0 }));
        title::FillShape(frame, PosedEllipse(a, 36, 0, 3, 3), CColor(255, 70, 60, 255));
    }
    FillWithRim(frame, PosedEllipse(p, 0, 0, 16, 16), Lit(CColor(110, 110, 124, 255), p, { -1, -1 }));
    title::FillShape(frame, PosedEllipse(p, 0, 0, 6, 6), CColor(255, 60, 50, 255));
}

void DrawElectroDrone(CFrame& frame)
{
    const SPose p { kCentreX, kCentreY, 0.0f, 1.0f };
    CArtRandom random(911);
    for (uint32_t bolt = 0; bolt < 6; ++bolt) {
        const float a = 2.0f * kPi * float(bolt) / 6.0f + 0.3f;
        CShape2D line;
        line.MoveToPoint(p.At(std::cos(a) * 22, std::sin(a) * 22));
        for (uint32_t step = 1; step <= 4; ++step) {
            const float r = 22.0f + 7.0f * float(step);
            const float jitter = random.Range(-0.25f, 0.25f);
            line.LineToPoint(p.At(std::cos(a + jitter) * r, std::sin(a + jitter) * r));
        }
        title::OutlineShape(frame, line, CColor(120, 190, 255, 255), 2.0f);
    }
    FillWithRim(frame, PosedEllipse(p, 0, 0, 22, 22), Lit(CColor(60, 90, 150, 255), p, { -1, -1 }));
    AddGlow(frame, PosedEllipse(p, 0, 0, 12, 12), CColor(100, 180, 255, 230), 4.0f);
    title::FillShape(frame, PosedEllipse(p, 0, 0, 7, 7), CColor(230, 245, 255, 255));
}

void DrawDeathWorm(CFrame& frame)
{
    // Nine links in a curve, the head last.
    for (int link = 8; link >= 0; --link) {
        const float t = float(link) / 8.0f;
        const float x = 30.0f + 170.0f * t;
        const float y = kCentreY + 22.0f * std::sin(t * 2.0f * kPi);
        const float r = link == 8 ? 18.0f : 9.0f + 5.0f * t;
        const SPose s { x, y, std::atan2(22.0f * 2.0f * kPi * std::cos(t * 2.0f * kPi) / 170.0f, 1.0f), 1.0f };
        FillWithRim(frame, PosedEllipse(s, 0, 0, r, r * 0.85f), Lit(CColor(150, 50, 60, 255), s, { -1, -1 }));
        if (link == 8) {
            FillWithRim(frame, PosedPolygon(s, { { 12, -12 }, { 28, -6 }, { 16, -4 } }), CColor(230, 220, 200, 255), 0.8f);
            FillWithRim(frame, PosedPolygon(s, { { 12, 12 }, { 28, 6 }, { 16, 4 } }), CColor(230, 220, 200, 255), 0.8f);
            title::FillShape(frame, PosedEllipse(s, 6, -6, 2.5f, 2.5f), CColor(255, 230, 60, 255));
            title::FillShape(frame, PosedEllipse(s, 6, 6, 2.5f, 2.5f), CColor(255, 230, 60, 255));
        }
    }
}

// In the help window's page order.
const std::function<void(CFrame&)> kPagePainters[kPages] = {
    &DrawShipPage, &DrawControlsPage, &DrawEztPage, &DrawBlueCirclePage, &DrawRedBarPage, &DrawHarvester,
    &DrawSeedLayer, &DrawScout, &DrawEztGuard, &DrawClagBot, &DrawDefenseDrone, &DrawElectroDrone, &DrawDeathWorm,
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
