/*
 * Paints the gates, menu lights, spinner, level marks, editor pointers and logos and writes them
 * out as frame sequences. A build step registered during static initialisation runs
 * WriteFrontEndSequences, which hands WriteDrawnSequence a folder, a name, a frame count and a
 * painter that turns a frame index into a new frame. The painters keep no state between calls, so
 * a frame follows from its index and the constants; the logos differ in that their lettering is
 * drawn once beforehand and copied into their frames.
 */
#include "art/FrontEndArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/Lettering.h"
#include "art/SkinPaint.h"
#include "art/SpritePaint.h"
#include "art/TitleLettering.h"
#include "art/TitleNoise.h"
#include "art/TitlePaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kGates = "Gates";
constexpr const char* kFrontEnd = "FrontEnd";
constexpr const char* kEditor = "Editor";
constexpr uint32_t kVortexCanvas = 128;
constexpr uint32_t kGatePylons = 8;
constexpr float kMenuLightRadius = 148.0f;
constexpr uint32_t kLogoFrames = 16;

std::unique_ptr<CFrame> Canvas(uint32_t side)
{
    // DrawVortex skips the pixels outside its disc, so it relies on a new frame starting out
    // transparent.
    return CDataWriter::MakeFrame(side, side);
}

// A swirl in polar form: arms that wind tighter toward the eye, turning a
// twelfth of a turn... per frame so the loop closes.
std::unique_ptr<CFrame> DrawVortex(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kVortexCanvas);
    const float c = float(kVortexCanvas) / 2.0f;
    // 3 * phase moves the cosine on by 45 degrees a frame, so frame 8 already looks like frame 0
    // and the step from frame 23 back to 0 shows no jump.
    const float phase = 2.0f * kPi * float(index) / float(kVortexFrames);
    for (uint32_t y = 0; y < kVortexCanvas; ++y) {
        for (uint32_t x = 0; x < kVortexCanvas; ++x) {
            const float dx = float(x) + 0.5f - c;
            const float dy = float(y) + 0.5f - c;
            // r reaches 1 at 62 pixels from the centre, two short of the canvas edge, so the swirl
            // has faded out before the canvas could cut it off.
            const float r = std::sqrt(dx * dx + dy * dy) / (c - 2.0f);
            if (r >= 1.0f)
                continue;
            // atan2 jumps by a full turn across the left side, but the factor 3 in the cosine is
            // whole, so the arms meet there without a seam.
            const float theta = std::atan2(dy, dx);
            // Three arms; the log term winds them, the phase turns them.
            const float arms = 0.5f + 0.5f * std::cos(3.0f * theta + 7.0f * std::log(r + 0.05f) + 3.0f * phase);
            const float edge = 1.0f - title::SmoothStep(0.7f, 1.0f, r);
            const float eye = 1.0f - title::SmoothStep(0.0f, 0.28f, r);
            // Squaring arms narrows the bright streaks. The eye is added after the edge fade and
            // lifts the centre to about 1, whatever the arms are doing there.
            const float light = std::clamp(arms * arms * 0.85f * edge + eye, 0.0f, 1.0f);
            const float alpha = std::clamp(edge * (0.35f + 0.65f * arms) + eye, 0.0f, 1.0f);
            uint8_t* pixel = title::PixelAt(*frame, x, y);
            // The second and third channels grow with light squared and lag behind the first, so
            // dim parts stay strongly coloured and bright ones go nearly white. Light 0.5 gives
            // 203, 90 and 116.
            pixel[0] = uint8_t(std::lround(std::min(255.0f, 150.0f + 105.0f * light)));
            pixel[1] = uint8_t(std::lround(std::min(255.0f, 40.0f + 200.0f * light * light)));
            pixel[2] = uint8_t(std::lround(std::min(255.0f, 70.0f + 185.0f * light * light)));
            pixel[3] = uint8_t(std::lround(255.0f * alpha));
        }
    }
    return frame;
}

