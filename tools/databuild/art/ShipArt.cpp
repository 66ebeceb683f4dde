/*
 * Draws the frames of the player's ship and its overlays and hands them to the data writer as
 * named sequences in one folder. The registered step, WriteShipSequences, calls the draw functions
 * by heading or frame index. Most shapes are given in ship coordinates, u forward and v across,
 * and an SPose turns them onto the canvas; the shields are placed by canvas angles instead.
 * Functions that return a frame make their own canvas, while DrawShip, DrawShipFlame and
 * DrawShipRack paint onto a frame supplied by the caller.
 */
#include "art/ShipArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/SkinPaint.h"
#include "art/TitlePaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "Player";

const CColor kHull { 192, 202, 218, 255 };
const CColor kWing { 150, 162, 184, 255 };
const CColor kStripe { 52, 108, 196, 255 };
const CColor kEngine { 96, 104, 120, 255 };
const CColor kNozzle { 255, 156, 64, 255 };
const CColor kGlass { 24, 52, 86, 255 };
const CColor kGunMetal { 118, 124, 136, 255 };

const CColor kRedLaser { 255, 40, 60, 255 };
const CColor kQuadLaser { 70, 230, 255, 255 };
const CColor kSpread { 110, 255, 90, 255 };
const CColor kDefaultShot { 255, 228, 110, 255 };
const CColor kBlueMissile { 60, 130, 255, 255 };
const CColor kRedMissile { 255, 70, 70, 255 };
const CColor kDrovaerMissile { 200, 90, 255, 255 };
const CColor kShield { 90, 200, 255, 255 };

SPose CanvasPose(uint32_t heading, uint32_t headings, uint32_t canvas)
{
    const float c = float(canvas) / 2.0f;
    return { c, c, HeadingAngle(heading, headings) };
}

std::unique_ptr<CFrame> Canvas(uint32_t side = kShipCanvas)
{
    return CDataWriter::MakeFrame(side, side);
}

void DrawBarrel(CFrame& frame, const SPose& pose, float fromU, float toU, float v, float width, const CColor& tip)
{
    const float h = width / 2.0f;
    FillWithRim(frame, PosedPolygon(pose, { { fromU, v - h }, { toU, v - h }, { toU, v + h }, { fromU, v + h } }),
        Lit(kGunMetal, pose, { 0.0f, v < 0.0f ? -1.0f : 1.0f }), 0.8f);
    title::FillShape(frame, PosedEllipse(pose, toU, v, 1.6f, h + 0.3f), tip);
}

// Moving the pose first makes the points below relative to the pod, so one outline serves every
// mount. The tip reaches 6.5, half a unit past the body's nose, and covers it.
void DrawMissilePod(CFrame& frame, const SPose& pose, float u, float v, const CColor& tip)
{
    const SPose pod = pose.Moved(u, v);
    FillWithRim(frame, PosedPolygon(pod, { { 6, 0 }, { 3, -2.2f }, { -8, -2.2f }, { -10, -3.6f }, { -10, 3.6f },
                                              { -8, 2.2f }, { 3, 2.2f } }),
        Lit(kHull, pod, { 0.0f, v < 0.0f ? -1.0f : 1.0f }), 0.8f);
    title::FillShape(frame, PosedPolygon(pod, { { 6.5f, 0 }, { 3, -2.2f }, { 3, 2.2f } }), tip);
}

struct SMuzzle {
    float u;
    float v;
};

struct SFlashKind {
    const char* m_pName;
    CColor m_Color;
    // Entries past m_MuzzleCount are zero, which is the ship's centre, so too high a count would
    // paint stars there.
    std::array<SMuzzle, 4> m_Muzzles;
    uint32_t m_MuzzleCount;
};

