// The pickups: each goody a capsule (a steel ring round dark glass, its
// light strip running round once a loop in the goody's colour) holding a
// pictogram of what it gives, drawn from the ship's and the weapons' own
// art; and the pickup notice's icons, the same pictograms on a soft glow.
#include <cmath>
#include <memory>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/ShipArt.h"
#include "art/TitlePaint.h"
#include "art/WeaponArt.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kGoodyFolder = "Pickups";
constexpr const char* kIconFolder = "Pickups/Icons";
constexpr uint32_t kGoodyFrames = 16;
constexpr uint32_t kGoodyCanvas = 48;
constexpr uint32_t kIconCanvas = 32;

// Ties a row of kGoodies to its looks: GlyphColour picks the accent from it and DrawGlyph the
// drawing. A new value needs a case in both and a row in the table.
enum class EGlyph : uint8_t {
    ExtraLife,
    Mine,
    ElectroMine,
    CompanionDrone,
    RedLaser,
    QuadLaser,
    SpreadGun,
    BlueMissile,
    RedMissile,
    DrovaerMissiles,
    Shield,
    MaceBall,
};

// The laser, spread, electric and steel colours are also used inside the pictograms, so changing
// one repaints both; the shield, mine, life and drone colours tint just the capsule and the icon's
// glow.
const CColor kRedLaser { 255, 40, 60, 255 };
const CColor kQuadLaser { 70, 230, 255, 255 };
const CColor kSpread { 110, 255, 90, 255 };
const CColor kShieldPurple { 192, 0, 240, 255 };
const CColor kElectric { 120, 200, 255, 255 };
const CColor kMineOrange { 255, 140, 40, 255 };
const CColor kLifeGold { 255, 210, 90, 255 };
const CColor kDroneYellow { 255, 214, 60, 255 };
const CColor kMaceSteel { 190, 196, 210, 255 };

CColor GlyphColour(EGlyph glyph)
{
    switch (glyph) {
    case EGlyph::ExtraLife:
        return kLifeGold;
    case EGlyph::Mine:
        return kMineOrange;
    case EGlyph::ElectroMine:
        return kElectric;
    case EGlyph::CompanionDrone:
        return kDroneYellow;
    case EGlyph::RedLaser:
        return kRedLaser;
    case EGlyph::QuadLaser:
        return kQuadLaser;
    case EGlyph::SpreadGun:
        return kSpread;
    // The missiles borrow the tip colour of their own art, so a capsule follows if a missile is
    // repainted.
    case EGlyph::BlueMissile:
        return MissileTipColor(EMissileKind::Blue);
    case EGlyph::RedMissile:
        return MissileTipColor(EMissileKind::Red);
    case EGlyph::DrovaerMissiles:
        return MissileTipColor(EMissileKind::Drovaer);
    case EGlyph::Shield:
        return kShieldPurple;
    case EGlyph::MaceBall:
        return kMaceSteel;
    }
    return kMaceSteel;
}

// A laser bolt along the pose's nose: a round head and a thinning tail.
void DrawBolt(CFrame& frame, CGlowLayer& glows, const SPose& pose, const CColor& colour)
{
    const CShape2D body = PosedPolygon(pose, { { 7, 0 }, { 5, -2 }, { 2, -2.2f }, { -8, 0 }, { 2, 2.2f }, { 5, 2 } });
    // The glow is collected in glows and does not reach the frame until DrawGlyph calls AddTo,
    // while the body is painted at once.
    glows.Fill(body, colour);
    title::FillShape(frame, body, colour);
    title::FillShape(frame, PosedEllipse(pose, 4, 0, 2.4f, 1.2f), CColor(255, 255, 255, 255));
}

