// Filling a 200-point star (100 spikes) across an 800 x 600 32-bit frame
// with the shape fill renderer, against cairo filling the same path into an
// image surface of the same size, the two timed in turns. The counter is the
// time ratio ours / cairo.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>

#include "InterleavedTimer.h"
#include "foundation/math/Color.h"
#include "graphics/frames/Frame.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPoints = 200;

// Alternating outer and inner radius around the frame's centre.
void StarPoint(int i, double& x, double& y)
{
    const double angle = 2.0 * 3.14159265358979 * i / kPoints;
    const double radius = (i % 2) ? 120.0 : 290.0;
    x = 400.0 + radius * std::cos(angle);
    y = 300.0 + radius * std::sin(angle);
}

void RunStar(benchmark::State& state, uint8_t alpha)
{
    Marolvent::CShape2D star(1, kPoints + 1);
    for (int i = 0; i < kPoints; ++i) {
        double x, y;
        StarPoint(i, x, y);
        if (i == 0)
            star.MoveTo(float(x), float(y));
        else
            star.LineTo(float(x), float(y));
    }
    star.Close();

    CFrame frame;
    frame.Create(kWidth, kHeight, 32);
    frame.FillWithColor(CColor(20, 30, 40, 255));
    CShape2DFillRenderer fill;
    fill.m_pShape = &star;
    fill.m_Color.SetRGBA(240, 200, 60, alpha);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 20 / 255.0, 30 / 255.0, 40 / 255.0);
    cairo_paint(cr);
    const auto cairoFill = [&] {
        for (int i = 0; i < kPoints; ++i) {
            double x, y;
            StarPoint(i, x, y);
            // The same single-precision points the shape holds.
            x = double(float(x));
            y = double(float(y));
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 240 / 255.0, 200 / 255.0, 60 / 255.0, alpha / 255.0);
        cairo_fill(cr);
        cairo_surface_flush(surface);
    };
    bench_timing::CInterleavedTimer<2> timer({ [&] { frame.Render(&fill); }, cairoFill });
    for (auto _ : state)
        timer.Round(state);
    state.counters["vs_cairo"] = timer.OursOver(1);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

void BM_FillStar200Opaque(benchmark::State& state)
{
    RunStar(state, 255);
}
BENCHMARK(BM_FillStar200Opaque)->UseManualTime();

void BM_FillStar200Translucent(benchmark::State& state)
{
    RunStar(state, 160);
}
BENCHMARK(BM_FillStar200Translucent)->UseManualTime();

} // namespace