// Muzzles have to follow the guns painted by DrawShipRack. The quad barrels end at u = 14 and 12,
// and their flashes sit one unit further out, at 15 and 13, with the same v. The default shot has
// no rack; its flash sits at 34, ahead of the nose tip at 31.
const SFlashKind kFlashes[] = {
    { "Default Shot Flash", kDefaultShot, { { { 34, 0 } } }, 1 },
    { "Red Lasers Flash", kRedLaser, { { { 19, -15 }, { 19, 15 } } }, 2 },
    { "Quad Laser Flash", kQuadLaser, { { { 15, -11 }, { 15, 11 }, { 13, -19 }, { 13, 19 } } }, 4 },
    { "Spread Gun Flash", kSpread, { { { 30, 0 }, { 28, -6 }, { 28, 6 } } }, 3 },
};

// Paints glow, star and pale core in that order at each muzzle. With size 7.5 the star reaches 12
// units forward, so the default shot's ends at 34 + 12 = 46, close to the canvas edge 48 from the
// centre. A larger size or a muzzle further forward would be cut off.
std::unique_ptr<CFrame> DrawFlash(const SFlashKind& kind, uint32_t heading)
{
    const SPose pose = CanvasPose(heading, kShipHeadings, kShipCanvas);
    std::unique_ptr<CFrame> frame = Canvas();
    const float size = 7.5f;
    for (uint32_t m = 0; m < kind.m_MuzzleCount; ++m) {
        const SPose at = pose.Moved(kind.m_Muzzles[m].u, kind.m_Muzzles[m].v);
        // A four-pointed star, long along the barrel.
        const CShape2D star = PosedPolygon(at, { { size * 1.6f, 0 }, { 1.2f, -1.2f }, { 0, -size * 0.7f },
                                                   { -1.2f, -1.2f }, { -size * 0.5f, 0 }, { -1.2f, 1.2f },
                                                   { 0, size * 0.7f }, { 1.2f, 1.2f } });
        AddGlow(*frame, PosedEllipse(at, 1.0f, 0, size * 0.9f, size * 0.7f), WithAlpha(kind.m_Color, 0.9f), 2.5f);
        title::FillShape(*frame, star, kind.m_Color);
        title::FillShape(*frame, PosedEllipse(at, 0.5f, 0, size * 0.35f, size * 0.3f), CColor(255, 255, 240, 255));
    }
    return frame;
}

// Shields: an arc of light on the side the blow came from.
float ShieldDirection(uint32_t index)
{
    // Integer division groups the frames by direction, and the added half aims at the middle of a
    // 45-degree sector: frames 0 to 3 give 22.5 degrees, frames 4 to 7 give 67.5. The ship's
    // heading plays no part.
    const uint32_t direction = index / kShieldFramesPerDirection;
    return 2.0f * kPi * (float(direction) + 0.5f) / float(kShieldDirections);
}

// Runs 1.0, 0.8, 0.6, 0.4 within a direction, then starts again. The step of 0.2 depends on the
// frame count: seven or more frames per direction would make it negative.
float ShieldStrength(uint32_t index)
{
    return 1.0f - 0.2f * float(index % kShieldFramesPerDirection);
}

// The glow gets a layer of its own because the blur softens a whole frame; the thin line is drawn
// after it, straight onto the result, and stays sharp.
std::unique_ptr<CFrame> DrawShieldOver(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas();
    const float c = float(kShipCanvas) / 2.0f;
    const float a = ShieldDirection(index);
    const float strength = ShieldStrength(index);
    // Half the arc's width in radians, growing from 0.9 to 1.35 as the strength falls, so the
    // light spreads while it fades.
    const float spread = 0.9f + 0.15f * float(index % kShieldFramesPerDirection);
    std::unique_ptr<CFrame> layer = Canvas();
    title::OutlineShape(*layer, skin_art::Arc(c, c, 37.0f, a - spread, a + spread), WithAlpha(kShield, strength), 6.0f);
    title::BlurFrame(*layer, 3.0f);
    title::LayOver(*frame, *layer, title::ELayerBlend::Add);
    title::OutlineShape(*frame, skin_art::Arc(c, c, 37.0f, a - spread * 0.7f, a + spread * 0.7f),
        WithAlpha(CColor(220, 250, 255, 255), strength), 1.6f);
    return frame;
}

