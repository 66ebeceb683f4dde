/*
 * Draws the small sprites of shots, missiles, mines, the drone and the mace, and writes them as
 * sequences into one folder. A registered build step runs WriteWeaponSequences, which pairs each
 * sequence name with a frame count and a function that draws the frame of a given index. That
 * index is a heading for the things that turn and a moment in time for the animated ones. Each
 * drawing places shapes by a pose at the canvas centre and works from back to front, so the order
 * of the calls decides what covers what. The missile, drone and mine bodies draw into a frame the
 * caller supplies, so they do not depend on a canvas of their own.
 */
#include "art/WeaponArt.h"

#include <algorithm>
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

constexpr const char* kFolder = "Weapons";
// DrawBall divides by this count, so its pulse comes full circle when the sequence repeats.
constexpr uint32_t kShotFrames = 4;
constexpr uint32_t kShotCanvas = 16;
constexpr uint32_t kExplodeFrames = 8;
constexpr uint32_t kTrailFrames = 8;
// Shared by the electro mine and its aura, which are written with the same frame rate and so last
// equally long.
constexpr uint32_t kElectroFrames = 16;
constexpr uint32_t kAuraCanvas = 96;

const CColor kMetal { 150, 156, 170, 255 };
const CColor kDark { 60, 64, 76, 255 };

std::unique_ptr<CFrame> Canvas(uint32_t side)
{
    return CDataWriter::MakeFrame(side, side);
}

SPose Centre(uint32_t side, float angle = 0.0f)
{
    // For an even side the centre falls between pixels: a side of 16 gives (8, 8), the corner
    // shared by the four middle pixels, which keeps round shapes symmetrical.
    return { float(side) / 2.0f, float(side) / 2.0f, angle };
}

// A round shot: a glow, a coloured ball and a hot centre that pulse.
std::unique_ptr<CFrame> DrawBall(const CColor& color, uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kShotCanvas);
    // The four frames give 1, 0.5, 0 and 0.5, so the step from the last back to the first is as
    // even as the others.
    const float pulse = 0.5f + 0.5f * std::cos(2.0f * kPi * float(index) / float(kShotFrames));
    const SPose c = Centre(kShotCanvas);
    // The glow goes down first so that the ball stays sharp on top. Its radius swings between 5
    // and 6 and the hot centre's between 1.6 and 2.2, while the ball itself keeps its size.
    AddGlow(*frame, PosedEllipse(c, 0, 0, 5.0f + pulse, 5.0f + pulse), WithAlpha(color, 0.8f), 2.0f);
    title::FillShape(*frame, PosedEllipse(c, 0, 0, 3.6f, 3.6f), color);
    title::FillShape(*frame, PosedEllipse(c, 0, 0, 1.6f + 0.6f * pulse, 1.6f + 0.6f * pulse),
        CColor(255, 255, 235, 255));
    return frame;
}

// A bolt: a round head at the front and a tail that thins behind it.
std::unique_ptr<CFrame> DrawBolt(const CColor& color, uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kLaserCanvas);
    const SPose pose = Centre(kLaserCanvas, HeadingAngle(index, kLaserHeadings));
    // Local x points the way the bolt flies: the blunt front is at 9 and the tail narrows to a
    // point at -11. The pose turns these points, so one outline serves every heading.
    const CShape2D body = PosedPolygon(pose, { { 9, 0 }, { 7, -2.6f }, { 3, -2.8f }, { -11, 0 }, { 3, 2.8f },
                                                 { 7, 2.6f } });
    AddGlow(*frame, body, WithAlpha(color, 0.9f), 2.5f);
    title::FillShape(*frame, body, color);
    // The head has the same colour for all bolts, whatever colour the body is given.
    title::FillShape(*frame, PosedEllipse(pose, 5.5f, 0, 3.0f, 1.5f), kLaserHeadColor);
    return frame;
}

// What sets one explosion apart from another: its name, seed and three colours. Sizes, particle
// count and blur are common to all and set in WriteWeaponSequences.
struct SExplodeKind {
    const char* m_pName;
    uint32_t m_Seed;
    CColor m_Hot;
    CColor m_Warm;
    CColor m_Cool;
};

