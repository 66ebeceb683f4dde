// The enemies' shots: small looping sprites that read at a glance against
// the dark playfield, each in its shooter's colour: the drones' red plasma,
// the scouts' cyan star, the worm's green acid and the layer's purple
// spore. Each loop closes on itself (a turn by the shape's own symmetry, a
// whole wobble).
#include <cmath>
#include <memory>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/TitlePaint.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "Enemies/Shots";
// Both the divisor in Cycle and the count given to the writer, so the loops still close if it
// changes.
constexpr uint32_t kShotFrames = 8;

// A 20 pixel canvas gives the centre (10, 10); the pose's scale keeps its default, so shape sizes
// below are in pixels.
SPose CanvasCentre(uint32_t side, float angle = 0.0f)
{
    return { float(side) / 2.0f, float(side) / 2.0f, angle };
}

// Frame 0 gives 0, frame 2 a quarter turn and frame 7 seven eighths of one. The full circle would
// be frame 8, which equals frame 0, so no picture is doubled where the loop restarts.
float Cycle(uint32_t index)
{
    return 2.0f * kPi * float(index) / float(kShotFrames);
}

std::unique_ptr<CFrame> DrawDroneShot(uint32_t index)
{
    constexpr uint32_t side = 20;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(side, side);
    const SPose c = CanvasCentre(side);
    // Runs from 1 at frame 0 through 0.5 at frame 2 to 0 at frame 4 and back, so the glow's radius
    // swings between 6.5 and 5.5.
    const float pulse = 0.5f + 0.5f * std::cos(Cycle(index));
    AddGlow(*frame, PosedEllipse(c, 0, 0, 5.5f + pulse, 5.5f + pulse), CColor(255, 60, 30, 210), 2.0f);
    // The solid body goes on after the glow, which would otherwise tint it.
    title::FillShape(*frame, PosedEllipse(c, 0, 0, 3.6f, 3.6f), CColor(255, 96, 40, 255));
    title::FillShape(*frame, PosedEllipse(c, -0.5f, -0.5f, 1.8f + 0.5f * pulse, 1.8f + 0.5f * pulse), CColor(255, 240, 200, 255));
    return frame;
}

std::unique_ptr<CFrame> DrawScoutShot(uint32_t index)
{
    constexpr uint32_t side = 16;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(side, side);
    // A four-pointed star turning a quarter round per loop.
    const SPose c = CanvasCentre(side, Cycle(index) / 4.0f);
    CShape2D star;
    for (uint32_t k = 0; k < 8; ++k) {
        const float a = kPi * float(k) / 4.0f;
        // Even corners are the points at radius 7, odd ones the notches at 2. The shape repeats
        // every 90 degrees, so eight steps of 11.25 degrees bring it back onto itself.
        const float r = k % 2 == 0 ? 7.0f : 2.0f;
        const CFPoint p = c.At(std::cos(a) * r, std::sin(a) * r);
        if (k == 0)
            star.MoveToPoint(p);
        else
            star.LineToPoint(p);
    }
    star.Close();
    AddGlow(*frame, PosedEllipse(c, 0, 0, 5, 5), CColor(60, 200, 255, 200), 2.0f);
    title::FillShape(*frame, star, CColor(110, 230, 255, 255));
    title::FillShape(*frame, PosedEllipse(c, 0, 0, 1.8f, 1.8f), CColor(240, 255, 255, 255));
    return frame;
}

std::unique_ptr<CFrame> DrawWormShot(uint32_t index)
{
    constexpr uint32_t side = 16;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(side, side);
    const SPose c = CanvasCentre(side);
    // A glob whose outline wobbles through one whole cycle a loop.
    CShape2D glob;
    constexpr uint32_t kPoints = 16;
    // The 17th point falls on the first again, which closes the outline without a Close call.
    for (uint32_t k = 0; k <= kPoints; ++k) {
        const float a = 2.0f * kPi * float(k) / float(kPoints);
        // The radius stays between 3.0 and 5.4. The three-lobed and two-lobed waves drift round in
        // opposite directions; the factors of the angle must be whole numbers, or the outline
        // would not meet itself at a full turn.
        const float r = 4.2f + 0.8f * std::sin(3.0f * a + Cycle(index)) + 0.4f * std::cos(2.0f * a - Cycle(index));
        const CFPoint p = c.At(std::cos(a) * r, std::sin(a) * r);
        if (k == 0)
            glob.MoveToPoint(p);
        else
            glob.LineToPoint(p);
    }
    AddGlow(*frame, glob, CColor(110, 255, 60, 200), 2.0f);
    FillShaded(*frame, glob, [&](float x, float y) {
        const float nx = std::clamp((x - c.x) / 5.0f, -1.0f, 1.0f);
        const float ny = std::clamp((y - c.y) / 5.0f, -1.0f, 1.0f);
        // The outline can reach past the radius of 5 used for the normal: at nx = ny = 0.76 the
        // sum under the root is about -0.16, and without the floor at 0 the root would be NaN.
        const float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
        const float spot = 255.0f * Specular(nx, ny, nz, 20.0f);
        // The highlight is added equally to the three channels, which pales the green toward
        // white; each is capped at 255 before the conversion to an integer.
        return Scaled(CColor(uint32_t(std::min(255.0f, 90 + spot)), uint32_t(std::min(255.0f, 220 + spot)),
                          uint32_t(std::min(255.0f, 50 + spot)), 255),
            0.6f + 0.5f * Diffuse(nx, ny, nz));
    });
    return frame;
}

std::unique_ptr<CFrame> DrawSeedShot(uint32_t index)
{
    constexpr uint32_t side = 24;
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(side, side);
    // Six spines turning a sixth of a round per loop.
    const SPose c = CanvasCentre(side, Cycle(index) / 6.0f);
    AddGlow(*frame, PosedEllipse(c, 0, 0, 7, 7), CColor(230, 60, 200, 190), 2.5f);
    for (uint32_t k = 0; k < 6; ++k) {
        const SPose spine = c.Moved(0, 0, 2.0f * kPi * float(k) / 6.0f);
        title::FillShape(*frame, PosedPolygon(spine, { { 3, -1.6f }, { 8.5f, 0 }, { 3, 1.6f } }), CColor(200, 120, 230, 255));
    }
    // Drawn last to cover the spines' bases, which start at 3, inside its radius of 4.2. It takes
    // no angle, so its shading stays still while the spines turn.
    FillBall(*frame, c.x, c.y, 4.2f, CColor(180, 50, 170, 255), 0.9f);
    return frame;
}

void WriteEnemyShots(CDataWriter& writer)
{
    const SSequenceOptions options;
    WriteDrawnSequence(writer, kFolder, "Drone Shot", kShotFrames, options, &DrawDroneShot);
    WriteDrawnSequence(writer, kFolder, "Scout Shot", kShotFrames, options, &DrawScoutShot);
    WriteDrawnSequence(writer, kFolder, "Death Worm Shot", kShotFrames, options, &DrawWormShot);
    WriteDrawnSequence(writer, kFolder, "Seed Shot", kShotFrames, options, &DrawSeedShot);
}

// Initialising this constant is what registers the step; the unnamed namespace keeps it apart from
// the constant of the same name in the enemies' step.
const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 210, "enemy shots", &WriteEnemyShots);

} // namespace
} // namespace sprite_art
