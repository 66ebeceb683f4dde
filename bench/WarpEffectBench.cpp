// The jump gate's whirlpool: one 190 x 190 warp of an 800 x 600 32-bit
// frame (a table look-up and a pixel copy per pixel, then the blit back),
// against memcpy of the same area row by row (the bandwidth floor), timed in
// turns. The counter is the time ratio ours / memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "InterleavedTimer.h"
#include "game/world/WarpEffect.h"
#include "graphics/blit/BlitTables.h"
#include "graphics/frames/Frame.h"

namespace {

constexpr uint32_t kArea = 190;

void BM_WarpApply190(benchmark::State& state)
{
    BuildBlitTables();
    CFrame frame;
    frame.Create(800, 600, 32);
    for (uint32_t y = 0; y < 600; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(frame.GetPixels()) + frame.GetRowOffsets()[y];
        for (uint32_t x = 0; x < 800; ++x)
            row[x] = 0xFF000000u | (x * 37u + y * 11u);
    }
    CWarpEffect warp(kArea, kArea);
    std::vector<uint32_t> copy(size_t(kArea) * kArea);
    const uint32_t left = 400 - kArea / 2, top = 300 - kArea / 2;

    bench_timing::CInterleavedTimer<2> timer({ [&] { warp.Apply(frame, 400, 300); },
        [&] {
            for (uint32_t y = 0; y < kArea; ++y) {
                const auto* row
                    = reinterpret_cast<const uint32_t*>(frame.GetPixels()) + frame.GetRowOffsets()[top + y];
                std::memcpy(copy.data() + size_t(y) * kArea, row + left, kArea * 4);
            }
        } });
    for (auto _ : state)
        timer.Round(state);
    state.counters["vs_memcpy"] = timer.OursOver(1);
    state.SetItemsProcessed(int64_t(state.iterations()) * kArea * kArea);
}
BENCHMARK(BM_WarpApply190)->UseManualTime();

} // namespace