const SExplodeKind kExplodes[] = {
    { "Default Shot Explode", 11, { 255, 250, 220, 255 }, { 255, 200, 80, 255 }, { 140, 60, 20, 255 } },
    { "Red Lasers Explode", 12, { 255, 235, 235, 255 }, { 255, 60, 70, 255 }, { 110, 10, 30, 255 } },
    { "Quad Laser Explode", 13, { 235, 255, 255, 255 }, { 70, 220, 255, 255 }, { 20, 60, 140, 255 } },
    { "Spread Gun Explode", 14, { 240, 255, 230, 255 }, { 110, 255, 90, 255 }, { 20, 110, 40, 255 } },
};

std::unique_ptr<CFrame> DrawMissileFlame(EMissileKind kind, uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kMissileCanvas);
    const SPose pose = Centre(kMissileCanvas, HeadingAngle(index, kMissileHeadings));
    // The index is a heading here, so the length of 7, 8 or 9 changes as the missile turns:
    // headings 0, 1 and 2 get 7, 8 and 9, and heading 3 gets 7 again.
    const float length = 7.0f + float(index % 3);
    // The flame starts at -9, just inside the missile's tail at -9.5, so the two join without a
    // gap when drawn at the same place.
    const CShape2D flame = PosedPolygon(pose, { { -9, -2 }, { -9 - length, 0 }, { -9, 2 } });
    AddGlow(*frame, flame, Mixed(MissileTipColor(kind), CColor(255, 160, 60, 255), 0.6f), 2.0f);
    title::FillShape(*frame, flame, CColor(255, 150, 50, 230));
    // The inner flame is half as wide and half as long: at length 8 the outer tip is at -17 and
    // the inner one at -13.
    title::FillShape(*frame, PosedPolygon(pose, { { -9, -1 }, { -9 - length * 0.5f, 0 }, { -9, 1 } }),
        CColor(255, 245, 210, 255));
    return frame;
}

std::unique_ptr<CFrame> DrawTrail(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kShotCanvas);
    // Runs from exactly 0 on the first frame to 1 on the last, which needs at least two frames to
    // avoid dividing by zero.
    const float t = float(index) / float(kTrailFrames - 1);
    const SPose c = Centre(kShotCanvas);
    std::unique_ptr<CFrame> layer = Canvas(kShotCanvas);
    // The puff grows from radius 2.5 to 6 while its alpha factor falls from 0.93 to 0.08, so the
    // last frame is still faintly there. The colour is fully grey once t reaches 0.4, which is
    // from frame 3 on.
    title::FillShape(*layer, PosedEllipse(c, 0, 0, 2.5f + 3.5f * t, 2.5f + 3.5f * t),
        WithAlpha(Mixed(CColor(255, 220, 170, 255), CColor(120, 120, 130, 255), std::min(1.0f, t * 2.5f)),
            0.85f * (1.0f - t) + 0.08f));
    title::BlurFrame(*layer, 1.5f);
    title::LayOver(*frame, *layer, title::ELayerBlend::Over);
    return frame;
}

// The red lamp blinks faster as the fuse burns down, and stays lit at the end.
bool MineLampOn(uint32_t index)
{
    // The periods add up to 47 frames; any index from 47 on falls through to the steady light.
    const uint32_t periods[] = { 12, 12, 8, 6, 4, 3, 2 };
    uint32_t start = 0;
    for (const uint32_t period : periods) {
        // The lamp is lit for the first half of a period plus one frame, 7 of 12 or 5 of 8. Frame
        // 30 lies in the period of 8 that starts at 24, and its offset of 6 is past those 5, so it
        // is dark. In the final period of 2 both frames are lit, which runs straight into the
        // steady light.
        if (index < start + period)
            return index - start < period / 2 + 1;
        start += period;
    }
    return true;
}

