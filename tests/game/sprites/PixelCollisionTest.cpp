// Pixel-mask collision at every frame depth, across the world's seams: two
// discs meet or are kept apart by one transparent pixel, and the hit point is
// the mean of the pixels both cover, worked out here from the discs' pixel
// sets by plain modulo arithmetic. Boxes that do not meet never reach the
// pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "game/WorldScene.h"
#include "game/sprites/PixelOverlap.h"
#include "game/sprites/WorldSprite.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/sequences/Sequence.h"

using namespace game_test;

namespace {

constexpr int32_t kSize = 32;
constexpr int32_t kHalf = 16;
constexpr int32_t kWorldWidth = 3872;
constexpr int32_t kWorldHeight = 3232;

// A frame that counts the reads of its pixels: only the pixel test reads them.
class CountingFrame : public CFrame {
public:
    uint8_t* GetPixels() const override
    {
        ++m_Reads;
        return CFrame::GetPixels();
    }
    mutable uint32_t m_Reads = 0;
};

// Solid where the pixel's centre lies within radius 15 of the hot spot, so
// the frame keeps a transparent edge of one pixel all round.
bool IsDiscPixel(int32_t x, int32_t y)
{
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    return fx * fx + fy * fy <= 15.0f * 15.0f;
}

bool IsHaloPixel(int32_t x, int32_t y)
{
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    return !IsDiscPixel(x, y) && fx * fx + fy * fy <= 17.0f * 17.0f;
}

// A 32 x 32 disc at the depth, hot spot in the middle. The solid values
// are those a careless test would miss: a 16-bit word with a zero low
// byte, a 24-bit pixel with only its red byte set; at 32 bits a faint halo
// (alpha 16) surrounds the disc, which must never count as solid.
CountingFrame* MakeDisc(uint32_t depth)
{
    auto* frame = new CountingFrame();
    frame->Create(kSize, kSize, depth);
    frame->SetOffset(-kHalf, -kHalf);
    const uint32_t bytes = depth / 8;
    for (int32_t py = 0; py < kSize; ++py) {
        uint8_t* row = frame->CFrame::GetPixels() + uintptr_t(frame->GetRowOffsets()[py]) * bytes;
        for (int32_t px = 0; px < kSize; ++px) {
            uint8_t* p = row + px * bytes;
            const int32_t x = px - kHalf, y = py - kHalf;
            if (IsDiscPixel(x, y)) {
                const uint8_t solid[4][4] = { { 3 }, { 0x00, 0x01 }, { 0, 0, 7 }, { 10, 20, 30, 255 } };
                std::copy(solid[bytes - 1], solid[bytes - 1] + bytes, p);
            } else if (depth == 32 && IsHaloPixel(x, y)) {
                const uint8_t halo[4] = { 200, 200, 200, 16 };
                std::copy(halo, halo + 4, p);
            }
        }
    }
    return frame;
}

int32_t Wrap(int32_t v, int32_t size)
{
    return ((v % size) + size) % size;
}

struct ExpectedHit {
    uint32_t count = 0;
    CFPoint a, b; // in each disc's frame coordinates
};

// The pixels both discs cover, found world pixel by world pixel.
ExpectedHit CommonPixels(CPoint a, CPoint b)
{
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> coveredByB;
    for (int32_t y = -kHalf; y < kHalf; ++y)
        for (int32_t x = -kHalf; x < kHalf; ++x)
            if (IsDiscPixel(x, y))
                coveredByB[{ Wrap(b.x + x, kWorldWidth), Wrap(b.y + y, kWorldHeight) }] = { x, y };
    double sums[4] = {};
    ExpectedHit hit;
    for (int32_t y = -kHalf; y < kHalf; ++y) {
        for (int32_t x = -kHalf; x < kHalf; ++x) {
            if (!IsDiscPixel(x, y))
                continue;
            const auto found = coveredByB.find({ Wrap(a.x + x, kWorldWidth), Wrap(a.y + y, kWorldHeight) });
            if (found == coveredByB.end())
                continue;
            ++hit.count;
            sums[0] += x;
            sums[1] += y;
            sums[2] += found->second.first;
            sums[3] += found->second.second;
        }
    }
    if (hit.count) {
        hit.a = { float(sums[0] / hit.count), float(sums[1] / hit.count) };
        hit.b = { float(sums[2] / hit.count), float(sums[3] / hit.count) };
    }
    return hit;
}

class PixelCollisionTest : public WorldScene { };

TEST_F(PixelCollisionTest, DiscsCollideAcrossTheSeamsAtEveryDepthAndHitAtTheMeanOfTheirCommonPixels)
{
    const struct {
        const char* name;
        CPoint a, b;
        bool boxesMeet;
    } cases[] = {
        { "across the right edge, touching", { 3860, 100 }, { 12, 100 }, true },
        { "across the right edge, one pixel apart", { 3860, 100 }, { 19, 100 }, true },
        { "across the bottom edge", { 300, 3225 }, { 300, 20 }, true },
        { "across the corner", { 3865, 3228 }, { 8, 5 }, true },
        { "inside the world, overlapping", { 500, 500 }, { 520, 510 }, true },
        { "inside the world, boxes apart", { 500, 500 }, { 533, 500 }, false },
        { "at both edges, boxes apart", { 3860, 100 }, { 3860, 3000 }, false },
    };
    for (uint32_t depth : { 8u, 16u, 24u, 32u }) {
        SetFrameBitDepth(depth);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(depth) + " bits");
            CountingFrame* discA = MakeDisc(depth);
            CountingFrame* discB = MakeDisc(depth);
            CWorldSprite* a
                = AddSprite(SpriteListId::Enemies, MakeSequence({ discA }), float(c.a.x), float(c.a.y));
            CWorldSprite* b
                = AddSprite(SpriteListId::Debris, MakeSequence({ discB }), float(c.b.x), float(c.b.y));
            const ExpectedHit expected = CommonPixels(c.a, c.b);

            CFPoint hitA, hitB;
            EXPECT_EQ(a->CollidesWith(&hitA, b, &hitB), expected.count > 0);
            EXPECT_EQ(b->CollidesWith(nullptr, a, nullptr), expected.count > 0);
            if (expected.count) {
                EXPECT_NEAR(hitA.x, expected.a.x, 1e-4);
                EXPECT_NEAR(hitA.y, expected.a.y, 1e-4);
                EXPECT_NEAR(hitB.x, expected.b.x, 1e-4);
                EXPECT_NEAR(hitB.y, expected.b.y, 1e-4);
            }
            EXPECT_EQ(discA->m_Reads > 0, c.boxesMeet);
            EXPECT_EQ(discB->m_Reads > 0, c.boxesMeet);
            Game().GetSpriteList(SpriteListId::Enemies).DeleteAll();
            Game().GetSpriteList(SpriteListId::Debris).DeleteAll();
        }
    }
    SetFrameBitDepth(32);
}

