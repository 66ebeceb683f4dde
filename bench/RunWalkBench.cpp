// Plain copy and fill runs as the engine draws them: a run-length 16-bit
// frame of 640 x 256 whose rows are cut into runs of one length, drawn by
// the transparent-mask mode onto a 16-bit frame of the same size, against
// the same public baselines as BlitKernelBench (which calls the span table
// entries one run at a time): pixman_fill of the whole rectangle for the
// fill runs, one memcpy per row for the literal (copy) runs. The walk writes
// these runs itself, so this is where the inline runs show. Both are timed
// in the same iterations; baseline_over_walk is how many times faster the
// walk is than the baseline (below 1: slower).
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 256;
constexpr uint16_t kFillPixel = 0xF81F;

template <class T> T* MallocCopy(const std::vector<T>& v)
{
    T* p = static_cast<T*>(std::malloc(v.size() * sizeof(T)));
    std::memcpy(p, v.data(), v.size() * sizeof(T));
    return p;
}

// Every row cut into runs of runLength pixels (the last one shorter), all
// fill runs or all literal runs; no translucent pass.
void BuildRunFrame(CFrame& frame, uint32_t runLength, bool literal)
{
    std::vector<uint8_t> data(4); // the block starts with its own size
    std::vector<uint32_t> rows;
    for (uint32_t y = 0; y < kHeight; ++y) {
        rows.push_back(uint32_t(data.size()));
        for (uint32_t x = 0; x < kWidth; x += runLength) {
            const uint32_t n = kWidth - x < runLength ? kWidth - x : runLength;
            data.push_back(uint8_t((literal ? 0x40 : 0x00) | n));
            for (uint32_t k = 0; k < (literal ? n : 1); ++k) {
                const uint16_t pixel = literal ? uint16_t((x + k) * 37 + y) : kFillPixel;
                data.push_back(uint8_t(pixel));
                data.push_back(uint8_t(pixel >> 8));
            }
        }
    }
    const uint32_t size = uint32_t(data.size());
    std::memcpy(data.data(), &size, 4);
    frame.AdoptPixels(kWidth, kHeight, CFrameInterface::kFormat16 | CFrameInterface::kCompressionRuns4,
                      MallocCopy(data), MallocCopy(rows));
}

void RunWalk(benchmark::State& state, bool literal)
{
    BuildBlitTables();
    const uint32_t runLength = uint32_t(state.range(0));
    CFrame source, walkTarget, baselineTarget;
    BuildRunFrame(source, runLength, literal);
    walkTarget.Create(kWidth, kHeight, 16);
    baselineTarget.Create(kWidth, kHeight, 16);
    std::vector<uint16_t> copySource(size_t { kWidth } * kHeight, 0x39E7);
    CBlitTrans& mode = CBlitTrans::GetInstance();

    auto walk = [&] { walkTarget.BlitAt(&source, 0, 0, &mode); };
    auto baseline = [&] {
        if (literal) {
            for (uint32_t y = 0; y < kHeight; ++y)
                std::memcpy(baselineTarget.GetPixels() + 2 * size_t { y } * kWidth,
                            copySource.data() + size_t { y } * kWidth, 2 * size_t { kWidth });
        } else {
            pixman_fill(reinterpret_cast<uint32_t*>(baselineTarget.GetPixels()), kWidth / 2, 16, 0, 0, kWidth,
                        kHeight, kFillPixel);
        }
    };
    walk();
    baseline(); // warm caches
    Clock::duration walkTime {}, baselineTime {};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        walk();
        benchmark::ClobberMemory();
        const Clock::time_point middle = Clock::now();
        baseline();
        benchmark::ClobberMemory();
        baselineTime += Clock::now() - middle;
        walkTime += middle - start;
    }
    const double walkNs = std::chrono::duration<double, std::nano>(walkTime).count();
    const double baselineNs = std::chrono::duration<double, std::nano>(baselineTime).count();
    state.counters["baseline_over_walk"] = baselineNs / (walkNs > 0 ? walkNs : 1);
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * kWidth * kHeight);
}

void BM_FillRuns16(benchmark::State& state) { RunWalk(state, false); }
void BM_CopyRuns16(benchmark::State& state) { RunWalk(state, true); }

} // namespace

BENCHMARK(BM_FillRuns16)->Arg(4)->Arg(63);
BENCHMARK(BM_CopyRuns16)->Arg(4)->Arg(16)->Arg(63);