std::unique_ptr<CFrame> DrawElectroMine(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(32);
    const SPose c = Centre(32);
    const float pulse = 0.5f + 0.5f * std::sin(2.0f * kPi * float(index) / float(kElectroFrames));
    for (uint32_t prong = 0; prong < 4; ++prong) {
        // Each prong gets its own turned pose, at 45 degrees and then every 90, so the outline
        // below is written once along local x.
        const SPose p = c.Moved(0, 0, kPi / 4.0f + kPi / 2.0f * float(prong));
        FillWithRim(*frame, PosedPolygon(p, { { 6, -1.5f }, { 12, -1 }, { 12, 1 }, { 6, 1.5f } }),
            Lit(kMetal, p, { 1, 0 }), 0.8f);
        title::FillShape(*frame, PosedEllipse(p, 12.5f, 0, 1.6f, 1.6f), CColor(150, 220, 255, 255));
    }
    // The body comes after the prongs because they begin at 6, inside its radius of 7.5, and their
    // inner ends have to be hidden.
    FillWithRim(*frame, PosedEllipse(c, 0, 0, 7.5f, 7.5f), kDark);
    AddGlow(*frame, PosedEllipse(c, 0, 0, 4.0f + pulse * 2.0f, 4.0f + pulse * 2.0f),
        WithAlpha(CColor(80, 170, 255, 255), 0.9f), 2.0f);
    title::FillShape(*frame, PosedEllipse(c, 0, 0, 3.0f, 3.0f), Mixed(CColor(120, 200, 255, 255),
        CColor(240, 250, 255, 255), pulse));
    return frame;
}

// A jagged bolt from one point to another: midpoints pushed aside by a
// shrinking random amount, twice over.
CShape2D ZigZag(CArtRandom& random, CFPoint from, CFPoint to, float roughness)
{
    std::vector<CFPoint> points { from, to };
    // Each pass halves every segment, so the three passes turn one line into 8 segments with 9
    // points.
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<CFPoint> finer;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const CFPoint a = points[i];
            const CFPoint b = points[i + 1];
            const float dx = b.x - a.x;
            const float dy = b.y - a.y;
            const float push = random.Range(-roughness, roughness);
            finer.push_back(a);
            // The midpoint moves at right angles to its segment by a fraction of the segment's
            // length: from (0, 0) to (10, 0), a push of 0.2 puts it at (5, 2). Long bolts are
            // therefore as jagged in proportion as short ones.
            finer.push_back({ (a.x + b.x) / 2.0f - dy * push, (a.y + b.y) / 2.0f + dx * push });
        }
        // The loop adds only the start of each segment, so the end point is added here; both ends
        // stay exactly where the caller put them.
        finer.push_back(points.back());
        points = finer;
        roughness *= 0.6f;
    }
    CShape2D shape;
    shape.MoveToPoint(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        shape.LineToPoint(points[i]);
    return shape;
}

std::unique_ptr<CFrame> DrawAura(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kAuraCanvas);
    const float c = float(kAuraCanvas) / 2.0f;
    // A seed per frame makes the bolts jump from one frame to the next, and the frames can be
    // drawn in any order.
    CArtRandom random(700 + index);
    std::unique_ptr<CFrame> layer = Canvas(kAuraCanvas);
    std::vector<CShape2D> bolts;
    for (uint32_t b = 0; b < 5; ++b) {
        // The values are drawn in separate statements to fix their order; as arguments of one call
        // they could be evaluated in any order and give another picture.
        const float a = random.Range(0.0f, 2.0f * kPi);
        const float reach = random.Range(26.0f, 44.0f);
        const float bend = random.Range(-0.6f, 0.6f);
        // Bolts start 8 from the centre and end at most 44 away, inside the canvas's half width of
        // 48. The bend turns the far end by up to 0.6 radians, so bolts do not all point straight
        // outwards.
        bolts.push_back(ZigZag(random, { c + std::cos(a) * 8.0f, c + std::sin(a) * 8.0f },
            { c + std::cos(a + bend) * reach, c + std::sin(a + bend) * reach }, 0.35f));
    }
    // The bolts are kept in a list because the same shapes are stroked twice: wide and blue for
    // the blurred glow, then thin and pale on top.
    for (const CShape2D& bolt : bolts)
        title::OutlineShape(*layer, bolt, CColor(60, 140, 255, 255), 3.5f);
    title::BlurFrame(*layer, 2.5f);
    title::LayOver(*frame, *layer, title::ELayerBlend::Over);
    for (const CShape2D& bolt : bolts)
        title::OutlineShape(*frame, bolt, CColor(220, 240, 255, 255), 1.2f);
    return frame;
}

