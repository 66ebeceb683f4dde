// The EZT sequences: the crystal that shimmers in the world (a glint
// sweeps across it once a loop), the ring that orbits it, the pickup
// notice's icon and the counter's tiny crystal.
#include "art/EztArt.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "BuildSteps.h"
#include "DataWriter.h"
#include "art/TitlePaint.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

constexpr const char* kFolder = "EZT";
constexpr uint32_t kCrystalFrames = 16;
constexpr uint32_t kCrystalCanvas = 48;
constexpr uint32_t kRingFrames = 32;
constexpr uint32_t kRingCanvas = 64;
constexpr uint32_t kIconFrames = 8;
constexpr uint32_t kIconCanvas = 32;
constexpr uint32_t kCounterFrames = 16;
// The counter's frame holds it in an 18-pixel box.
constexpr uint32_t kCounterCanvas = 18;

// One prism of the cluster: a hexagonal column seen from above at a
// slant, its axis along u (the tip at u = length), width across v.
struct SPrism {
    float m_U;
    float m_V;
    float m_Turn;
    float m_Length;
    float m_Width;
};

// The tallest in the middle, two leaning out at its foot.
const SPrism kPrisms[] = {
    { -4, -7, -0.5f, 15, 5.0f },
    { -4, 7, 0.45f, 13, 4.6f },
    { -6, 0, 0.0f, 24, 6.5f },
};

void DrawPrism(CFrame& frame, const SPose& pose, const SPrism& prism, float sweep)
{
    const SPose p = pose.Moved(prism.m_U, prism.m_V, prism.m_Turn);
    const float l = prism.m_Length;
    const float w = prism.m_Width;
    // The two long faces either side of the ridge, and the tip's bevel.
    const CShape2D right = PosedPolygon(p, { { 0, 0 }, { l, 0 }, { l - w * 0.9f, w }, { 0, w } });
    const CShape2D left = PosedPolygon(p, { { 0, 0 }, { l, 0 }, { l - w * 0.9f, -w }, { 0, -w } });
    const CShape2D outline = PosedPolygon(p, { { 0, -w }, { l - w * 0.9f, -w }, { l, 0 }, { l - w * 0.9f, w }, { 0, w } });
    // The glow grows with the crystal, so the small icons keep theirs
    // inside their boxes.
    AddGlowUnder(frame, outline, WithAlpha(kEztBlue, 0.7f), 3.0f * pose.scale);
    title::FillShape(frame, right, Lit(kEztBlue, p, { 0.0f, 1.0f }));
    title::FillShape(frame, left, Lit(kEztBlue, p, { 0.0f, -1.0f }));
    // The light inside the stone, brighter toward the tip.
    title::FillShape(frame, PosedPolygon(p, { { l * 0.25f, -w * 0.35f }, { l * 0.8f, 0 }, { l * 0.25f, w * 0.35f } }),
        CColor(200, 240, 255, 150));
    title::OutlineShape(frame, PosedLine(p, 0, 0, l, 0), CColor(230, 250, 255, 200), 0.8f);
    if (sweep >= 0.0f && sweep <= 1.0f) {
        // The glint: a bright band crossing the prism along its length.
        const float at = -0.2f * l + 1.4f * l * sweep;
        const CShape2D band = PosedPolygon(p, { { std::max(0.0f, at - 2.5f), -w }, { std::min(l, at + 1.5f), -w },
                                                  { std::min(l, at + 2.5f), w }, { std::max(0.0f, at - 1.5f), w } });
        if (at > -2.5f && at < l + 2.5f)
            title::FillShape(frame, band, CColor(255, 255, 255, 170));
    }
    title::OutlineShape(frame, outline, CColor(10, 30, 60, 220), 0.9f);
}

std::unique_ptr<CFrame> DrawCrystalFrame(uint32_t canvas, float scale, uint32_t index, uint32_t count)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(canvas, canvas);
    const float c = float(canvas) / 2.0f;
    // The glint crosses in the first half of the loop; the rest is still.
    const float sweep = 2.0f * float(index) / float(count) - 0.25f;
    DrawEztCrystal(*frame, { c, c + 4.0f * scale, -kPi / 2.0f, scale }, sweep);
    return frame;
}

// The ring: a faint orbit and three sparks turning a third of a round a
// loop (so the loop closes), each with a fading tail.
std::unique_ptr<CFrame> DrawRingFrame(uint32_t index)
{
    std::unique_ptr<CFrame> frame = CDataWriter::MakeFrame(kRingCanvas, kRingCanvas);
    const float c = float(kRingCanvas) / 2.0f;
    constexpr float kRadius = 25.0f;
    CShape2D orbit;
    title::AppendEllipse(orbit, c, c, kRadius, kRadius * 0.9f, 0.0f);
    title::OutlineShape(*frame, orbit, WithAlpha(kEztBlue, 0.35f), 1.0f);
    CGlowLayer glows(*frame);
    const float turn = 2.0f * kPi / 3.0f * float(index) / float(kRingFrames);
    for (uint32_t k = 0; k < 3; ++k) {
        const float a = turn + 2.0f * kPi * float(k) / 3.0f;
        for (uint32_t tail = 0; tail < 6; ++tail) {
            const float ta = a - 0.09f * float(tail);
            CShape2D dot;
            title::AppendCircle(dot, c + std::cos(ta) * kRadius, c + std::sin(ta) * kRadius * 0.9f,
                2.4f - 0.3f * float(tail));
            glows.Fill(dot, WithAlpha(kEztBlue, 1.0f - 0.15f * float(tail)));
            if (tail == 0)
                title::FillShape(*frame, dot, CColor(220, 245, 255, 255));
        }
    }
    glows.AddTo(*frame, 2.0f);
    return frame;
}

void WriteEzt(CDataWriter& writer)
{
    const SSequenceOptions options;
    WriteDrawnSequence(writer, kFolder, "EZT", kCrystalFrames, options,
        [](uint32_t i) { return DrawCrystalFrame(kCrystalCanvas, 1.0f, i, kCrystalFrames); });
    WriteDrawnSequence(writer, kFolder, "EZT Ring", kRingFrames, options, &DrawRingFrame);
    WriteDrawnSequence(writer, kFolder, "EZT Icon", kIconFrames, options,
        [](uint32_t i) { return DrawCrystalFrame(kIconCanvas, 0.72f, i, kIconFrames); });
    WriteDrawnSequence(writer, kFolder, "EZT Counter Icon", kCounterFrames, options,
        [](uint32_t i) { return DrawCrystalFrame(kCounterCanvas, 0.42f, i, kCounterFrames); });
}

const bool g_Registered = RegisterBuildStep(EBuildPhase::Files, 230, "ezt", &WriteEzt);

} // namespace

void DrawEztCrystal(CFrame& frame, const SPose& pose, float sweep)
{
    for (const SPrism& prism : kPrisms)
        DrawPrism(frame, pose, prism, sweep);
}

} // namespace sprite_art
