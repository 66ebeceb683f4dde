// Span kernels against public baselines, each pair timed in the same
// iterations over a 640 x 256 surface. A walk cuts every row into runs and
// calls the table entry for the run's length, as the blit routines do; the
// argument is that run length (4: specialised entries, 63: the generic
// loop). Every benchmark reports baseline_over_kernel: how many times faster
// the kernels are than the baseline (below 1: slower).
//   copies against one memcpy per row, fills against one memset per row and
//   pixman_fill of the whole rectangle (the baselines see no run cuts, so
//   they bound what a walk could reach), the 5-6-5
//   blends against pixman's OVER of a translucent solid (or of a source
//   through a constant mask) onto an r5g6b5 image.
#include "graphics/blit/BlitTables.h"
#include "graphics/blit/PixelBlend.h"
#include "graphics/blit/SpanTables.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 256;

template <class Kernel, class Baseline>
void TimeBoth(benchmark::State& state, size_t bytesPerPass, Kernel kernel, Baseline baseline)
{
    kernel();
    baseline(); // warm caches
    Clock::duration kernelTime {}, baselineTime {};
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        kernel();
        benchmark::ClobberMemory();
        Clock::time_point middle = Clock::now();
        baseline();
        benchmark::ClobberMemory();
        baselineTime += Clock::now() - middle;
        kernelTime += middle - start;
    }
    double kernelNs = std::chrono::duration<double, std::nano>(kernelTime).count();
    double baselineNs = std::chrono::duration<double, std::nano>(baselineTime).count();
    state.counters["baseline_over_kernel"] = baselineNs / (kernelNs > 0 ? kernelNs : 1);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytesPerPass));
}

// Calls run(x, n) for each run of at most runLength pixels of a row.
template <class Run> void WalkRow(uint32_t runLength, Run run)
{
    for (uint32_t x = 0; x < kWidth; x += runLength)
        run(x, kWidth - x < runLength ? kWidth - x : runLength);
}

struct Surface16 {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t { kWidth } * kHeight, 0x39E7);
    pixman_image_t* image = pixman_image_create_bits(PIXMAN_r5g6b5, kWidth, kHeight,
                                                     reinterpret_cast<uint32_t*>(pixels.data()),
                                                     kWidth * 2);
    ~Surface16() { pixman_image_unref(image); }
    uint16_t* Row(uint32_t y) { return pixels.data() + size_t { y } * kWidth; }
};

void BM_Copy16(benchmark::State& state)
{
    const uint32_t runLength = static_cast<uint32_t>(state.range(0));
    Surface16 source, dest;
    const LiteralSpanTable& copy = *GetLiteralSpans(kSpanCopy16);
    TimeBoth(
        state, sizeof(uint16_t) * kWidth * kHeight,
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                WalkRow(runLength, [&](uint32_t x, uint32_t n) { copy[n](dest.Row(y) + x, source.Row(y) + x, n); });
        },
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                std::memcpy(dest.Row(y), source.Row(y), 2 * size_t { kWidth });
        });
}

void BM_Copy24(benchmark::State& state)
{
    const uint32_t runLength = static_cast<uint32_t>(state.range(0));
    std::vector<uint8_t> source(3 * size_t { kWidth } * kHeight, 7), dest(source.size());
    const LiteralSpanTable& copy = *GetLiteralSpans(kSpanCopy24);
    auto row = [](std::vector<uint8_t>& v, uint32_t y) { return v.data() + 3 * size_t { y } * kWidth; };
    TimeBoth(
        state, source.size(),
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                WalkRow(runLength,
                        [&](uint32_t x, uint32_t n) { copy[n](row(dest, y) + 3 * x, row(source, y) + 3 * x, n); });
        },
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                std::memcpy(row(dest, y), row(source, y), 3 * size_t { kWidth });
        });
}

void BM_Fill8(benchmark::State& state)
{
    const uint32_t runLength = static_cast<uint32_t>(state.range(0));
    std::vector<uint8_t> dest(size_t { kWidth } * kHeight);
    const FillSpanTable& fill = *GetFillSpans(kSpanFill8);
    TimeBoth(
        state, dest.size(),
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                WalkRow(runLength, [&](uint32_t x, uint32_t n) { fill[n](dest.data() + y * kWidth + x, 0x5A, n); });
        },
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                std::memset(dest.data() + y * kWidth, 0x5A, kWidth);
        });
}