// A ring of eight pylons round the vortex's place; accent tells the two gates apart.
void DrawGateRing(CFrame& frame, const CColor& accent)
{
    const SPose c { float(kGateCanvas) / 2.0f, float(kGateCanvas) / 2.0f, 0.0f };
    AddStrokeGlow(frame, PosedEllipse(c, 0, 0, 60, 60), WithAlpha(accent, 0.5f), 4.0f, 4.0f);
    // The same circle is stroked three times, widest first: a dark border, the steel band, a
    // groove. In another order the wide strokes would hide the narrow ones.
    title::OutlineShape(frame, PosedEllipse(c, 0, 0, 66, 66), CColor(14, 18, 28, 230), 12.0f);
    title::OutlineShape(frame, PosedEllipse(c, 0, 0, 66, 66), CColor(110, 118, 134, 255), 9.0f);
    title::OutlineShape(frame, PosedEllipse(c, 0, 0, 66, 66), CColor(70, 76, 90, 255), 2.0f);
    // Light from the upper left: a bright rim on that side of the ring.
    title::OutlineShape(frame, skin_art::Arc(c.x, c.y, 69.0f, kPi * 0.9f, kPi * 1.6f), CColor(220, 226, 238, 200), 1.6f);
    title::OutlineShape(frame, PosedEllipse(c, 0, 0, 62.5f, 62.5f), WithAlpha(accent, 0.6f), 1.2f);
    for (uint32_t p = 0; p < kGatePylons; ++p) {
        // Turning the pose swings its first axis outward, so one set of local points serves for
        // the whole ring; p = 1 is turned by 45 degrees.
        const SPose pylon = c.Moved(0, 0, 2.0f * kPi * float(p) / float(kGatePylons));
        FillWithRim(frame, PosedPolygon(pylon, { { 56, -7 }, { 76, -5 }, { 76, 5 }, { 56, 7 } }),
            Lit(CColor(150, 158, 174, 255), pylon, { 1, 0 }));
        // The unlit lamp, in a darkened accent. DrawGateLights paints the lit one at the same
        // distance of 70 and radius of 2.4, so the two must be changed together.
        title::FillShape(frame, PosedEllipse(pylon, 70, 0, 2.4f, 2.4f), Scaled(accent, 0.45f));
    }
}

std::unique_ptr<CFrame> DrawGate(const CColor& accent)
{
    std::unique_ptr<CFrame> frame = Canvas(kGateCanvas);
    DrawGateRing(*frame, accent);
    return frame;
}

// The pylons' lamps light one after another round the ring.
std::unique_ptr<CFrame> DrawGateLights(const CColor& accent, uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(kGateCanvas);
    const SPose c { float(kGateCanvas) / 2.0f, float(kGateCanvas) / 2.0f, 0.0f };
    // Counts the lamps lit so far, with a fraction for the one coming on. index + 1 makes the
    // first frame 0.67 of a lamp and the last the full 8.
    const float lit = float(kGatePylons) * float(index + 1) / float(kGateLightFrames);
    for (uint32_t p = 0; p < kGatePylons; ++p) {
        // On frame 3 lit is 2.67: lamps 0 and 1 are clamped to 1, lamp 2 is at 0.67, and lamp 3
        // comes out at 0 and is skipped.
        const float on = std::clamp(lit - float(p), 0.0f, 1.0f);
        if (on <= 0.0f)
            continue;
        const SPose pylon = c.Moved(0, 0, 2.0f * kPi * float(p) / float(kGatePylons));
        AddGlow(*frame, PosedEllipse(pylon, 70, 0, 7, 7), WithAlpha(accent, on), 3.0f);
        title::FillShape(*frame, PosedEllipse(pylon, 70, 0, 2.4f, 2.4f), Mixed(accent, CColor(255, 255, 255, 255), 0.6f * on));
    }
    // The ring itself brightens with the lamps.
    title::OutlineShape(*frame, PosedEllipse(c, 0, 0, 62.5f, 62.5f), WithAlpha(accent, 0.15f + 0.6f * lit / 8.0f), 2.0f);
    return frame;
}

// In the order MenuLightCentre places the lights: the first three stand left of the menu, the last
// three right, both top to bottom.
const CColor kMenuLightColors[kMenuLightCount] = {
    { 255, 80, 70, 255 },
    { 255, 190, 60, 255 },
    { 120, 255, 110, 255 },
    { 70, 220, 255, 255 },
    { 110, 120, 255, 255 },
    { 230, 100, 255, 255 },
};

