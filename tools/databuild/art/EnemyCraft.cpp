// The six enemy craft of the heading sets, each in its own frame: u runs
// along the nose, v to the right, one unit a pixel at scale 1. Hulls are
// two facets either side of a ridge down the nose, so the light from the
// upper left shades one side brighter as the craft turns.
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "art/EnemyArt.h"
#include "art/TitlePaint.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

// The enemies' palette.
const CColor kOlive { 132, 126, 80, 255 };
const CColor kRust { 178, 94, 54, 255 };
const CColor kGunmetal { 86, 102, 128, 255 };
const CColor kBronze { 156, 120, 74, 255 };
const CColor kMaroon { 140, 46, 56, 255 };
const CColor kSteel { 122, 126, 138, 255 };
const CColor kDarkMetal { 74, 70, 80, 255 };
const CColor kWarningRed { 176, 42, 38, 255 };
const CColor kGlass { 28, 58, 70, 255 };
const CColor kExhaust { 255, 104, 36, 255 };
const CColor kCrystalBlue { 90, 190, 255, 255 };

// A hull of two facets: the right half's outline from the nose to the
// tail, both ends on the nose line (v = 0); the left is its mirror.
void DrawHull(CFrame& frame, const SPose& pose, std::initializer_list<CFPoint> rightSide, const CColor& base,
    float rimWidth = 1.0f)
{
    std::vector<CFPoint> right(rightSide);
    std::vector<CFPoint> left;
    for (const CFPoint& p : right)
        left.push_back({ p.x, -p.y });
    title::FillShape(frame, PosedPolygon(pose, right), Lit(base, pose, { -0.25f, 1.0f }));
    title::FillShape(frame, PosedPolygon(pose, left), Lit(base, pose, { -0.25f, -1.0f }));
    // The whole outline for the rim: down the right side, back up the left.
    std::vector<CFPoint> whole(right);
    for (auto p = left.rbegin(); p != left.rend(); ++p)
        whole.push_back(*p);
    title::OutlineShape(frame, PosedPolygon(pose, whole), CColor(14, 18, 28, 230), rimWidth);
}

// A part on both sides: the right one given, the left mirrored; each lit
// by its own side.
void DrawPair(CFrame& frame, const SPose& pose, std::initializer_list<CFPoint> right, const CColor& base,
    CFPoint normal = { 0.0f, 1.0f })
{
    FillWithRim(frame, PosedPolygon(pose, right), Lit(base, pose, normal));
    FillWithRim(frame, PosedMirror(pose, right), Lit(base, pose, { normal.x, -normal.y }));
}

// The lamps' and engines' light: the glows on one layer added over the
// craft once it is drawn, then the lamps themselves on top, in their own
// colours.
class CCraftLights {
public:
    explicit CCraftLights(const CFrame& frame)
        : m_Glows(frame)
    {
    }
    void Add(const CShape2D& glow, const CColor& glowColour, const CShape2D& lamp, const CColor& lampColour)
    {
        m_Glows.Fill(glow, glowColour);
        m_Lamps.emplace_back(lamp, lampColour);
    }
    void Glow(const CShape2D& glow, const CColor& glowColour) { m_Glows.Fill(glow, glowColour); }
    void DrawOver(CFrame& frame, float blurRadius)
    {
        m_Glows.AddTo(frame, blurRadius);
        for (const auto& [lamp, colour] : m_Lamps)
            title::FillShape(frame, lamp, colour);
    }

private:
    CGlowLayer m_Glows;
    std::vector<std::pair<CShape2D, CColor>> m_Lamps;
};

void DrawNoseLamp(CCraftLights& lights, const SPose& pose, float u, float radius)
{
    lights.Add(PosedEllipse(pose, u, 0, radius * 2.0f, radius * 2.0f), WithAlpha(kEnemyNoseColor, 0.55f),
        PosedEllipse(pose, u, 0, radius, radius), kEnemyNoseColor);
}

