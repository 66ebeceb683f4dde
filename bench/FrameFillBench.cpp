// Translucent rectangle fills of the in-memory frame at 32 and 16 bits,
// against memset of the same bytes (the bandwidth floor) and pixman's OVER
// fill of the same format, the three timed in turns. The counters are time
// ratios: ours / baseline.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <cstring>

#include "InterleavedTimer.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace {

constexpr int kSize = 512;

void RunFill(benchmark::State& state, uint32_t depth, pixman_format_code_t pixmanFormat)
{
    CFrame frame;
    frame.Create(kSize, kSize, depth);
    frame.FillWithByte(0x5A);
    CRect all;
    frame.GetRect(all);
    const CColor color(200, 120, 40, 128);
    const size_t bytes = size_t(kSize) * kSize * frame.GetBytesPerPixel();

    pixman_image_t* image = pixman_image_create_bits(pixmanFormat, kSize, kSize,
                                                     reinterpret_cast<uint32_t*>(frame.GetPixels()),
                                                     int(kSize * frame.GetBytesPerPixel()));
    // Premultiplied, as pixman takes it: channel x alpha.
    const pixman_color_t pixmanColor = {uint16_t(200 * 128), uint16_t(120 * 128), uint16_t(40 * 128),
                                        uint16_t(128 * 257)};
    pixman_rectangle16_t rect = {0, 0, kSize, kSize};

    bench_timing::CInterleavedTimer<3> timer({ [&] { frame.FillRect(all, color); },
        [&] { std::memset(frame.GetPixels(), 0x5A, bytes); },
        [&] { pixman_image_fill_rectangles(PIXMAN_OP_OVER, image, &pixmanColor, 1, &rect); } });
    for (auto _ : state)
        timer.Round(state);
    pixman_image_unref(image);
    state.counters["vs_memset"] = timer.OursOver(1);
    state.counters["vs_pixman"] = timer.OursOver(2);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_FillRect32Translucent(benchmark::State& state)
{
    RunFill(state, 32, PIXMAN_a8r8g8b8);
}
BENCHMARK(BM_FillRect32Translucent)->UseManualTime();

void BM_FillRect16Translucent(benchmark::State& state)
{
    RunFill(state, 16, PIXMAN_r5g6b5);
}
BENCHMARK(BM_FillRect16Translucent)->UseManualTime();

} // namespace