void DrawShieldEmblem(CFrame& frame, const SPose& pose)
{
    // A heater shield, point down, its left half catching the light, a
    // bolt of energy across it. In the pose's frame u runs up the shield.
    CShape2D shield;
    // Runs across the top from the left corner, down the right side, and joins two curves at the
    // point (-11, 0).
    shield.MoveToPoint(pose.At(9, -8.5f));
    shield.LineToPoint(pose.At(9, 8.5f));
    shield.LineToPoint(pose.At(1, 8.5f));
    shield.QuadraticToPoints(pose.At(-6, 7), pose.At(-11, 0));
    shield.QuadraticToPoints(pose.At(-6, -7), pose.At(1, -8.5f));
    shield.Close();
    FillWithRim(frame, shield, CColor(150, 40, 200, 255));
    CShape2D lit;
    // Retraces the left half with the same corner and curve points as the outline above, closed
    // along the middle line. Change one and the other must follow, or the light half will not meet
    // the edge.
    lit.MoveToPoint(pose.At(9, -8.5f));
    lit.LineToPoint(pose.At(9, 0));
    lit.LineToPoint(pose.At(-11, 0));
    lit.QuadraticToPoints(pose.At(-6, -7), pose.At(1, -8.5f));
    lit.Close();
    title::FillShape(frame, lit, CColor(210, 120, 250, 255));
    title::OutlineShape(frame, shield, CColor(250, 210, 255, 230), 1.0f);
    title::FillShape(frame, PosedPolygon(pose, { { 6, 2 }, { 0, -3 }, { 1, 0.5f }, { -6, -2 }, { 0, 3 }, { -1, -0.5f } }),
        CColor(255, 240, 255, 255));
}

void DrawMaceBall(CFrame& frame, const SPose& pose)
{
    // Two chain links trailing off, then the spiked ball.
    for (uint32_t link = 0; link < 2; ++link) {
        const float u = -8.5f - 4.5f * float(link);
        title::OutlineShape(frame, PosedEllipse(pose, u, 0, 2.5f, 1.7f), CColor(150, 156, 170, 255), 1.3f);
    }
    // Spikes come before the ball: their bases at 4 are covered by its radius of 6.5, which leaves
    // the points sticking out to 10.
    for (uint32_t spike = 0; spike < 8; ++spike) {
        const SPose s = pose.Moved(0, 0, 2.0f * kPi * float(spike) / 8.0f);
        FillWithRim(frame, PosedPolygon(s, { { 4, -2 }, { 10, 0 }, { 4, 2 } }), Lit(kMaceSteel, s, { 1, 0 }), 0.7f);
    }
    FillPosedBall(frame, pose, 0, 0, 6.5f, 6.5f, CColor(130, 134, 148, 255), 0.8f);
}

// The pictogram at the pose, about 22 pixels across at scale 1.
void DrawGlyph(CFrame& frame, const SPose& pose, EGlyph glyph)
{
    // A quarter turn back makes the u axis point up the canvas, where y grows downward. Ships,
    // missiles and bolts are drawn nose along u, so they point up.
    const SPose up { pose.x, pose.y, pose.angle - kPi / 2.0f, pose.scale };
    CGlowLayer glows(frame);
    switch (glyph) {
    case EGlyph::ExtraLife:
        DrawShip(frame, { up.x, up.y + 1.0f * pose.scale, up.angle, 0.4f * pose.scale });
        break;
    case EGlyph::Mine:
        DrawMineBody(frame, pose.x, pose.y, 0.85f * pose.scale, true);
        break;
    case EGlyph::ElectroMine: {
        // A generator with the same seed is made on each call, so the arcs keep their shape
        // through the capsule's loop.
        CArtRandom random(5);
        for (uint32_t k = 0; k < 4; ++k) {
            const float a = kPi / 4.0f + kPi / 2.0f * float(k);
            const CShape2D bolt = ZigZag(random, pose.At(std::cos(a) * 5.0f, std::sin(a) * 5.0f),
                pose.At(std::cos(a) * 12.0f, std::sin(a) * 12.0f), 3, 1.8f);
            glows.Stroke(bolt, kElectric, 2.0f);
            title::OutlineShape(frame, bolt, CColor(220, 240, 255, 255), 1.0f);
        }
        DrawMineBody(frame, pose.x, pose.y, 0.7f * pose.scale, false);
        title::FillShape(frame, PosedEllipse(pose, 0, 0, 2.4f, 2.4f), kElectric);
        break;
    }
    case EGlyph::CompanionDrone:
        DrawCompanionDrone(frame, { up.x, up.y, up.angle, 1.1f * pose.scale });
        break;
    case EGlyph::RedLaser:
        for (const float v : { -3.5f, 3.5f })
            DrawBolt(frame, glows, up.Moved(0, v), kRedLaser);
        break;
    case EGlyph::QuadLaser:
        // The outer pair sits 2 back and the inner pair 1 ahead, which gives the four bolts an
        // arrowhead outline.
        for (const float v : { -7.0f, -2.4f, 2.4f, 7.0f })
            DrawBolt(frame, glows, up.Moved(std::fabs(v) > 5.0f ? -2.0f : 1.0f, v), kQuadLaser);
        break;
    case EGlyph::SpreadGun:
        // Three shots fanning out of one muzzle, each with a short trail.
        title::FillShape(frame, PosedEllipse(up, -8, 0, 3.0f, 3.0f), CColor(90, 96, 110, 255));
        for (const float turn : { -0.55f, 0.0f, 0.55f }) {
            const SPose shot = up.Moved(-8, 0, turn);
            const CShape2D trail = PosedPolygon(shot, { { 4, -1.2f }, { 14, -2.6f }, { 14, 2.6f }, { 4, 1.2f } });
            title::FillShape(frame, trail, WithAlpha(kSpread, 0.45f));
            CShape2D ball;
            const CFPoint at = shot.At(15, 0);
            // AppendCircle is given canvas pixels and no pose, so the radius has to be scaled here
            // by hand.
            title::AppendCircle(ball, at.x, at.y, 3.2f * pose.scale);
            glows.Fill(ball, kSpread);
            title::FillShape(frame, ball, kSpread);
            title::FillShape(frame, PosedEllipse(shot, 15, 0, 1.4f, 1.4f), CColor(240, 255, 230, 255));
        }
        break;
    case EGlyph::BlueMissile:
        DrawMissile(frame, { up.x, up.y, up.angle, 1.05f * pose.scale }, EMissileKind::Blue);
        break;
    case EGlyph::RedMissile:
        DrawMissile(frame, { up.x, up.y, up.angle, 1.05f * pose.scale }, EMissileKind::Red);
        break;
    case EGlyph::DrovaerMissiles:
        // The middle missile comes last so that it overlaps its neighbours, and it sits 4 ahead of
        // them.
        for (const float v : { -6.5f, 6.5f, 0.0f }) {
            const SPose m = up.Moved(v == 0.0f ? 2.0f : -2.0f, v);
            DrawMissile(frame, { m.x, m.y, m.angle, 0.8f * pose.scale }, EMissileKind::Drovaer);
        }
        break;
    case EGlyph::Shield:
        DrawShieldEmblem(frame, up);
        break;
    // Ball and links reach from about -15.5 to 10 along their axis, with the middle near -2.75,
    // hence the shift by 2.9 along the axis already turned.
    case EGlyph::MaceBall:
        // Leaning up and right, the ball and its links centred together.
        DrawMaceBall(frame, pose.Moved(0, 0, -0.7f).Moved(2.9f, 0));
        break;
    }
    // The blur follows the scale, so the glow keeps its proportion to the drawing: 1.9 in the
    // capsule, 2.3 in the icon.
    glows.AddTo(frame, 2.0f * pose.scale);
}