// Direction and strength come from the same index as in DrawShieldOver, so the two sequences match
// frame for frame.
std::unique_ptr<CFrame> DrawShieldUnder(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas();
    const float c = float(kShipCanvas) / 2.0f;
    const float a = ShieldDirection(index);
    const float strength = ShieldStrength(index);
    CShape2D bubble;
    title::AppendCircle(bubble, c, c, 38.0f);
    title::FillShape(*frame, bubble, WithAlpha(CColor(30, 90, 200, 255), 0.22f * strength));
    CShape2D side;
    title::AppendCircle(side, c + std::cos(a) * 16.0f, c + std::sin(a) * 16.0f, 24.0f);
    AddGlow(*frame, side, WithAlpha(CColor(40, 140, 255, 255), 0.5f * strength), 8.0f);
    return frame;
}

std::unique_ptr<CFrame> DrawShieldShutdown(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas();
    const float c = float(kShipCanvas) / 2.0f;
    // Runs from 0 on the first frame to 1 on the last (15 / 15), so the frame count has to stay
    // above 1 to avoid dividing by zero. The last fade is 0.25 * 0.55, about 0.14, not zero.
    const float t = float(index) / float(kShieldShutdownFrames - 1);
    // The bubble flickers, breaks into twelve shards and they drift off.
    const float fade = (1.0f - 0.75f * t) * (index % 2 == 0 ? 1.0f : 0.55f);
    const float radius = 36.0f + 9.0f * t;
    std::unique_ptr<CFrame> layer = Canvas();
    std::vector<CShape2D> shards;
    for (uint32_t shard = 0; shard < 12; ++shard) {
        const float middle = 2.0f * kPi * float(shard) / 12.0f + 0.3f * t;
        // Half a shard's width. The shards are about 0.52 radians apart and start 0.46 wide,
        // almost a closed ring; by the last frame each has shrunk to 0.18.
        const float half = 0.2f * (1.0f - 0.7f * t) + 0.03f;
        shards.push_back(skin_art::Arc(c, c, radius, middle - half, middle + half));
        title::OutlineShape(*layer, shards.back(), WithAlpha(kShield, fade), 4.0f);
    }
    title::BlurFrame(*layer, 2.0f);
    title::LayOver(*frame, *layer, title::ELayerBlend::Over);
    for (const CShape2D& shard : shards)
        title::OutlineShape(*frame, shard, WithAlpha(CColor(220, 250, 255, 255), fade), 1.2f);
    return frame;
}

// Only the arrow turns with the heading. Its tip at 14.5 stays inside the 16 pixels from centre to
// edge, and its notch at 10 clears the ring's outer edge at 8.5 + 1.1 = 9.6.
std::unique_ptr<CFrame> DrawEztMarker(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kEztMarkerCanvas);
    const SPose pose = CanvasPose(index, kShipHeadings, kEztMarkerCanvas);
    const CFPoint c = pose.At(0, 0);
    CShape2D ring;
    title::AppendCircle(ring, c.x, c.y, 8.5f);
    AddStrokeGlow(*frame, ring, WithAlpha(CColor(40, 110, 255, 255), 0.9f), 3.0f, 2.0f);
    title::OutlineShape(*frame, ring, CColor(70, 150, 255, 255), 2.2f);
    // The arrow head points on along the heading.
    FillWithRim(*frame, PosedPolygon(pose, { { 14.5f, 0 }, { 8.5f, -5 }, { 10, 0 }, { 8.5f, 5 } }),
        kEztMarkerArrowColor, 0.6f);
    return frame;
}

std::unique_ptr<CFrame> DrawEnemyMarker(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kEnemyMarkerCanvas);
    const SPose pose = CanvasPose(index, kShipHeadings, kEnemyMarkerCanvas);
    // The bar spans 48 to 52 units from the centre, beyond the ship canvas's half-width of 48, so
    // it needs the larger canvas. Its far corners lie about 52.5 out of 64, and the rest is room
    // for the glow.
    const float d = kEnemyMarkerDistance;
    const CShape2D bar = PosedPolygon(pose, { { d - 2, -9 }, { d + 2, -7 }, { d + 2, 7 }, { d - 2, 9 } });
    AddGlowUnder(*frame, bar, WithAlpha(CColor(255, 30, 30, 255), 0.7f), 3.0f);
    title::FillShape(*frame, bar, kEnemyMarkerColor);
    return frame;
}