// The index picks a light, not a moment: a frame holds one light, alone on a full-screen canvas at
// its final place.
std::unique_ptr<CFrame> DrawMenuLight(uint32_t index)
{
    // Drawn on a small square about the light, then laid onto the screen.
    constexpr uint32_t kSide = 64;
    std::unique_ptr<CFrame> light = Canvas(kSide);
    const CColor color = kMenuLightColors[index % kMenuLightCount];
    const SPose c { float(kSide) / 2.0f, float(kSide) / 2.0f, 0.0f };
    AddGlow(*light, PosedEllipse(c, 0, 0, 11, 11), WithAlpha(color, 0.9f), 6.0f);
    title::FillShape(*light, PosedEllipse(c, 0, 0, 7, 7), color);
    title::FillShape(*light, PosedEllipse(c, -2, -2, 3, 2.4f), CColor(255, 255, 255, 230));
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kMenuScreenWidth, kMenuScreenHeight);
    const CFPoint at = MenuLightCentre(index);
    // Light 1 is centred at (252, 300), so the 64-pixel square goes down with its corner at (220,
    // 268).
    title::LayOver(*frame, *light, title::ELayerBlend::Over, int32_t(std::lround(at.x)) - int32_t(kSide / 2),
        int32_t(std::lround(at.y)) - int32_t(kSide / 2));
    return frame;
}

std::unique_ptr<CFrame> DrawSpinner(uint32_t index)
{
    std::unique_ptr<CFrame> frame = Canvas(48);
    const SPose c { 24.0f, 24.0f, 0.0f };
    // Dot 5 on frame 2 is (2 + 12 - 5) % 12 = 9 steps behind the lead. Adding the count before
    // subtracting keeps the unsigned sum from wrapping below zero.
    for (uint32_t dot = 0; dot < kSpinnerFrames; ++dot) {
        // The lead dot is the frame's; the ones behind it fade.
        const uint32_t behind = (index + kSpinnerFrames - dot) % kSpinnerFrames;
        // t falls from 1 at the lead to about 0.08 on the dot 11 steps behind, which takes the
        // radius from 4 to 2.2 and the alpha from 1 to 0.36.
        const float t = 1.0f - float(behind) / float(kSpinnerFrames);
        const SPose at = c.Moved(0, 0, HeadingAngle(dot, kSpinnerFrames) - kPi / 2.0f);
        const float radius = 2.0f + 2.0f * t;
        if (behind == 0)
            AddGlow(*frame, PosedEllipse(at, 16, 0, 6, 6), CColor(90, 200, 255, 200), 2.5f);
        title::FillShape(*frame, PosedEllipse(at, 16, 0, radius, radius),
            WithAlpha(Mixed(CColor(40, 90, 160, 255), CColor(190, 240, 255, 255), t), 0.3f + 0.7f * t));
    }
    return frame;
}

// The level-select marks, all centred on their hot spots.
std::unique_ptr<CFrame> DrawLevelDot()
{
    std::unique_ptr<CFrame> frame = Canvas(10);
    FillWithRim(*frame, skin_art::Ellipse(5, 5, 3.8f, 3.8f), CColor(200, 210, 230, 255));
    title::FillShape(*frame, skin_art::Ellipse(4, 4, 1.4f, 1.2f), CColor(255, 255, 255, 230));
    return frame;
}

std::unique_ptr<CFrame> DrawLevelTypeEzt()
{
    std::unique_ptr<CFrame> frame = Canvas(20);
    const CShape2D crystal = skin_art::Polygon({ { 10, 1.5f }, { 16, 8 }, { 10, 18.5f }, { 4, 8 } });
    AddGlowUnder(*frame, crystal, CColor(60, 150, 255, 200), 2.0f);
    FillWithRim(*frame, crystal, CColor(80, 170, 255, 255));
    title::FillShape(*frame, skin_art::Polygon({ { 10, 1.5f }, { 10, 18.5f }, { 4, 8 } }), CColor(170, 225, 255, 255));
    return frame;
}

std::unique_ptr<CFrame> DrawLevelTypePowerUp()
{
    // An hourglass: the survival levels run against the clock.
    std::unique_ptr<CFrame> frame = Canvas(20);
    const CShape2D glass = skin_art::Polygon({ { 4, 2 }, { 16, 2 }, { 11, 10 }, { 16, 18 }, { 4, 18 }, { 9, 10 } });
    AddGlowUnder(*frame, glass, CColor(190, 90, 255, 200), 2.0f);
    FillWithRim(*frame, glass, CColor(200, 120, 255, 255));
    title::FillShape(*frame, skin_art::Polygon({ { 7, 15 }, { 13, 15 }, { 10, 11 } }), CColor(255, 230, 160, 255));
    return frame;
}

