// The colour picker's gradient: rebuilding its 256 x 128 field (32,768
// hue-saturation-lightness conversions, each channel truncated) as the
// lightness slider moves, against pixman compositing a seven-stop linear
// gradient of the same size into a 32-bit image, the nearest public
// routine that fills a field with computed colours. Both are timed in the
// same run; the counter is the time ratio ours / pixman.
#include <benchmark/benchmark.h>

#include <pixman.h>

#include <chrono>
#include <memory>

#include "editors/color/HueGradientControl.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

#include "ui/FixedFontServices.h"

namespace {

constexpr int32_t kWidth = int32_t(CHueGradientControl::kWidth);
constexpr int32_t kHeight = int32_t(CHueGradientControl::kHeight);

pixman_color_t PixmanColor(double red, double green, double blue)
{
    return { uint16_t(red * 65535.0), uint16_t(green * 65535.0), uint16_t(blue * 65535.0), 0xFFFF };
}

void BM_HueGradientRebuild(benchmark::State& state)
{
    ResetToolkitState();
    SetToolkitFontServices(&ui_bench::kFixedFontServices);
    SetDefaultFont(ui_bench::GetFixedFont());
    auto control = std::make_unique<CHueGradientControl>(nullptr, 32);

    // The hue circle as pixman stops across the width.
    const pixman_gradient_stop_t stops[] = {
        { pixman_double_to_fixed(0.0 / 6.0), PixmanColor(1, 0, 0) },
        { pixman_double_to_fixed(1.0 / 6.0), PixmanColor(1, 1, 0) },
        { pixman_double_to_fixed(2.0 / 6.0), PixmanColor(0, 1, 0) },
        { pixman_double_to_fixed(3.0 / 6.0), PixmanColor(0, 1, 1) },
        { pixman_double_to_fixed(4.0 / 6.0), PixmanColor(0, 0, 1) },
        { pixman_double_to_fixed(5.0 / 6.0), PixmanColor(1, 0, 1) },
        { pixman_double_to_fixed(6.0 / 6.0), PixmanColor(1, 0, 0) },
    };
    const pixman_point_fixed_t from = { pixman_int_to_fixed(0), 0 };
    const pixman_point_fixed_t to = { pixman_int_to_fixed(kWidth - 1), 0 };
    pixman_image_t* gradient = pixman_image_create_linear_gradient(&from, &to, stops, 7);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, nullptr, 0);

    double ours = 0.0;
    double pixman = 0.0;
    int64_t rebuilds = 0;
    for (auto _ : state) {
        // A new lightness each time, as the slider gives while dragged.
        const float lightness = float(rebuilds % 128) / 127.0f;
        auto start = std::chrono::steady_clock::now();
        control->SetLightness(lightness == control->GetLightness() ? lightness + 0.001f : lightness);
        benchmark::ClobberMemory();
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        start = std::chrono::steady_clock::now();
        pixman_image_composite32(PIXMAN_OP_SRC, gradient, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
        pixman += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++rebuilds;
    }
    const double count = double(rebuilds ? rebuilds : 1);
    state.counters["vs_pixman_linear_gradient"] = ours / pixman;
    state.counters["us_per_rebuild"] = ours / count * 1.0e6;
    state.counters["us_pixman"] = pixman / count * 1.0e6;
    state.counters["ns_per_pixel"] = ours / count / double(kWidth * kHeight) * 1.0e9;

    pixman_image_unref(target);
    pixman_image_unref(gradient);
    control.reset();
    ResetToolkitState();
    SetToolkitFontServices(nullptr);
}
BENCHMARK(BM_HueGradientRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