// Sits at the stern, at negative u. The shank starts at -22, 2 units inside the hull's end at -24,
// and stops at -31, where the ring of radius 4 around -35 begins.
std::unique_ptr<CFrame> DrawMaceHook(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas();
    const SPose pose = CanvasPose(index, kShipHeadings, kShipCanvas);
    FillWithRim(*frame, PosedPolygon(pose, { { -22, -2 }, { -31, -1.4f }, { -31, 1.4f }, { -22, 2 } }),
        Lit(kGunMetal, pose, { -1, 0 }), 0.8f);
    title::OutlineShape(*frame, PosedEllipse(pose, -35, 0, 4, 4), CColor(14, 18, 28, 230), 3.4f);
    title::OutlineShape(*frame, PosedEllipse(pose, -35, 0, 4, 4), Lit(CColor(214, 190, 120, 255), pose, { -1, -1 }), 1.8f);
    return frame;
}

// Where frames repeat, unique pointers own the drawn images and a list of plain pointers gives the
// playing order, so the owners have to live until WriteSequence returns.
void WriteShipSequences(CDataWriter& writer)
{
    SSequenceOptions options;
    WriteDrawnSequence(writer, kFolder, "Ship", kShipHeadings, options, [](uint32_t i) {
        std::unique_ptr<CFrame> frame = Canvas();
        DrawShip(*frame, CanvasPose(i, kShipHeadings, kShipCanvas));
        return frame;
    });
    // Only the last four of the twelve blocks are shown; every block holds
    // the same flames, each drawn (and encoded) once.
    std::vector<std::unique_ptr<CFrame>> flames;
    for (uint32_t i = 0; i < kShipHeadings * kThrustFlickers; ++i) {
        flames.push_back(Canvas());
        DrawShipFlame(*flames.back(), CanvasPose(i / kThrustFlickers, kShipHeadings, kShipCanvas), i % kThrustFlickers);
    }
    std::vector<const CFrame*> thrust;
    // Flames are stored as heading * 4 + flicker, so index 5 is heading 1, flicker 1. The 384
    // entries run through the 128 flames three times, which makes the last four blocks of 32, from
    // frame 256 on, one full pass.
    for (uint32_t i = 0; i < kThrustFrames; ++i)
        thrust.push_back(flames[i % flames.size()].get());
    writer.WriteSequence(kFolder, "Ship Thrust", thrust, options);
    // The game shows frame 4 h of a heading's four for the flash's four
    // draws: the other three repeat it (and are encoded once).
    for (const SFlashKind& kind : kFlashes) {
        std::vector<std::unique_ptr<CFrame>> owned;
        std::vector<const CFrame*> frames;
        for (uint32_t heading = 0; heading < kShipHeadings; ++heading) {
            owned.push_back(DrawFlash(kind, heading));
            // Growth of owned moves the unique pointers but not the frames they hold, so pointers
            // stored here earlier stay valid.
            frames.insert(frames.end(), kFlashFramesPerHeading, owned.back().get());
        }
        writer.WriteSequence(kFolder, kind.m_pName, frames, options);
    }
    const std::pair<const char*, EShipRack> racks[] = {
        { "Red Lasers", EShipRack::RedLasers },
        { "Quad Lasers", EShipRack::QuadLasers },
        { "Spread Gun", EShipRack::SpreadGun },
        { "Blue Missile Rack", EShipRack::BlueMissiles },
        { "Red Missile Rack", EShipRack::RedMissiles },
        { "Drovaer Missile Rack", EShipRack::DrovaerMissiles },
    };
    for (const auto& [name, rack] : racks) {
        WriteDrawnSequence(writer, kFolder, name, kShipHeadings, options, [rack](uint32_t i) {
            std::unique_ptr<CFrame> frame = Canvas();
            DrawShipRack(*frame, CanvasPose(i, kShipHeadings, kShipCanvas), rack);
            return frame;
        });
    }
    WriteDrawnSequence(writer, kFolder, "Mace Hook", kShipHeadings, options, &DrawMaceHook);
    const uint32_t shieldFrames = kShieldDirections * kShieldFramesPerDirection;
    WriteDrawnSequence(writer, kFolder, "Shield Over", shieldFrames, options, &DrawShieldOver);
    WriteDrawnSequence(writer, kFolder, "Shield Under", shieldFrames, options, &DrawShieldUnder);
    WriteDrawnSequence(writer, kFolder, "Shield Shutdown", kShieldShutdownFrames, options, &DrawShieldShutdown);
    WriteDrawnSequence(writer, kFolder, "EZT Marker", kShipHeadings, options, &DrawEztMarker);
    WriteDrawnSequence(writer, kFolder, "Enemy Marker", kShipHeadings, options, &DrawEnemyMarker);
}