std::unique_ptr<CFrame> DrawLevelTypeKillThemAll()
{
    // A gun sight.
    std::unique_ptr<CFrame> frame = Canvas(20);
    const CColor red(255, 70, 60, 255);
    title::OutlineShape(*frame, skin_art::Ellipse(10, 10, 6.5f, 6.5f), CColor(14, 18, 28, 220), 3.6f);
    title::OutlineShape(*frame, skin_art::Ellipse(10, 10, 6.5f, 6.5f), red, 2.0f);
    // The ticks cross the ring and stop 4 pixels short of the centre. They come after the ring, so
    // their dark edges cut it where they cross.
    for (const auto& line : { skin_art::Line(10, 0.5f, 10, 6), skin_art::Line(10, 14, 10, 19.5f),
             skin_art::Line(0.5f, 10, 6, 10), skin_art::Line(14, 10, 19.5f, 10) }) {
        title::OutlineShape(*frame, line, CColor(14, 18, 28, 220), 3.4f);
        title::OutlineShape(*frame, line, red, 1.8f);
    }
    title::FillShape(*frame, skin_art::Ellipse(10, 10, 1.6f, 1.6f), CColor(255, 220, 200, 255));
    return frame;
}

std::unique_ptr<CFrame> DrawNextLevel()
{
    std::unique_ptr<CFrame> frame = Canvas(28);
    AddGlow(*frame, skin_art::RoundedRing(2, 2, 26, 26, 12, 3), CColor(255, 220, 90, 200), 2.0f);
    title::OutlineShape(*frame, skin_art::Ellipse(14, 14, 11, 11), CColor(255, 230, 120, 255), 2.4f);
    return frame;
}

// The shape editor's pointers: an arrow with a sign, centred on the tip's
// mark so the hot spot is the point being edited.
void DrawEditorArrow(CFrame& frame)
{
    // The tip at (12, 12) is the middle of the 24-pixel canvas the three pointers use. Moving the
    // tip or resizing a canvas would put the edited point off the mark.
    const CShape2D arrow = skin_art::Polygon({ { 12, 12 }, { 20.5f, 15 }, { 17, 16.5f }, { 20, 21 }, { 18.5f, 22 },
        { 15.5f, 17.8f }, { 13, 20.5f } });
    FillWithRim(frame, arrow, CColor(250, 250, 250, 255));
}

std::unique_ptr<CFrame> DrawAddPoint()
{
    std::unique_ptr<CFrame> frame = Canvas(24);
    DrawEditorArrow(*frame);
    for (const auto& line : { skin_art::Line(5, 1.5f, 5, 8.5f), skin_art::Line(1.5f, 5, 8.5f, 5) }) {
        title::OutlineShape(*frame, line, CColor(0, 0, 0, 200), 3.6f);
        title::OutlineShape(*frame, line, CColor(110, 255, 120, 255), 1.8f);
    }
    return frame;
}

std::unique_ptr<CFrame> DrawNewPolygon()
{
    std::unique_ptr<CFrame> frame = Canvas(24);
    DrawEditorArrow(*frame);
    const CShape2D pentagon = skin_art::Polygon({ { 5.5f, 1 }, { 10, 4.5f }, { 8.5f, 10 }, { 2.5f, 10 }, { 1, 4.5f } });
    title::OutlineShape(*frame, pentagon, CColor(0, 0, 0, 200), 3.2f);
    title::OutlineShape(*frame, pentagon, CColor(110, 200, 255, 255), 1.6f);
    return frame;
}

std::unique_ptr<CFrame> DrawDeleteCursor()
{
    std::unique_ptr<CFrame> frame = Canvas(24);
    DrawEditorArrow(*frame);
    for (const auto& line : { skin_art::Line(1.5f, 1.5f, 8.5f, 8.5f), skin_art::Line(8.5f, 1.5f, 1.5f, 8.5f) }) {
        title::OutlineShape(*frame, line, CColor(0, 0, 0, 200), 3.8f);
        title::OutlineShape(*frame, line, CColor(255, 70, 60, 255), 2.0f);
    }
    return frame;
}