std::unique_ptr<CFrame> DrawMaceEnd()
{
    std::unique_ptr<CFrame> frame = Canvas(28);
    const SPose c = Centre(28);
    for (uint32_t spike = 0; spike < 8; ++spike) {
        const SPose s = c.Moved(0, 0, 2.0f * kPi * float(spike) / 8.0f);
        // Spikes start at 6, under the ball of radius 8 drawn next, and end at 13, one pixel short
        // of the canvas edge.
        FillWithRim(*frame, PosedPolygon(s, { { 6, -2.5f }, { 13, 0 }, { 6, 2.5f } }), Lit(kMetal, s, { 1, 0 }), 0.8f);
    }
    FillWithRim(*frame, PosedEllipse(c, 0, 0, 8.0f, 8.0f), Scaled(kMetal, 0.8f));
    title::FillShape(*frame, PosedEllipse(c, -2.5f, -2.5f, 3.0f, 2.2f), CColor(235, 240, 250, 220));
    return frame;
}

std::unique_ptr<CFrame> DrawChainLink()
{
    std::unique_ptr<CFrame> frame = Canvas(12);
    const SPose c = Centre(12);
    title::OutlineShape(*frame, PosedEllipse(c, 0, 0, 4.2f, 2.8f), CColor(14, 18, 28, 230), 3.0f);
    // The same outline at half the width leaves a dark border of 0.75 on either side of the bright
    // line.
    title::OutlineShape(*frame, PosedEllipse(c, 0, 0, 4.2f, 2.8f), CColor(196, 200, 212, 255), 1.5f);
    return frame;
}

std::unique_ptr<CFrame> DrawActiveDot(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(8);
    const SPose c = Centre(8);
    // The 4 must agree with the frame count given for this sequence below, or the pulse would jump
    // on repeating. Only the glow's strength changes: 1, 0.8, 0.6 and 0.8.
    const float pulse = 0.5f + 0.5f * std::cos(2.0f * kPi * float(index) / 4.0f);
    AddGlow(*frame, PosedEllipse(c, 0, 0, 3.0f, 3.0f), WithAlpha(CColor(255, 200, 60, 255), 0.6f + 0.4f * pulse), 1.0f);
    title::FillShape(*frame, PosedEllipse(c, 0, 0, 1.5f, 1.5f), CColor(255, 250, 210, 255));
    return frame;
}

