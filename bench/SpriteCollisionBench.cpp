// Sprite collision pairs per second, with pixman as the baseline of the
// pixel test, timed in the same iterations. Sprites are 64 x 64 32-bit
// discs (opaque inside, a translucent rim) at the frame depth of 32 bits.
//   BoxReject: pairs whose boxes do not meet; only flags and boxes are looked
//     at (items_per_second is pairs per second).
//   PixelTest/points:0: pairs 16 pixels apart, answered at the first common
//     solid pixel; PixelTest/points:1: the same pairs with hit points, so
//     the whole 48 x 64 overlap is walked.
// Each pixel test reports test_pairs_per_s, the pairs the test alone does
// in a second, and test_over_pixman: its time over the time pixman takes to
// clear two scratch images and composite (OVER) the same two overlap
// regions into them, the drawing the test would do before comparing. (At 32
// bits the test reads the frames instead of drawing them: a pixel is solid
// from the alpha on that the mode's own drawing of a ramp makes solid.)
// Goal: within 1.5.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <memory>
#include <vector>

#include "game/sprites/GameSprite.h"
#include "game/sprites/WorldBounds.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/FrameBitDepth.h"
#include "graphics/frames/sequences/Sequence.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kSprite = 64;
constexpr int32_t kHalf = kSprite / 2;
// Pairs per iteration.
constexpr uint32_t kPairs = 64;

CFrame* MakeDisc()
{
    auto* frame = new CFrame();
    frame->Create(kSprite, kSprite, 32);
    frame->SetOffset(-kHalf, -kHalf);
    for (int32_t y = 0; y < kSprite; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(frame->GetPixels()) + frame->GetRowOffsets()[y];
        for (int32_t x = 0; x < kSprite; ++x) {
            const float dx = float(x - kHalf) + 0.5f, dy = float(y - kHalf) + 0.5f;
            const float r2 = dx * dx + dy * dy;
            const uint32_t alpha = r2 < 28.0f * 28.0f ? 255 : r2 < 32.0f * 32.0f ? 100 : 0;
            row[x] = alpha ? alpha << 24 | uint32_t(x * 4) << 16 | uint32_t(y * 4) << 8 | 0x60 : 0;
        }
    }
    return frame;
}

struct Scene {
    Scene()
    {
        BuildBlitTables();
        SetFrameBitDepth(32);
        GetWorldBounds() = CRect { 0, 0, 3872, 3232 };
        sequence.AddFrame(MakeDisc());
    }
    // kPairs sprites, each paired with one at (dx, dy) from it.
    void Place(int32_t dx, int32_t dy)
    {
        own.clear();
        others.clear();
        for (uint32_t i = 0; i < kPairs; ++i) {
            const float x = float(100 + 120 * (i % 16)), y = float(100 + 150 * (i / 16));
            own.push_back(std::make_unique<CGameSprite>());
            own.back()->SetSequence(&sequence);
            own.back()->SetPosition(x, y);
            others.push_back(std::make_unique<CGameSprite>());
            others.back()->SetSequence(&sequence);
            others.back()->SetPosition(x + float(dx), y + float(dy));
        }
    }
    uint32_t Collide(bool points)
    {
        uint32_t hits = 0;
        CFPoint a, b;
        for (uint32_t i = 0; i < kPairs; ++i)
            hits += own[i]->CollidesWith(points ? &a : nullptr, others[i].get(), points ? &b : nullptr) ? 1
                                                                                                        : 0;
        return hits;
    }

    CSequence sequence;
    std::vector<std::unique_ptr<CGameSprite>> own, others;
};

void BM_BoxReject(benchmark::State& state)
{
    Scene scene;
    scene.Place(80, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.Collide(false));
    state.SetItemsProcessed(int64_t(state.iterations()) * kPairs);
    state.SetLabel("pairs");
}
BENCHMARK(BM_BoxReject);

// The pixman side: two scratch images cleared and the two overlap regions
// composited into them, for every pair.
struct PixmanPass {
    explicit PixmanPass(CFrame& disc)
        : source(pixman_image_create_bits(
            PIXMAN_a8r8g8b8, kSprite, kSprite, reinterpret_cast<uint32_t*>(disc.GetPixels()), kSprite * 4))
    {
        for (int i = 0; i < 2; ++i) {
            storage[i].assign(kSprite * kSprite, 0);
            scratch[i]
                = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSprite, kSprite, storage[i].data(), kSprite * 4);
        }
    }
    ~PixmanPass()
    {
        pixman_image_unref(source);
        for (pixman_image_t* image : scratch)
            pixman_image_unref(image);
    }
    // regionA and regionB in the disc's pixels, both width x height.
    void Run(int32_t ax, int32_t ay, int32_t bx, int32_t by, int32_t width, int32_t height)
    {
        const int32_t from[2][2] = { { ax, ay }, { bx, by } };
        for (int i = 0; i < 2; ++i) {
            pixman_fill(storage[i].data(), kSprite, 32, 0, 0, width, height, 0);
            pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, scratch[i], from[i][0], from[i][1], 0,
                0, 0, 0, width, height);
        }
    }

    pixman_image_t* source;
    std::vector<uint32_t> storage[2];
    pixman_image_t* scratch[2];
};

void BM_PixelTest(benchmark::State& state)
{
    const bool points = state.range(0) != 0;
    Scene scene;
    constexpr int32_t kApart = 16;
    scene.Place(kApart, 0);
    PixmanPass pixman(*scene.sequence.GetFrame(0));
    // The overlap: columns kApart..63 of the own disc, 0..63-kApart of the other.
    const int32_t width = kSprite - kApart;
    auto baseline = [&] {
        for (uint32_t i = 0; i < kPairs; ++i)
            pixman.Run(kApart, 0, 0, 0, width, kSprite);
    };
    if (scene.Collide(points) != kPairs) {
        state.SkipWithError("the discs should meet");
        return;
    }
    baseline();
    Clock::duration testTime {}, pixmanTime {};
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        benchmark::DoNotOptimize(scene.Collide(points));
        const Clock::time_point t1 = Clock::now();
        baseline();
        benchmark::ClobberMemory();
        const Clock::time_point t2 = Clock::now();
        testTime += t1 - t0;
        pixmanTime += t2 - t1;
    }
    double pixmanNs = std::chrono::duration<double, std::nano>(pixmanTime).count();
    double testNs = std::chrono::duration<double, std::nano>(testTime).count();
    if (pixmanNs <= 0)
        pixmanNs = 1;
    if (testNs <= 0)
        testNs = 1;
    state.counters["test_over_pixman"] = testNs / pixmanNs;
    state.counters["test_pairs_per_s"] = double(state.iterations()) * kPairs * 1e9 / testNs;
    state.SetLabel(points ? "with hit points" : "first hit");
}
BENCHMARK(BM_PixelTest)->ArgName("points")->Arg(0)->Arg(1);

} // namespace
