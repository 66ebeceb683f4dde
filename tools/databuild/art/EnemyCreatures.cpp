// The living enemies and the odd one out: the Death Worm's body links and
// tail, the Seed Layer's opening shell, and the Electro Drone, an orb in a
// cage of lightning whose loop is an animation rather than headings.
#include <algorithm>
#include <cmath>
#include <memory>

#include "DataWriter.h"
#include "art/EnemyArt.h"
#include "art/TitlePaint.h"
#include "art/WorldPaint.h"
#include "graphics/frames/Frame.h"

namespace sprite_art {

namespace {

const CColor kPlum { 118, 56, 96, 255 };
const CColor kBone { 214, 204, 176, 255 };
const CColor kPetal { 104, 124, 70, 255 };
const CColor kSeedGlow { 255, 90, 200, 255 };
const CColor kDroneShell { 78, 96, 136, 255 };
const CColor kSpark { 150, 210, 255, 255 };

float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

void DrawWormSegment(CFrame& frame, const SPose& pose)
{
    // Bony spines either side, the ringed body over them.
    for (const float v : { 1.0f, -1.0f }) {
        FillWithRim(frame, PosedPolygon(pose, { { 3, 8 * v }, { -5, 14 * v }, { -3, 8 * v } }), Lit(kBone, pose, { 0.0f, v }), 0.7f);
    }
    FillPosedBall(frame, pose, 0, 0, 9, 11, kPlum, 0.45f);
    CShape2D band;
    band.MoveToPoint(pose.At(2, -9));
    band.QuadraticToPoints(pose.At(-3, 0), pose.At(2, 9));
    title::OutlineShape(frame, band, Scaled(kPlum, 0.55f), 1.6f);
    AddGlow(frame, PosedEllipse(pose, 5.5f, 0, 3.0f, 3.0f), WithAlpha(kWormLightColor, 0.6f), 1.5f);
    title::FillShape(frame, PosedEllipse(pose, 5.5f, 0, 1.8f, 1.8f), kWormLightColor);
}

void DrawWormTail(CFrame& frame, const SPose& pose)
{
    // A tapering tube that ends in a bone sting.
    FillWithRim(frame, PosedPolygon(pose, { { -12, -3 }, { -20, 0 }, { -12, 3 } }), Lit(kBone, pose, { -1.0f, -0.3f }), 0.7f);
    CShape2D tube;
    tube.MoveToPoint(pose.At(8, -9));
    tube.QuadraticToPoints(pose.At(-4, -8), pose.At(-14, 0));
    tube.QuadraticToPoints(pose.At(-4, 8), pose.At(8, 9));
    tube.QuadraticToPoints(pose.At(11, 0), pose.At(8, -9));
    const float c = std::cos(pose.angle);
    const float s = std::sin(pose.angle);
    const CFPoint axis = pose.At(0, 0);
    FillShaded(frame, tube, [&](float x, float y) {
        // Round across the tube: the normal tips sideways toward its edges.
        const float dx = x - axis.x;
        const float dy = y - axis.y;
        const float u = (dx * c + dy * s) / pose.scale;
        const float v = (-dx * s + dy * c) / pose.scale;
        const float half = std::max(2.0f, 9.0f * (u + 14.0f) / 22.0f);
        const float lv = std::clamp(v / half, -1.0f, 1.0f);
        const float nz = std::sqrt(std::max(0.0f, 1.0f - lv * lv));
        const float diffuse = Diffuse(-lv * s, lv * c, nz);
        return Scaled(kPlum, diffuse);
    });
    title::OutlineShape(frame, tube, CColor(14, 18, 28, 220), 1.0f);
    for (const float u : { 3.0f, -5.0f }) {
        const float half = 9.0f * (u + 14.0f) / 22.0f;
        CShape2D ring;
        ring.MoveToPoint(pose.At(u + 1.5f, -half));
        ring.QuadraticToPoints(pose.At(u - 2, 0), pose.At(u + 1.5f, half));
        title::OutlineShape(frame, ring, Scaled(kPlum, 0.55f), 1.3f);
    }
    AddGlow(frame, PosedEllipse(pose, -18, 0, 3.0f, 2.5f), WithAlpha(kWormLightColor, 0.6f), 1.5f);
    title::FillShape(frame, PosedEllipse(pose, -18.5f, 0, 1.6f, 1.4f), kWormLightColor);
}

void DrawElectroDrone(CFrame& frame, const SPose& pose, float phase)
{
    // Four emitters turn a quarter round per loop, so the loop closes.
    const float turn = phase * kPi / 2.0f;
    CFPoint emitters[4];
    for (uint32_t k = 0; k < 4; ++k) {
        const float a = turn + float(k) * kPi / 2.0f;
        emitters[k] = pose.At(std::cos(a) * 17.0f, std::sin(a) * 17.0f);
    }
    // Lightning: between neighbouring emitters and out into space, new
    // every frame.
    CArtRandom random(uint32_t(phase * 1000.0f) + 77u);
    std::unique_ptr<CFrame> bolts = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    for (uint32_t k = 0; k < 4; ++k) {
        const CShape2D ring = ZigZag(random, emitters[k], emitters[(k + 1) % 4], 5, 3.5f);
        title::OutlineShape(*bolts, ring, kSpark, 1.3f);
        if (random.Next() < 0.6f) {
            const float a = turn + float(k) * kPi / 2.0f + random.Range(-0.5f, 0.5f);
            const float reach = random.Range(24.0f, 30.0f);
            const CShape2D arc = ZigZag(random, emitters[k], pose.At(std::cos(a) * reach, std::sin(a) * reach), 3, 2.5f);
            title::OutlineShape(*bolts, arc, kSpark, 1.0f);
        }
    }
    std::unique_ptr<CFrame> glow = CDataWriter::MakeFrame(frame.GetWidth(), frame.GetHeight());
    glow->CopyFrom(bolts.get());
    title::BlurFrame(*glow, 3.0f);
    title::LayOver(frame, *glow, title::ELayerBlend::Add);

    // The shell and its emitters under the bolts, and the eye that pulses
    // twice a loop.
    FillPosedBall(frame, pose, 0, 0, 13, 13, kDroneShell, 0.8f);
    for (uint32_t k = 0; k < 4; ++k) {
        const float a = turn + float(k) * kPi / 2.0f;
        title::OutlineShape(frame, PosedLine(pose, std::cos(a) * 11.0f, std::sin(a) * 11.0f, std::cos(a) * 15.0f,
                                       std::sin(a) * 15.0f),
            CColor(50, 56, 70, 255), 2.4f);
        FillBall(frame, emitters[k].x, emitters[k].y, 3.0f * pose.scale, CColor(170, 180, 200, 255), 0.9f);
    }
    title::LayOver(frame, *bolts, title::ELayerBlend::Add);
    const float pulse = 0.5f + 0.5f * std::cos(2.0f * kPi * phase * 2.0f);
    AddGlow(frame, PosedEllipse(pose, 0, 0, 4.5f + pulse, 4.5f + pulse), CColor(110, 200, 255, 230), 2.0f);
    title::FillShape(frame, PosedEllipse(pose, 0, 0, 2.5f + pulse, 2.5f + pulse), CColor(235, 250, 255, 255));
}

void DrawSeedLayer(CFrame& frame, const SPose& pose, float open, float pulse)
{
    constexpr uint32_t kPetals = 7;
    const float opened = Smooth(open);
    // The seed under the petals: it shows as they part.
    const float seed = 4.0f + 8.0f * opened + 1.5f * pulse;
    AddGlow(frame, PosedEllipse(pose, 0, 0, seed + 5, seed + 5), WithAlpha(kSeedGlow, 0.35f + 0.5f * opened), 4.0f);
    FillPosedBall(frame, pose, 0, 0, seed, seed, Mixed(CColor(150, 40, 110, 255), kSeedGlow, 0.4f + 0.4f * pulse), 0.9f);

    // Closed, the petals overlap into a round bud; open, they narrow,
    // reach further out and part to show the seed.
    const float halfWidth = (kPi / float(kPetals)) * (1.25f - 0.55f * opened);
    const float inner = 3.0f + 9.0f * opened;
    const float outer = 19.0f + 9.0f * opened;
    for (uint32_t k = 0; k < kPetals; ++k) {
        const float a = 2.0f * kPi * float(k) / float(kPetals) + 0.15f * opened;
        const SPose petal = pose.Moved(0, 0, a);
        const float w = std::tan(halfWidth);
        CShape2D leaf;
        leaf.MoveToPoint(petal.At(inner, 0));
        leaf.QuadraticToPoints(petal.At(inner + 2, -w * inner - 3), petal.At((inner + outer) * 0.5f, -w * (inner + outer) * 0.5f));
        leaf.QuadraticToPoints(petal.At(outer - 2, -w * outer * 0.6f), petal.At(outer + 2, 0));
        leaf.QuadraticToPoints(petal.At(outer - 2, w * outer * 0.6f), petal.At((inner + outer) * 0.5f, w * (inner + outer) * 0.5f));
        leaf.QuadraticToPoints(petal.At(inner + 2, w * inner + 3), petal.At(inner, 0));
        FillWithRim(frame, leaf, Lit(kPetal, petal, { 1.0f, 0.0f }));
        // A vein down the middle, purple with the seed's sap.
        title::OutlineShape(frame, PosedLine(petal, inner + 2, 0, outer - 2, 0), Mixed(kPetal, CColor(150, 60, 130, 255), 0.6f), 1.2f);
    }
    if (opened < 0.3f) {
        // The bud's tip, where the petals meet.
        title::FillShape(frame, PosedEllipse(pose, 0, 0, 3.0f * (1.0f - opened / 0.3f) + 0.5f, 3.0f * (1.0f - opened / 0.3f) + 0.5f), Scaled(kPetal, 0.6f));
    }
}

} // namespace sprite_art
