// The lightning of the zaps, drawn through the playfield: a zap shorter than
// the smallest bend is one straight line per strand; a long one is a fresh
// random zig-zag per strand, its first bend straying up to half the zap's
// length. The picture is checked against the bends worked out here from the
// same generator (the effects one, seeded), pixel by pixel, and kept as a
// golden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/RecordingFrame.h"
#include "game/enemies/BehaviourScene.h"
#include "game/enemies/ZapList.h"
#include "support/GoldenImage.h"

using namespace game_test;

namespace {

constexpr uint32_t kSeed = 9151;

struct Segment {
    float x1, y1, x2, y2;
};

// The bolt as the rules give it: t = 5 + a draw below 5; a straight line
// when t exceeds the amplitude, else the midpoint moved along the
// perpendicular by A/2 minus a draw below A rounded, and two halves.
void ExpectedBolt(CRandom& random, float ax, float ay, float bx, float by, float px, float py, float amplitude,
    std::vector<Segment>& out)
{
    const float t = float(5 + random.GetInt(5));
    if (t > amplitude) {
        out.push_back({ ax, ay, bx, by });
        return;
    }
    const float offset = amplitude / 2.0f - float(random.GetInt(uint32_t(std::lround(amplitude))));
    const float mx = (ax + bx) / 2.0f + px * offset;
    const float my = (ay + by) / 2.0f + py * offset;
    ExpectedBolt(random, ax, ay, mx, my, px, py, amplitude / 2.0f, out);
    ExpectedBolt(random, mx, my, bx, by, px, py, amplitude / 2.0f, out);
}

float DistanceToSegment(float x, float y, const Segment& s)
{
    const float dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((x - s.x1) * dx + (y - s.y1) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(x - (s.x1 + t * dx), y - (s.y1 + t * dy));
}

class LightningTest : public BehaviourScene {};

TEST_F(LightningTest, ShortZapsAreStraightAndLongOnesZigZag)
{
    RecordingFrame frame;
    frame.m_Pixels.FillWithColor(CColor(0, 0, 0, 255));
    UsePlayfieldTarget(&frame);
    const CColor blue(44, 157, 227, 255);
    const CColor orange(255, 159, 6, 255);
    const ZapRecord zaps[] = {
        { 100, 100, 104, 100, blue, 2 },    // 4 pixels
        { 150, 300, 350, 300, blue, 2 },    // 200 pixels
        { 450, 150, 650, 450, orange, 1 },  // about 360
        { 420, 520, 520, 520, orange, 1 },  // an idle arc of 100
    };
    EffectRandom.Seed(kSeed);
    DrawZaps(4, zaps, &Playfield());

    // Worked out from the rules: the perpendicular from the direction a
    // quarter turn on, the amplitude the table root of the squared length.
    CRandom random;
    random.Seed(kSeed);
    std::vector<Segment> expected;
    std::vector<size_t> strandEnds;
    for (const ZapRecord& zap : zaps) {
        const float dx = zap.m_EndX - zap.m_StartX, dy = zap.m_EndY - zap.m_StartY;
        float across = FastAtan2(dy, dx) + kHalfPi;
        if (across > kTwoPi)
            across -= kTwoPi;
        const float length = FastSqrt(dx * dx + dy * dy);
        for (uint32_t s = 0; s < zap.m_StrandCount; ++s) {
            ExpectedBolt(random, zap.m_StartX, zap.m_StartY, zap.m_EndX, zap.m_EndY, std::cos(across),
                std::sin(across), length, expected);
            strandEnds.push_back(expected.size());
        }
    }
    ASSERT_EQ(frame.m_Lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(frame.m_Lines[i].x1, expected[i].x1, 1e-3f) << i;
        EXPECT_NEAR(frame.m_Lines[i].y1, expected[i].y1, 1e-3f) << i;
        EXPECT_NEAR(frame.m_Lines[i].x2, expected[i].x2, 1e-3f) << i;
        EXPECT_NEAR(frame.m_Lines[i].y2, expected[i].y2, 1e-3f) << i;
    }
    // The 4-pixel zap: one straight line per strand.
    ASSERT_GE(strandEnds.size(), 2u);
    EXPECT_EQ(strandEnds[0], 1u);
    EXPECT_EQ(strandEnds[1], 2u);
    // The 200-pixel zap: each strand a chain of 16 to 64 bends from start to end.
    for (size_t s = 2; s < 4; ++s) {
        const size_t first = strandEnds[s - 1], count = strandEnds[s] - first;
        EXPECT_GE(count, 16u);
        EXPECT_LE(count, 64u);
        EXPECT_FLOAT_EQ(expected[first].x1, 150.0f);
        EXPECT_FLOAT_EQ(expected[strandEnds[s] - 1].x2, 350.0f);
        for (size_t i = first + 1; i < strandEnds[s]; ++i)
            EXPECT_FLOAT_EQ(expected[i].x1, expected[i - 1].x2);
    }

    // By pixel: every bend is drawn, and nothing is drawn away from them.
    const golden::Picture picture = golden::PictureOfFrameColors(frame.m_Pixels);
    auto lit = [&](int x, int y) {
        const uint32_t p = picture.pixels[size_t(y) * size_t(picture.width) + size_t(x)];
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 60;
    };
    for (const Segment& s : expected)
        EXPECT_TRUE(lit(int(std::floor((s.x1 + s.x2) / 2)), int(std::floor((s.y1 + s.y2) / 2))));
    uint32_t stray = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (!lit(x, y))
                continue;
            float nearest = 1e9f;
            for (const Segment& s : expected)
                nearest = std::min(nearest, DistanceToSegment(float(x) + 0.5f, float(y) + 0.5f, s));
            stray += nearest > 1.5f ? 1 : 0;
        }
    }
    EXPECT_EQ(stray, 0u);
    EXPECT_TRUE(golden::MatchesGolden(picture, "game/lightning"));
}

} // namespace