void BM_Fill16(benchmark::State& state)
{
    const uint32_t runLength = static_cast<uint32_t>(state.range(0));
    Surface16 dest;
    const FillSpanTable& fill = *GetFillSpans(kSpanFill16);
    TimeBoth(
        state, sizeof(uint16_t) * kWidth * kHeight,
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                WalkRow(runLength, [&](uint32_t x, uint32_t n) { fill[n](dest.Row(y) + x, 0xF81F, n); });
        },
        [&] {
            pixman_fill(reinterpret_cast<uint32_t*>(dest.pixels.data()), kWidth / 2, 16, 0, 0, kWidth,
                        kHeight, 0xF81F);
        });
}

// A translucent grey (alpha 128) over the whole surface.
void BlendWithColor(benchmark::State& state, BlendSpan565Function blend)
{
    const uint32_t runLength = static_cast<uint32_t>(state.range(0));
    Surface16 kernelDest, pixmanDest;
    const pixman_color_t grey { 0x3000, 0x3000, 0x3000, 0x8000 }; // premultiplied
    pixman_image_t* solid = pixman_image_create_solid_fill(&grey);
    TimeBoth(
        state, sizeof(uint16_t) * kWidth * kHeight,
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                WalkRow(runLength, [&](uint32_t x, uint32_t n) { blend(kernelDest.Row(y) + x, 0x630C, 128, n); });
        },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, solid, nullptr, pixmanDest.image, 0, 0, 0, 0, 0, 0,
                                     kWidth, kHeight);
        });
    pixman_image_unref(solid);
}

void BM_BlendSpan565WithColor(benchmark::State& state) { BlendWithColor(state, BlendSpan565WithColor); }
void BM_BlendSpan565WithColorMMX(benchmark::State& state) { BlendWithColor(state, BlendSpan565WithColorMMX); }

// A 5-6-5 source over a 5-6-5 destination at opacity index 128, through a
// table; pixman composites the source through a constant half mask.
void BlendByOpacity(benchmark::State& state, uint32_t table)
{
    const uint32_t runLength = static_cast<uint32_t>(state.range(0));
    Surface16 source, kernelDest, pixmanDest;
    std::fill(source.pixels.begin(), source.pixels.end(), uint16_t { 0xFFFF });
    const pixman_color_t half { 0, 0, 0, 0x8000 };
    pixman_image_t* mask = pixman_image_create_solid_fill(&half);
    const LiteralSpanTable& spans = *GetLiteralSpans(table);
    CurrentBlendRow = GetBlendRow(128);
    TimeBoth(
        state, sizeof(uint16_t) * kWidth * kHeight,
        [&] {
            for (uint32_t y = 0; y < kHeight; ++y)
                WalkRow(runLength,
                        [&](uint32_t x, uint32_t n) { spans[n](kernelDest.Row(y) + x, source.Row(y) + x, n); });
        },
        [&] {
            pixman_image_composite32(PIXMAN_OP_OVER, source.image, mask, pixmanDest.image, 0, 0, 0, 0, 0, 0,
                                     kWidth, kHeight);
        });
    CurrentBlendRow = GetBlendRow(255);
    pixman_image_unref(mask);
}

void BM_Opacity16Spans(benchmark::State& state) { BlendByOpacity(state, kSpanOpacity16); }
void BM_Opacity16SpansMMX(benchmark::State& state) { BlendByOpacity(state, kSpanOpacity16MMX); }

} // namespace

BENCHMARK(BM_Copy16)->Arg(4)->Arg(16)->Arg(63);
BENCHMARK(BM_Copy24)->Arg(4)->Arg(63);
BENCHMARK(BM_Fill8)->Arg(4)->Arg(63);
BENCHMARK(BM_Fill16)->Arg(4)->Arg(63);
BENCHMARK(BM_BlendSpan565WithColor)->Arg(63);
BENCHMARK(BM_BlendSpan565WithColorMMX)->Arg(63);
BENCHMARK(BM_Opacity16Spans)->Arg(16)->Arg(63);
BENCHMARK(BM_Opacity16SpansMMX)->Arg(16)->Arg(63);