// A lettered logo, drawn once; a band of light crosses its letters over
// the loop.
struct SLogo {
    std::unique_ptr<CFrame> m_pBase;
    // The letter outlines in the base's own coordinates, kept so the shine can be masked to the
    // same shapes.
    CShape2D m_Letters;
};
constexpr uint32_t kLogoWidth = 256;
constexpr uint32_t kLogoHeight = 96;

SLogo DrawLogoBase(const CLetteringFace& face, const char* text, float size, const CColor& top, const CColor& bottom)
{
    SLogo logo;
    logo.m_pBase = CDataWriter::MakeFrame(kLogoWidth, kLogoHeight);
    const SLetteringBounds ink = face.MeasureInk(text, size);
    // Centres the visible ink, not the pen position: with ink.left 3 and a width of 200, the pen
    // starts at 25 and the ink at 28.
    face.AppendText(logo.m_Letters, text, size, (float(kLogoWidth) - ink.Width()) / 2.0f - ink.left,
        (float(kLogoHeight) - ink.Height()) / 2.0f - ink.top);
    title::SLetteringStyle style;
    style.m_ShadowBlur = 3.0f;
    style.m_ShadowDx = 2;
    style.m_ShadowDy = 3;
    style.m_Glow = WithAlpha(top, 0.35f);
    style.m_GlowBlur = 6.0f;
    style.m_EdgeWidth = 2.5f;
    style.m_FillTop = top;
    style.m_FillBottom = bottom;
    title::DrawStyledLettering(*logo.m_pBase, logo.m_Letters, style);
    return logo;
}

std::unique_ptr<CFrame> DrawLogoFrame(const SLogo& logo, uint32_t index)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kLogoWidth, kLogoHeight);
    frame->CopyFrom(logo.m_pBase.get());
    // The shine: a slanted band, kept to the letters by the letters' own
    // coverage.
    const float x = -60.0f + (float(kLogoWidth) + 120.0f) * float(index) / float(kLogoFrames);
    std::unique_ptr<CFrame> shine = CDataWriter::MakeFrame(kLogoWidth, kLogoHeight);
    title::FillShape(*shine, logo.m_Letters, CColor(255, 255, 255, 255));
    std::unique_ptr<CFrame> band = CDataWriter::MakeFrame(kLogoWidth, kLogoHeight);
    // x moves 23.5 pixels a frame, from -60 to 292.5. On the first frame the band lies left of the
    // canvas and on the last right of it, so the loop restarts with no light on the letters.
    title::FillShape(*band,
        skin_art::Polygon({ { x, 0 }, { x + 18, 0 }, { x - 6, float(kLogoHeight) }, { x - 24, float(kLogoHeight) } }),
        CColor(255, 255, 255, 120));
    title::BlurFrame(*band, 4.0f);
    for (uint32_t py = 0; py < kLogoHeight; ++py) {
        for (uint32_t px = 0; px < kLogoWidth; ++px) {
            uint8_t* s = title::PixelAt(*shine, px, py);
            const uint8_t* b = title::PixelAt(*band, px, py);
            // Multiplies the two coverages: inside a letter where the band is 120 the result is
            // 120, and on a half-covered edge of 128 it is 60. Where either is 0 nothing is added.
            s[3] = uint8_t((uint32_t(s[3]) * b[3]) / 255);
        }
    }
    title::LayOver(*frame, *shine, title::ELayerBlend::Add);
    return frame;
}