// The bool gives the registration call a place to run during static initialisation.
const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 100, "ship", &WriteShipSequences);

} // namespace

// Paints from back to front, so the order matters: the hull covers the front of the wing roots,
// and the nose light comes last so that nothing covers the colour that marks the heading.
void DrawShip(CFrame& frame, const SPose& pose)
{
    // The hull is two halves meeting on the axis so that Lit can shade each by its own normal.
    // Both lists hold the same points; change them together.
    const CShape2D hullRight = PosedPolygon(pose, { { 30, 0 }, { 16, 5.5f }, { -16, 7 }, { -24, 4 }, { -24, 0 } });
    const CShape2D hullLeft = PosedMirror(pose, { { 30, 0 }, { 16, 5.5f }, { -16, 7 }, { -24, 4 }, { -24, 0 } });
    // A soft shadow under the whole silhouette keeps it apart from the ground.
    const CShape2D silhouette = PosedPolygon(pose, { { 31, 0 }, { 6, -6 }, { -12, -26 }, { -21, -27 }, { -25, -8 },
                                                       { -25, 8 }, { -21, 27 }, { -12, 26 }, { 6, 6 } });
    AddGlowUnder(frame, silhouette, CColor(0, 0, 0, 110), 2.0f);
    const std::initializer_list<CFPoint> wing = { { 6, 5 }, { -11, 25 }, { -20, 26 }, { -17, 7 } };
    FillWithRim(frame, PosedPolygon(pose, wing), Lit(kWing, pose, { -0.3f, 1.0f }));
    FillWithRim(frame, PosedMirror(pose, wing), Lit(kWing, pose, { -0.3f, -1.0f }));
    const std::initializer_list<CFPoint> stripe = { { -3, 12 }, { -11, 22 }, { -14.5f, 22 }, { -8, 11 } };
    title::FillShape(frame, PosedPolygon(pose, stripe), Lit(kStripe, pose, { -0.3f, 1.0f }));
    title::FillShape(frame, PosedMirror(pose, stripe), Lit(kStripe, pose, { -0.3f, -1.0f }));
    // Each engine ends at u = -19 - 6.5 = -25.5 with v at 9.5 to either side, exactly where
    // DrawShipFlame starts its flames. Move them together.
    for (const float side : { -1.0f, 1.0f }) {
        FillWithRim(frame, PosedEllipse(pose, -19, 9.5f * side, 6.5f, 3.4f), Lit(kEngine, pose, { 0, side }), 0.8f);
        title::FillShape(frame, PosedEllipse(pose, -25, 9.5f * side, 1.4f, 2.4f), kNozzle);
    }
    FillWithRim(frame, hullRight, Lit(kHull, pose, { 0.25f, 1.0f }));
    FillWithRim(frame, hullLeft, Lit(kHull, pose, { 0.25f, -1.0f }));
    title::OutlineShape(frame, PosedLine(pose, 18, 0, -22, 0), WithAlpha(CColor(255, 255, 255, 255), 0.35f), 1.0f);
    FillWithRim(frame, PosedEllipse(pose, 7, 0, 7.5f, 3.6f), kGlass, 0.8f);
    // The canopy's glint sits toward the light, whatever the heading.
    const CFPoint centre = pose.At(7, 0);
    CShape2D glint;
    // The offsets are added after posing, in canvas pixels, so they don't turn with the ship; only
    // the ellipse's long axis follows pose.angle.
    title::AppendEllipse(glint, centre.x - 1.6f, centre.y - 1.4f, 2.6f, 1.3f, pose.angle);
    title::FillShape(frame, glint, CColor(170, 220, 255, 200));
    title::FillShape(frame, PosedPolygon(pose, { { 31, 0 }, { 22.5f, -3 }, { 22.5f, 3 } }), kShipNoseColor);
}