void DrawExhaust(CCraftLights& lights, const SPose& pose, float u, float v, float radius)
{
    lights.Add(PosedEllipse(pose, u - radius, v, radius * 1.8f, radius * 1.2f), WithAlpha(kExhaust, 0.8f),
        PosedEllipse(pose, u, v, radius * 0.6f, radius * 0.8f), CColor(255, 236, 190, 255));
}

void DrawCanopy(CFrame& frame, const SPose& pose, float u, float radiusU, float radiusV)
{
    FillPosedBall(frame, pose, u, 0, radiusU, radiusV, kGlass, 0.9f);
}

void DrawHarvester(CFrame& frame, CCraftLights& glows, const SPose& pose)
{
    // Engine pods behind, the scoop jaws reaching forward round the intake.
    DrawPair(frame, pose, { { -12, 7 }, { -12, 15 }, { -24, 14 }, { -26, 8 } }, kDarkMetal);
    DrawExhaust(glows, pose, -26, 11, 2.6f);
    DrawExhaust(glows, pose, -26, -11, 2.6f);
    DrawHull(frame, pose, { { 17, 0 }, { 17, 7 }, { 12, 13 }, { -14, 15 }, { -21, 9 }, { -21, 0 } }, kOlive);
    DrawPair(frame, pose, { { 6, 9 }, { 20, 10 }, { 28, 16 }, { 27, 21 }, { 19, 18 }, { 5, 17 } }, kOlive, { 0.3f, 1.0f });
    // Warning stripes on the jaws, teeth on their inner edge.
    for (const float u : { 9.0f, 15.0f }) {
        title::FillShape(frame, PosedPolygon(pose, { { u, 9.3f }, { u + 3, 9.6f }, { u + 3, 17.5f }, { u, 17.2f } }), kWarningRed);
        title::FillShape(frame, PosedPolygon(pose, { { u, -9.3f }, { u + 3, -9.6f }, { u + 3, -17.5f }, { u, -17.2f } }), kWarningRed);
    }
    for (const float u : { 20.0f, 24.0f }) {
        title::FillShape(frame, PosedPolygon(pose, { { u, 10.5f }, { u + 2, 7.5f }, { u + 3.5f, 11.5f } }), CColor(220, 214, 190, 255));
        title::FillShape(frame, PosedPolygon(pose, { { u, -10.5f }, { u + 2, -7.5f }, { u + 3.5f, -11.5f } }), CColor(220, 214, 190, 255));
    }
    // The hopper: a glass dome with the crystals it has gathered.
    FillPosedBall(frame, pose, -5, 0, 9, 9, CColor(40, 70, 96, 255), 0.9f);
    for (const CFPoint c : { CFPoint { -7, -3 }, CFPoint { -3, 3 }, CFPoint { -9, 4 } }) {
        const SPose crystal = pose.Moved(c.x, c.y, 0.5f);
        title::FillShape(frame, PosedPolygon(crystal, { { 3, 0 }, { 0, -1.6f }, { -3, 0 }, { 0, 1.6f } }), kCrystalBlue);
    }
    DrawNoseLamp(glows, pose, 15.5f, 2.4f);
}

void DrawScout(CFrame& frame, CCraftLights& glows, const SPose& pose)
{
    DrawPair(frame, pose, { { 6, 3 }, { -10, 22 }, { -17, 22 }, { -13, 4 } }, kRust, { -0.2f, 1.0f });
    // Dark wing roots and red tips.
    title::FillShape(frame, PosedPolygon(pose, { { -10, 20 }, { -17, 21.5f }, { -16, 18 } }), kWarningRed);
    title::FillShape(frame, PosedPolygon(pose, { { -10, -20 }, { -17, -21.5f }, { -16, -18 } }), kWarningRed);
    DrawExhaust(glows, pose, -20, 0, 3.0f);
    DrawHull(frame, pose, { { 25, 0 }, { 15, 4 }, { 0, 6 }, { -14, 6 }, { -20, 3 }, { -20, 0 } }, kRust);
    title::OutlineShape(frame, PosedLine(pose, 12, 0, -16, 0), Scaled(kRust, 0.55f), 0.8f);
    DrawCanopy(frame, pose, 5, 6, 3);
    DrawNoseLamp(glows, pose, 22, 2.0f);
}