void WriteFrontEndSequences(CDataWriter& writer)
{
    SSequenceOptions vortex;
    vortex.m_FramesPerSecond = kVortexFramesPerSecond;
    WriteDrawnSequence(writer, kGates, "Jump Gate Vortex", kVortexFrames, vortex, &DrawVortex);
    // The painters passed below hold references to these colours and to the logos, so
    // WriteDrawnSequence must be done calling them before this function returns.
    const CColor enter(90, 255, 140, 255);
    const CColor exit(255, 170, 50, 255);
    const SSequenceOptions plain;
    WriteDrawnSequence(writer, kGates, "Enter Gate", 1, plain, [&](uint32_t) { return DrawGate(enter); });
    WriteDrawnSequence(writer, kGates, "ExitGate", 1, plain, [&](uint32_t) { return DrawGate(exit); });
    WriteDrawnSequence(writer, kGates, "Enter Gate Lights", kGateLightFrames, plain,
        [&](uint32_t i) { return DrawGateLights(enter, i); });
    WriteDrawnSequence(writer, kGates, "Exit Gate Lights", kGateLightFrames, plain,
        [&](uint32_t i) { return DrawGateLights(exit, i); });

    SSequenceOptions lights;
    // A frame is a whole screen with the light already in place, so its hot spot must not be moved
    // to the middle.
    lights.m_bCenterHotSpot = false;
    WriteDrawnSequence(writer, kFrontEnd, "MenuLights", kMenuLightCount, lights, &DrawMenuLight);
    SSequenceOptions spinner;
    spinner.m_FramesPerSecond = kSpinnerFramesPerSecond;
    spinner.m_Properties = { { "Load/Run Length Encode", "0" } };
    WriteDrawnSequence(writer, kFrontEnd, "Loading Spinner", kSpinnerFrames, spinner, &DrawSpinner);
    WriteDrawnSequence(writer, kFrontEnd, "LevelDot", 1, plain, [](uint32_t) { return DrawLevelDot(); });
    WriteDrawnSequence(writer, kFrontEnd, "LevelTypeEZT", 1, plain, [](uint32_t) { return DrawLevelTypeEzt(); });
    WriteDrawnSequence(writer, kFrontEnd, "LevelTypePowerUp", 1, plain, [](uint32_t) { return DrawLevelTypePowerUp(); });
    WriteDrawnSequence(writer, kFrontEnd, "LevelTypeKillThemAll", 1, plain,
        [](uint32_t) { return DrawLevelTypeKillThemAll(); });
    WriteDrawnSequence(writer, kFrontEnd, "NextLevel", 1, plain, [](uint32_t) { return DrawNextLevel(); });

    // One face serves both logos. The longer word is set smaller, as both share a 256-pixel canvas
    // and nothing here shrinks text that is too wide.
    const std::unique_ptr<CLetteringFace> face = title::OpenTitleFace();
    const SLogo studio = DrawLogoBase(*face, "MAROLVENT", 38.0f, CColor(255, 236, 170, 255), CColor(214, 140, 40, 255));
    WriteDrawnSequence(writer, kFrontEnd, "Marolvent Logo", kLogoFrames, plain,
        [&](uint32_t i) { return DrawLogoFrame(studio, i); });
    const SLogo game = DrawLogoBase(*face, "DROVA", 64.0f, CColor(200, 240, 255, 255), CColor(40, 120, 230, 255));
    WriteDrawnSequence(writer, kFrontEnd, "Drova Logo", kLogoFrames, plain, [&](uint32_t i) { return DrawLogoFrame(game, i); });

    WriteDrawnSequence(writer, kEditor, "Add Point", 1, plain, [](uint32_t) { return DrawAddPoint(); });
    WriteDrawnSequence(writer, kEditor, "New Polygon", 1, plain, [](uint32_t) { return DrawNewPolygon(); });
    WriteDrawnSequence(writer, kEditor, "Delete", 1, plain, [](uint32_t) { return DrawDeleteCursor(); });
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 120, "gates and front end", &WriteFrontEndSequences);

} // namespace

// Code that needs to know where a light was painted can ask here, as DrawMenuLight does, instead
// of repeating the radius and angles.
CFPoint MenuLightCentre(uint32_t index)
{
    // Lights 0..2 down the left side, 3..5 down the right, 20 degrees apart.
    const float offsets[3] = { -0.3f, 0.0f, 0.3f };
    const float side = index < 3 ? kPi : 0.0f;
    // The angle grows downward on the right side and upward on the left, so the offset changes
    // sign for the left three to keep both columns running top to bottom. Lights 0 and 3 come out
    // at about (259, 256) and (541, 256).
    const float a = side + (index < 3 ? -1.0f : 1.0f) * offsets[index % 3];
    return { float(kMenuScreenWidth) / 2.0f + kMenuLightRadius * std::cos(a),
        float(kMenuScreenHeight) / 2.0f + kMenuLightRadius * std::sin(a) };
}

} // namespace sprite_art