// The capsule at phase 0..1 of its loop: a glow that breathes, a steel
// ring with the light strip running round, dark glass, the pictogram.
std::unique_ptr<CFrame> DrawGoody(EGlyph glyph, uint32_t index)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kGoodyCanvas, kGoodyCanvas);
    const float c = float(kGoodyCanvas) / 2.0f;
    // index / 16 stops short of 1, since phase 1 would repeat frame 0 and make the loop stutter.
    const float phase = float(index) / float(kGoodyFrames);
    // 1 on frame 0 and 0 on frame 8, which swings the glow's alpha between 0.65 and 0.35.
    const float breathe = 0.5f + 0.5f * std::cos(2.0f * kPi * phase);
    const CColor colour = GlyphColour(glyph);
    const SPose centre { c, c, 0.0f, 1.0f };

    AddGlowUnder(*frame, PosedEllipse(centre, 0, 0, 19, 19), WithAlpha(colour, 0.35f + 0.3f * breathe), 3.0f);
    CShape2D ring;
    // A full disc, not a hollow ring; the glass ball of radius 14 painted later hides its middle
    // and leaves a 4-pixel band of steel.
    title::AppendCircle(ring, c, c, 18.0f);
    // The steel ring, lit round its curve.
    FillShaded(*frame, ring, [&](float x, float y) {
        const float dx = x - c;
        const float dy = y - c;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Treats the band as a rounded tube: across is 0 at its crest 16 from the centre, 1 at
        // 18.5 and -1 at 13.5. At 17.25 it is 0.5, so the normal leans outward and nz is 0.87.
        const float across = std::clamp((d - 16.0f) / 2.5f, -1.0f, 1.0f);
        const float nx = d > 0.0f ? dx / d * across : 0.0f;
        const float ny = d > 0.0f ? dy / d * across : 0.0f;
        const float nz = std::sqrt(std::max(0.0f, 1.0f - across * across));
        // The highlight goes into the three channels equally and so turns them toward white, while
        // the diffuse part keeps the bluish steel tint.
        const float spot = 220.0f * Specular(nx, ny, nz, 24.0f);
        const float diffuse = Diffuse(nx, ny, nz);
        return CColor(uint32_t(std::min(255.0f, 120.0f * diffuse + spot)), uint32_t(std::min(255.0f, 126.0f * diffuse + spot)),
            uint32_t(std::min(255.0f, 142.0f * diffuse + spot)), 255);
    });
    // The strip of light: an arc in the goody's colour, once round a loop.
    CShape2D strip;
    const float from = 2.0f * kPi * phase;
    // Thirteen points span 1.6 radians, about 92 degrees, close enough together for straight
    // pieces to pass as a curve. The start moves on 22.5 degrees a frame.
    for (uint32_t k = 0; k <= 12; ++k) {
        const float a = from + 1.6f * float(k) / 12.0f;
        const CFPoint p { c + std::cos(a) * 16.2f, c + std::sin(a) * 16.2f };
        if (k == 0)
            strip.MoveToPoint(p);
        else
            strip.LineToPoint(p);
    }
    AddStrokeGlow(*frame, strip, colour, 2.5f, 1.5f);
    title::OutlineShape(*frame, strip, Mixed(colour, CColor(255, 255, 255, 255), 0.5f), 1.4f);
    // Dark glass with a sheen toward the light.
    FillPosedBall(*frame, centre, 0, 0, 14, 14, Mixed(CColor(16, 22, 36, 255), colour, 0.18f), 0.55f);
    title::OutlineShape(*frame, ring, CColor(14, 18, 28, 230), 1.0f);
    DrawGlyph(*frame, { c, c, 0.0f, 0.95f }, glyph);
    return frame;
}

