// Translucent rectangle fills of the in-memory frame at 32 and 16 bits,
// against memset of the same bytes (the bandwidth floor) and pixman's OVER
// fill of the same format. The counters are time ratios: ours / baseline.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <chrono>
#include <cstring>

#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"

namespace {

constexpr int kSize = 512;

template <class Body> double SecondsPerCall(Body body)
{
    constexpr int kCalls = 200;
    body(); // warm the caches
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kCalls; ++i)
        body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCalls;
}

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

    const double memsetTime = SecondsPerCall([&] {
        std::memset(frame.GetPixels(), 0x5A, bytes);
        benchmark::ClobberMemory();
    });
    const double pixmanTime = SecondsPerCall([&] {
        pixman_image_fill_rectangles(PIXMAN_OP_OVER, image, &pixmanColor, 1, &rect);
        benchmark::ClobberMemory();
    });

    double ours = 0.0;
    int64_t calls = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame.FillRect(all, color);
        benchmark::ClobberMemory();
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++calls;
    }
    pixman_image_unref(image);
    const double perCall = ours / double(calls ? calls : 1);
    state.counters["vs_memset"] = perCall / memsetTime;
    state.counters["vs_pixman"] = perCall / pixmanTime;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_FillRect32Translucent(benchmark::State& state)
{
    RunFill(state, 32, PIXMAN_a8r8g8b8);
}
BENCHMARK(BM_FillRect32Translucent);

void BM_FillRect16Translucent(benchmark::State& state)
{
    RunFill(state, 16, PIXMAN_r5g6b5);
}
BENCHMARK(BM_FillRect16Translucent);

} // namespace