TEST_F(PixelCollisionTest, OnlyTouchableSpritesCollide)
{
    CSequence* disc = MakeSequence({ MakeDisc(32) });
    CWorldSprite* a = AddSprite(SpriteListId::Enemies, disc, 100, 100);
    CWorldSprite* b = AddSprite(SpriteListId::Enemies, disc, 105, 100);
    ASSERT_TRUE(a->CollidesWith(nullptr, b, nullptr));
    for (uint32_t flags : { 0u, CGameSprite::kActive, CGameSprite::kCollidable,
             CGameSprite::kTouchable | CGameSprite::kFinished }) {
        SCOPED_TRACE(flags);
        b->SetFlags(flags);
        EXPECT_FALSE(a->CollidesWith(nullptr, b, nullptr));
        EXPECT_FALSE(b->CollidesWith(nullptr, a, nullptr));
    }
    // Frozen sprites still collide.
    b->SetFlags(CGameSprite::kTouchable | CGameSprite::kFrozen);
    EXPECT_TRUE(a->CollidesWith(nullptr, b, nullptr));
}

// At 32 bits the test reads the frames instead of drawing them: it must
// answer as drawing into a cleared frame and testing alpha above 4 would,
// for every alpha, at every opacity of the transparent mode.
TEST_F(PixelCollisionTest, ThirtyTwoBitPixelsAreSolidAsTheTransparentModeDrawsThem)
{
    SetFrameBitDepth(32);
    CFrame pixel, opaque, drawn;
    pixel.Create(1, 1, 32);
    opaque.Create(1, 1, 32);
    opaque.GetPixels()[3] = 255;
    drawn.Create(1, 1, 32);
    CBlitTrans& mode = CBlitTrans::GetInstance();
    const CRect region { 0, 0, 1, 1 };
    for (float opacity : { 1.0f, 0.5f, 0.2f, 0.0f, 1.0f }) {
        mode.SetOpacity(opacity);
        int32_t firstSolid = -1;
        for (uint32_t alpha = 0; alpha < 256; ++alpha) {
            uint8_t* p = pixel.GetPixels();
            p[0] = p[1] = p[2] = 90;
            p[3] = uint8_t(alpha);
            drawn.Clear();
            CRect source = region, dest = region;
            drawn.Blit(&pixel, &source, &dest, &mode);
            const bool solid = drawn.GetPixels()[3] > 4;
            if (solid && firstSolid < 0)
                firstSolid = int32_t(alpha);
            EXPECT_EQ(TestPixelOverlap(&pixel, region, &opaque, region, nullptr, nullptr), solid)
                << "alpha " << alpha << " at opacity " << opacity;
        }
        if (opacity == 1.0f) {
            EXPECT_EQ(firstSolid, 36) << "blended into black, 35 stays at 4";
        } else if (opacity == 0.0f) {
            EXPECT_EQ(firstSolid, -1) << "nothing is drawn";
        } else {
            EXPECT_GT(firstSolid, 36);
        }
    }
}

} // namespace