// The still icon has no capsule, so the pictogram has room to be larger, at 1.15 instead of 0.95:
// about 25 of the 32 pixels.
std::unique_ptr<CFrame> DrawIcon(EGlyph glyph)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kIconCanvas, kIconCanvas);
    const float c = float(kIconCanvas) / 2.0f;
    AddGlowUnder(*frame, PosedEllipse({ c, c, 0.0f, 1.0f }, 0, 0, 11, 11), WithAlpha(GlyphColour(glyph), 0.45f), 3.0f);
    DrawGlyph(*frame, { c, c, 0.0f, 1.15f }, glyph);
    return frame;
}

struct SGoody {
    // Null where there is no capsule to draw; WritePickups then writes just the icon.
    const char* m_pGoody;
    const char* m_pIcon;
    EGlyph m_Glyph;
};

const SGoody kGoodies[] = {
    { "Extra Life", "Extra Life Icon", EGlyph::ExtraLife },
    { "Mine Goody", "Mine Icon", EGlyph::Mine },
    { "Electro Mine Goody", "Electro Mine Icon", EGlyph::ElectroMine },
    { "Companion Drone Goody", "Companion Drone Icon", EGlyph::CompanionDrone },
    { "Red Laser Goody", "Red Laser Icon", EGlyph::RedLaser },
    { "Quad Laser Goody", "Quad Laser Icon", EGlyph::QuadLaser },
    { "Spread Gun Goody", "Spread Gun Icon", EGlyph::SpreadGun },
    { "Blue Missile Goody", "Blue Missile Icon", EGlyph::BlueMissile },
    { "Red Missile Goody", "Red Missile Icon", EGlyph::RedMissile },
    { "Drovaer Missiles", "Drovaer Missiles Icon", EGlyph::DrovaerMissiles },
    { "Shield", "Shield Icon", EGlyph::Shield },
    // The mace has no goody of its own: its factory makes the ball.
    { nullptr, "Mace Ball Icon", EGlyph::MaceBall },
};

void WritePickups(CDataWriter& writer)
{
    const SSequenceOptions options;
    // The painters keep a reference to the row, which stays valid because the table is static.
    for (const SGoody& goody : kGoodies) {
        if (goody.m_pGoody) {
            WriteDrawnSequence(writer, kGoodyFolder, goody.m_pGoody, kGoodyFrames, options,
                [&goody](uint32_t index) { return DrawGoody(goody.m_Glyph, index); });
        }
        WriteDrawnSequence(writer, kIconFolder, goody.m_pIcon, 1, options,
            [&goody](uint32_t) { return DrawIcon(goody.m_Glyph); });
    }
}

// The initialiser registers the step during static initialisation. Nothing here is visible
// outside, so no other code can pull this object in by name; the link has to include it outright.
const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 240, "pickups", &WritePickups);

} // namespace
} // namespace sprite_art