void WriteWeaponSequences(CDataWriter& writer)
{
    const SSequenceOptions options;
    WriteDrawnSequence(writer, kFolder, "Default Shot", kShotFrames, options,
        [](uint32_t i) { return DrawBall(CColor(255, 228, 110, 255), i); });
    WriteDrawnSequence(writer, kFolder, "Spread Gun Shot", kShotFrames, options,
        [](uint32_t i) { return DrawBall(CColor(110, 255, 90, 255), i); });
    WriteDrawnSequence(writer, kFolder, "Red Lasers Shot", kLaserHeadings, options,
        [](uint32_t i) { return DrawBolt(CColor(255, 40, 60, 255), i); });
    WriteDrawnSequence(writer, kFolder, "Quad Laser Shot", kLaserHeadings, options,
        [](uint32_t i) { return DrawBolt(CColor(70, 230, 255, 255), i); });
    for (const SExplodeKind& kind : kExplodes) {
        SBurstStyle style;
        style.m_Seed = kind.m_Seed;
        style.m_Size = 48;
        style.m_Reach = 18.0f;
        style.m_Particles = 20;
        style.m_StartRadius = 2.6f;
        style.m_EndRadius = 4.0f;
        style.m_FlashRadius = 9.0f;
        style.m_Blur = 1.5f;
        style.m_Hot = kind.m_Hot;
        style.m_Warm = kind.m_Warm;
        style.m_Cool = kind.m_Cool;
        // The style is captured by value, so the function holds its own copy rather than a
        // reference to this turn's local.
        WriteDrawnSequence(writer, kFolder, kind.m_pName, kExplodeFrames, options,
            [style](uint32_t i) { return DrawBurstFrame(style, i, kExplodeFrames); });
    }
    const std::pair<EMissileKind, const char*> missiles[] = {
        { EMissileKind::Blue, "Blue Missile" },
        { EMissileKind::Red, "Red Missile" },
        { EMissileKind::Drovaer, "Drovaer Missile" },
    };
    for (const auto& [kind, name] : missiles) {
        WriteDrawnSequence(writer, kFolder, name, kMissileHeadings, options, [kind](uint32_t i) {
            std::unique_ptr<CFrame> frame = Canvas(kMissileCanvas);
            DrawMissile(*frame, Centre(kMissileCanvas, HeadingAngle(i, kMissileHeadings)), kind);
            return frame;
        });
        // The flame is a sequence of its own with the missile's canvas size and headings, so equal
        // indices of the two line up.
        WriteDrawnSequence(writer, kFolder, std::string(name) + " Thrust", kMissileHeadings, options,
            [kind](uint32_t i) { return DrawMissileFlame(kind, i); });
    }
    WriteDrawnSequence(writer, kFolder, "Missile Trails", kTrailFrames, options, &DrawTrail);
    SSequenceOptions mine;
    mine.m_FramesPerSecond = 30.0f;
    WriteDrawnSequence(writer, kFolder, "Mine", kMineFrames, mine, [](uint32_t i) {
        std::unique_ptr<CFrame> frame = Canvas(32);
        DrawMineBody(*frame, 16.0f, 16.0f, 1.0f, MineLampOn(i));
        return frame;
    });
    // The same options object is reused, so this change has to come after the mine is written at
    // 30 and before the two electro sequences.
    mine.m_FramesPerSecond = 15.0f;
    WriteDrawnSequence(writer, kFolder, "Electro Mine", kElectroFrames, mine, &DrawElectroMine);
    WriteDrawnSequence(writer, kFolder, "Electro Mine Aura", kElectroFrames, mine, &DrawAura);
    WriteDrawnSequence(writer, kFolder, "Companion Drone", kDroneHeadings, options, [](uint32_t i) {
        std::unique_ptr<CFrame> frame = Canvas(kDroneCanvas);
        DrawCompanionDrone(*frame, Centre(kDroneCanvas, HeadingAngle(i, kDroneHeadings)));
        return frame;
    });
    WriteDrawnSequence(writer, kFolder, "Mace End", 1, options, [](uint32_t) { return DrawMaceEnd(); });
    WriteDrawnSequence(writer, kFolder, "Mace Chain Link", 1, options, [](uint32_t) { return DrawChainLink(); });
    WriteDrawnSequence(writer, kFolder, "MaceActiveDot", 4, options, &DrawActiveDot);
}

// Initialising this constant is what registers the step; its value is not read here.
const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 110, "weapons", &WriteWeaponSequences);

} // namespace

CColor MissileTipColor(EMissileKind kind)
{
    switch (kind) {
    case EMissileKind::Blue:
        return CColor(60, 130, 255, 255);
    case EMissileKind::Red:
        return CColor(255, 60, 60, 255);
    case EMissileKind::Drovaer:
        // Leaving the switch for the final return also gives any value outside the named kinds a
        // colour, so every path returns one.
        break;
    }
    return CColor(200, 90, 255, 255);
}