void DrawEztGuard(CFrame& frame, CCraftLights& glows, const SPose& pose)
{
    // Armoured sponsons with a cannon each, the hull between them.
    DrawPair(frame, pose, { { 12, 10 }, { 18, 19 }, { -8, 24 }, { -19, 20 }, { -16, 11 } }, kBronze, { 0.2f, 1.0f });
    for (const float v : { 16.0f, -16.0f }) {
        FillWithRim(frame, PosedPolygon(pose, { { 4, v - 1.6f }, { 27, v - 1.4f }, { 27, v + 1.4f }, { 4, v + 1.6f } }),
            Lit(kDarkMetal, pose, { 0.0f, v > 0 ? 1.0f : -1.0f }), 0.8f);
        title::FillShape(frame, PosedEllipse(pose, 27, v, 1.2f, 1.8f), CColor(30, 30, 36, 255));
    }
    DrawExhaust(glows, pose, -20, 15, 2.4f);
    DrawExhaust(glows, pose, -20, -15, 2.4f);
    DrawExhaust(glows, pose, -25, 0, 3.0f);
    DrawHull(frame, pose, { { 27, 0 }, { 18, 8 }, { -14, 12 }, { -24, 6 }, { -24, 0 } }, kGunmetal);
    // Armour seams and the bridge.
    title::OutlineShape(frame, PosedLine(pose, 10, 7, 10, -7), Scaled(kGunmetal, 0.5f), 0.8f);
    title::OutlineShape(frame, PosedLine(pose, -14, 10, -14, -10), Scaled(kGunmetal, 0.5f), 0.8f);
    FillPosedBall(frame, pose, -3, 0, 8, 6, kGunmetal, 0.5f);
    title::FillShape(frame, PosedPolygon(pose, { { 3, -3.5f }, { 5, 0 }, { 3, 3.5f }, { 1, 3.5f }, { 2, 0 }, { 1, -3.5f } }), CColor(120, 220, 255, 255));
    DrawNoseLamp(glows, pose, 24, 2.2f);
}

void DrawClagBot(CFrame& frame, CCraftLights& glows, const SPose& pose)
{
    // Spikes all round but the front, where its clamps are.
    constexpr uint32_t kSpikes = 9;
    for (uint32_t k = 0; k < kSpikes; ++k) {
        const float a = 0.9f + (2.0f * kPi - 1.8f) * float(k) / float(kSpikes - 1);
        const SPose spike = pose.Moved(0, 0, a);
        FillWithRim(frame, PosedPolygon(spike, { { 14, -5 }, { 28, 0 }, { 14, 5 } }), Lit(kDarkMetal, spike, { 0.5f, -1.0f }), 0.8f);
        title::FillShape(frame, PosedPolygon(spike, { { 23, -1.8f }, { 28, 0 }, { 23, 1.8f } }), kWarningRed);
    }
    FillPosedBall(frame, pose, 0, 0, 18, 18, kMaroon, 0.5f);
    // Plating seams; pincers that reach forward round the eye.
    title::OutlineShape(frame, PosedEllipse(pose, -1, 0, 11, 11), Scaled(kMaroon, 0.6f), 1.0f);
    DrawPair(frame, pose, { { 9, 9 }, { 22, 13 }, { 30, 7 }, { 26, 5.5f }, { 20, 8 }, { 13, 5 } }, kSteel, { 0.4f, 1.0f });
    title::FillShape(frame, PosedEllipse(pose, 12, 0, 5, 6), CColor(40, 12, 16, 255));
    DrawNoseLamp(glows, pose, 13, 3.0f);
}