void DrawShipFlame(CFrame& frame, const SPose& pose, uint32_t flicker)
{
    // Shorter and longer flames take turns, so playing the four in order flickers. The modulo
    // below keeps larger values inside the table: 5 gives 21.
    static constexpr float kLengths[kThrustFlickers] = { 17.0f, 21.0f, 15.0f, 23.0f };
    const float length = kLengths[flicker % kThrustFlickers];
    for (const float side : { -1.0f, 1.0f }) {
        const SPose at = pose.Moved(-25.5f, 9.5f * side);
        const CShape2D outer = PosedPolygon(at, { { 0, -3.2f }, { -length * 0.45f, -2.6f }, { -length, 0 },
                                                    { -length * 0.45f, 2.6f }, { 0, 3.2f } });
        AddGlow(frame, outer, CColor(255, 110, 30, 230), 2.5f);
        title::FillShape(frame, outer, CColor(255, 140, 40, 220));
        title::FillShape(frame, PosedPolygon(at, { { 0, -1.6f }, { -length * 0.55f, 0 }, { 0, 1.6f } }),
            CColor(255, 246, 200, 255));
    }
}

void DrawShipRack(CFrame& frame, const SPose& pose, EShipRack rack)
{
    switch (rack) {
    case EShipRack::RedLasers:
        for (const float side : { -15.0f, 15.0f })
            DrawBarrel(frame, pose, -6, 18, side, 3.2f, kRedLaser);
        break;
    case EShipRack::QuadLasers:
        for (const float side : { -11.0f, 11.0f })
            DrawBarrel(frame, pose, -4, 14, side, 2.6f, kQuadLaser);
        for (const float side : { -19.0f, 19.0f })
            DrawBarrel(frame, pose, -9, 12, side, 2.6f, kQuadLaser);
        break;
    case EShipRack::SpreadGun:
        FillWithRim(frame, PosedPolygon(pose, { { 27, -7.5f }, { 29, 0 }, { 27, 7.5f }, { 14, 4 }, { 14, -4 } }),
            Lit(kGunMetal, pose, { 1, 0 }), 0.8f);
        // The middle muzzle sits 1.5 further forward, following the mount's pointed front. The ==
        // test is exact because v takes the listed literals unchanged.
        for (const float v : { -6.0f, 0.0f, 6.0f })
            title::FillShape(frame, PosedEllipse(pose, v == 0.0f ? 28.5f : 27.0f, v, 1.6f, 1.6f), kSpread);
        break;
    case EShipRack::BlueMissiles:
    case EShipRack::RedMissiles:
        for (const float side : { -19.0f, 19.0f })
            DrawMissilePod(frame, pose, -6, side, rack == EShipRack::BlueMissiles ? kBlueMissile : kRedMissile);
        break;
    case EShipRack::DrovaerMissiles:
        // Here side is a sign, not a distance as in the cases above. The outer pods, at v = 22,
        // sit 6 units further back than the inner ones at 15.
        for (const float side : { -1.0f, 1.0f }) {
            DrawMissilePod(frame, pose, -4, 15 * side, kDrovaerMissile);
            DrawMissilePod(frame, pose, -10, 22 * side, kDrovaerMissile);
        }
        break;
    }
}

} // namespace sprite_art