void DrawMissile(CFrame& frame, const SPose& pose, EMissileKind kind)
{
    // One fin is listed and the other is its mirror image, lit from the opposite side. Both are
    // drawn before the body, which covers their roots.
    const std::initializer_list<CFPoint> fin = { { -4, 1.5f }, { -9.5f, 5.5f }, { -10, 1.5f } };
    FillWithRim(frame, PosedPolygon(pose, fin), Lit(CColor(110, 116, 132, 255), pose, { 0, 1 }), 0.7f);
    FillWithRim(frame, PosedMirror(pose, fin), Lit(CColor(110, 116, 132, 255), pose, { 0, -1 }), 0.7f);
    // A round body: each half lit by the way it faces.
    const CShape2D body = PosedPolygon(pose, { { 5, -2.2f }, { -9.5f, -2.2f }, { -9.5f, 2.2f }, { 5, 2.2f } });
    // The outline goes first, so the fills hide its inner half and leave a dark edge of about 0.8.
    title::OutlineShape(frame, body, CColor(14, 18, 28, 230), 1.6f);
    title::FillShape(frame, PosedPolygon(pose, { { 5, -2.2f }, { -9.5f, -2.2f }, { -9.5f, 0 }, { 5, 0 } }),
        Lit(CColor(214, 218, 228, 255), pose, { 0, -1 }));
    title::FillShape(frame, PosedPolygon(pose, { { 5, 0 }, { -9.5f, 0 }, { -9.5f, 2.2f }, { 5, 2.2f } }),
        Lit(CColor(214, 218, 228, 255), pose, { 0, 1 }));
    title::FillShape(frame, PosedPolygon(pose, { { 10, 0 }, { 5, -2.2f }, { 5, 2.2f } }), MissileTipColor(kind));
}

void DrawCompanionDrone(CFrame& frame, const SPose& pose)
{
    const std::initializer_list<CFPoint> pod = { { -2, 5 }, { -8, 11 }, { -11, 10 }, { -7, 4 } };
    FillWithRim(frame, PosedPolygon(pose, pod), Lit(kMetal, pose, { 0, 1 }), 0.8f);
    FillWithRim(frame, PosedMirror(pose, pod), Lit(kMetal, pose, { 0, -1 }), 0.8f);
    // Drawn after the pods so that it covers their front inner corners, such as the point (-2, 5).
    FillWithRim(frame, PosedEllipse(pose, 0, 0, 8.0f, 6.5f), Lit(CColor(120, 170, 210, 255), pose, { -1, -1 }));
    title::FillShape(frame, PosedEllipse(pose, -1.5f, 0, 4.0f, 3.2f), CColor(40, 60, 90, 255));
    // Centred on the body's front edge at x = 8, so half of it sticks out and shows which way the
    // drone faces.
    title::FillShape(frame, PosedEllipse(pose, 8.0f, 0, 2.2f, 2.2f), kDroneNoseColor);
}

void DrawMineBody(CFrame& frame, float x, float y, float scale, bool lightOn)
{
    const SPose c { x, y, 0.0f, scale };
    for (uint32_t spike = 0; spike < 6; ++spike) {
        // Starting at 30 degrees in steps of 60 puts spikes straight up and straight down and none
        // level with the centre.
        const SPose s = c.Moved(0, 0, kPi / 6.0f + 2.0f * kPi * float(spike) / 6.0f);
        FillWithRim(frame, PosedPolygon(s, { { 6, -2 }, { 12.5f, 0 }, { 6, 2 } }), Lit(kMetal, s, { 1, 0 }), 0.8f);
    }
    FillWithRim(frame, PosedEllipse(c, 0, 0, 8.0f, 8.0f), Lit(CColor(96, 90, 84, 255), c, { -1, -1 }));
    title::FillShape(frame, PosedEllipse(c, -2.5f, -2.5f, 3.0f, 2.0f), CColor(200, 196, 190, 150));
    const CColor lamp = lightOn ? CColor(255, 50, 40, 255) : CColor(90, 20, 20, 255);
    // A lit lamp gets its glow before the disc, so the disc keeps a crisp edge; an unlit one is
    // only a dull red disc.
    if (lightOn)
        AddGlow(frame, PosedEllipse(c, 0, 0, 4.5f, 4.5f), CColor(255, 40, 30, 220), 2.0f);
    title::FillShape(frame, PosedEllipse(c, 0, 0, 2.6f, 2.6f), lamp);
}

} // namespace sprite_art