void DrawDefenseDrone(CFrame& frame, CCraftLights& glows, const SPose& pose)
{
    // Three armour vanes round a hub: red-lit pods on the two behind, the
    // gun on the one in front.
    for (uint32_t arm = 0; arm < 3; ++arm) {
        const SPose a = pose.Moved(0, 0, 2.0f * kPi * float(arm) / 3.0f);
        FillWithRim(frame, PosedPolygon(a, { { 6, -8 }, { 20, -5 }, { 23, 0 }, { 20, 5 }, { 6, 8 } }),
            Lit(kSteel, a, { 0.3f, -1.0f }), 0.9f);
        title::FillShape(frame, PosedPolygon(a, { { 6, 0 }, { 23, 0 }, { 20, 5 }, { 6, 8 } }), Lit(kSteel, a, { 0.3f, 1.0f }));
        if (arm != 0)
            FillPosedBall(frame, a, 21, 0, 4.5f, 4.5f, kWarningRed, 0.7f);
    }
    FillWithRim(frame, PosedPolygon(pose, { { 10, -2.4f }, { 28, -2 }, { 28, 2 }, { 10, 2.4f } }),
        Lit(kDarkMetal, pose, { 0.0f, -1.0f }), 0.8f);
    FillPosedBall(frame, pose, 0, 0, 12, 12, kSteel, 0.7f);
    title::OutlineShape(frame, PosedEllipse(pose, 0, 0, 8, 8), Scaled(kSteel, 0.5f), 1.2f);
    glows.Glow(PosedEllipse(pose, 0, 0, 5, 5), CColor(255, 40, 30, 200));
    FillPosedBall(frame, pose, 0, 0, 3.6f, 3.6f, kWarningRed, 0.9f);
    DrawNoseLamp(glows, pose, 27, 2.2f);
}

void DrawDeathWormHead(CFrame& frame, CCraftLights& glows, const SPose& pose)
{
    const CColor bone { 214, 204, 176, 255 };
    const CColor plum { 118, 56, 96, 255 };
    // Mandibles curving in toward the mouth.
    DrawPair(frame, pose, { { 8, 8 }, { 20, 13 }, { 29, 9 }, { 30, 4 }, { 25, 6 }, { 16, 5 } }, bone, { 0.3f, 1.0f });
    FillPosedBall(frame, pose, -2, 0, 16, 13, plum, 0.5f);
    // Carapace ridges over the crown.
    for (const float u : { -10.0f, -4.0f }) {
        CShape2D ridge;
        ridge.MoveToPoint(pose.At(u + 2, -10));
        ridge.QuadraticToPoints(pose.At(u - 3, 0), pose.At(u + 2, 10));
        title::OutlineShape(frame, ridge, Scaled(plum, 0.55f), 1.4f);
    }
    // The mouth glows with the acid it spits, the eyes beside it.
    glows.Add(PosedEllipse(pose, 14, 0, 4, 3), WithAlpha(kWormLightColor, 0.8f), PosedEllipse(pose, 13, 0, 2.5f, 2.0f),
        kWormLightColor);
    for (const float v : { 6.5f, -6.5f }) {
        title::FillShape(frame, PosedEllipse(pose, 7, v, 2.6f, 2.2f), CColor(20, 8, 14, 255));
        glows.Add(PosedEllipse(pose, 7.5f, v, 2.4f, 2.2f), WithAlpha(kEnemyNoseColor, 0.4f),
            PosedEllipse(pose, 7.5f, v, 1.8f, 1.6f), kEnemyNoseColor);
    }
}

} // namespace

void DrawEnemyCraft(CFrame& frame, const SPose& pose, EEnemyCraft craft)
{
    CCraftLights glows(frame);
    switch (craft) {
    case EEnemyCraft::Harvester:
        DrawHarvester(frame, glows, pose);
        break;
    case EEnemyCraft::Scout:
        DrawScout(frame, glows, pose);
        break;
    case EEnemyCraft::EztGuard:
        DrawEztGuard(frame, glows, pose);
        break;
    case EEnemyCraft::ClagBot:
        DrawClagBot(frame, glows, pose);
        break;
    case EEnemyCraft::DefenseDrone:
        DrawDefenseDrone(frame, glows, pose);
        break;
    case EEnemyCraft::DeathWormHead:
        DrawDeathWormHead(frame, glows, pose);
        break;
    }
    glows.DrawOver(frame, 2.0f * pose.scale);
}

} // namespace sprite_art
