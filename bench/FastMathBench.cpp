// Table math against libm: speed of each fast function as a ratio to its libm
// counterpart (measured in the same run), and its largest error over a dense
// sweep, also given as a fraction of the table's designed resolution.
#include "foundation/math/FastMath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Feeds fixed batches of 4096 inputs through each fast function and its libm counterpart. Every
// fast benchmark first sweeps its function for the largest error, then hands that figure, the
// shared inputs and both callables to Measure, which times the fast side in the library's loop and
// afterwards times both sides itself for the ratio. The libm benchmarks run the same inputs
// through the same batch loop, so their reported speeds compare directly. Inputs and errors sit in
// function statics, built on first use and kept for later calls.
constexpr size_t kBatch = 4096;

const std::vector<float>& Angles()
{
    static const std::vector<float> values = [] {
        std::vector<float> v(kBatch);
        for (size_t i = 0; i < kBatch; ++i) {
            // The multiplier is odd, so modulo 4096 it visits every residue once in scattered
            // order, and neighbouring calls land far apart. The values span -12 up to just below
            // 12, nearly two turns each way: i = 1 gives residue 2481 and the angle 2.54, i = 2
            // gives 866 and -6.93.
            v[i] = -12.0f + 24.0f * static_cast<float>((i * 2654435761u) % kBatch) / kBatch;
        }
        return v;
    }();
    return values;
}

const std::vector<float>& Positives()
{
    static const std::vector<float> values = [] {
        std::vector<float> v(kBatch);
        for (size_t i = 0; i < kBatch; ++i) {
            // Mantissas run from 1 to below 2 and exponents from -10 to 29. As 97 and 40 share no
            // factor, the pairs repeat only after 3880 entries. For i = 50 the value is (1 +
            // 50/97) x 2^0, about 1.515.
            v[i] = std::ldexp(1.0f + static_cast<float>(i % 97) / 97.0f, static_cast<int>(i % 40) - 10);
        }
        return v;
    }();
    return values;
}

// Points around the circle at several radii, for the two-argument arctangent.
struct Vector {
    float y;
    float x;
};
const std::vector<Vector>& Vectors()
{
    static const std::vector<Vector> values = [] {
        std::vector<Vector> v(kBatch);
        for (size_t i = 0; i < kBatch; ++i) {
            double angle = static_cast<double>((i * 2654435761u) % kBatch) / kBatch * 2.0 * M_PI;
            // Radii go from 1 to 91 in steps of 7.5, so the ratio y/x is met at different
            // magnitudes.
            double radius = 1.0 + static_cast<double>(i % 13) * 7.5;
            v[i] = {static_cast<float>(radius * std::sin(angle)), static_cast<float>(radius * std::cos(angle))};
        }
        return v;
    }();
    return values;
}

// The output must be at least as long as the input. The two calls at the end make the compiler
// treat the results as read; without them it could drop the whole loop.
template <typename In, typename Function>
void RunBatch(const std::vector<In>& in, std::vector<float>& out, Function function)
{
    for (size_t i = 0; i < in.size(); ++i) {
        out[i] = function(in[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
}

// Nanoseconds per call over about 20 ms of batches.
template <typename In, typename Function>
double NanosecondsPerCall(const std::vector<In>& in, Function function)
{
    std::vector<float> out(in.size());
    RunBatch(in, out, function);  // warm the tables and caches
    using Clock = std::chrono::steady_clock;
    size_t calls = 0;
    Clock::time_point start = Clock::now();
    Clock::duration elapsed{};
    // The clock is read once per batch, so its cost is spread over 4096 calls. One batch runs
    // before the first check, which keeps the divisor above zero.
    do {
        RunBatch(in, out, function);
        calls += in.size();
        elapsed = Clock::now() - start;
    } while (elapsed < std::chrono::milliseconds(20));
    return std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(calls);
}

template <typename In, typename Fast, typename Libm>
void Measure(benchmark::State& state, const std::vector<In>& in, Fast fast, Libm libm, double maxError,
             double resolution)
{
    std::vector<float> out(in.size());
    for (auto _ : state) {
        RunBatch(in, out, fast);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
    state.counters["max_err"] = maxError;
    state.counters["err_per_step"] = maxError / resolution;
    // Taken after the timed loop, so these extra runs stay out of the benchmark's own time. Below
    // 1 the fast function wins.
    state.counters["time_vs_libm"] = NanosecondsPerCall(in, fast) / NanosecondsPerCall(in, libm);
}

template <typename In, typename Libm>
void MeasureLibm(benchmark::State& state, const std::vector<In>& in, Libm libm)
{
    std::vector<float> out(in.size());
    for (auto _ : state) {
        RunBatch(in, out, libm);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

template <typename Fast, typename Exact>
double LargestAngleError(Fast fast, Exact exact)
{
    double worst = 0.0;
    // About 500,000 steps over four turns each way. Rounding in the running float sum does no
    // harm, because the exact function gets the very same float, widened.
    for (float angle = -4.0f * kTwoPi; angle < 4.0f * kTwoPi; angle += 1.0e-4f) {
        worst = std::max(worst, std::fabs(static_cast<double>(fast(angle)) - exact(static_cast<double>(angle))));
    }
    return worst;
}

// About 0.00157 radians. Sine and cosine have a slope of at most 1, so an angle off by one whole
// step moves the result by no more than this.
const double kAngleStep = 2.0 * M_PI / 4000.0;

void BM_FastSin(benchmark::State& state)
{
    // Static because the library may call this function several times while it settles the
    // iteration count; the sweep then runs only once.
    static const double error = LargestAngleError(FastSin, [](double a) { return std::sin(a); });
    Measure(state, Angles(), [](float a) { return FastSin(a); }, [](float a) { return std::sin(a); }, error,
            kAngleStep);
}

void BM_FastCos(benchmark::State& state)
{
    static const double error = LargestAngleError(FastCos, [](double a) { return std::cos(a); });
    Measure(state, Angles(), [](float a) { return FastCos(a); }, [](float a) { return std::cos(a); }, error,
            kAngleStep);
}

void BM_FastAtan2(benchmark::State& state)
{
    static const double error = [] {
        double worst = 0.0;
        for (int i = 0; i < 200000; ++i) {
            double angle = (i / 200000.0) * 2.0 * M_PI - M_PI;
            float y = static_cast<float>(std::sin(angle) * 50.0);
            float x = static_cast<float>(std::cos(angle) * 50.0);
            // Computed from the rounded floats and not from the angle, so the rounding of y and x
            // is not charged to the fast function.
            double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
            double diff = std::fabs(static_cast<double>(FastAtan2(y, x)) - exact);
            // With results 3.1415 and -3.1415, diff is 6.2830 and the smaller choice is about
            // 0.0002.
            worst = std::max(worst, std::min(diff, 2.0 * M_PI - diff));  // pi and -pi are one angle
        }
        return worst;
    }();
    // Half a step of the ratio table is the designed resolution.
    Measure(state, Vectors(), [](Vector v) { return FastAtan2(v.y, v.x); },
            [](Vector v) { return std::atan2(v.y, v.x); }, error, 0.0005);
}

void BM_FastSqrt(benchmark::State& state)
{
    // Relative error: the table keeps 7 mantissa bits.
    static const double error = [] {
        double worst = 0.0;
        // Growing by a factor gives each power of two about 6,900 samples; a fixed step could not
        // cover 40 decades.
        for (float x = 1e-20f; x < 1e20f; x *= 1.0001f) {
            double exact = std::sqrt(static_cast<double>(x));
            worst = std::max(worst, std::fabs(static_cast<double>(FastSqrt(x)) - exact) / exact);
        }
        return worst;
    }();
    Measure(state, Positives(), [](float x) { return FastSqrt(x); }, [](float x) { return std::sqrt(x); }, error,
            1.0 / 128.0);
}

void BM_LibmSin(benchmark::State& state) { MeasureLibm(state, Angles(), [](float a) { return std::sin(a); }); }
void BM_LibmCos(benchmark::State& state) { MeasureLibm(state, Angles(), [](float a) { return std::cos(a); }); }
void BM_LibmAtan2(benchmark::State& state)
{
    MeasureLibm(state, Vectors(), [](Vector v) { return std::atan2(v.y, v.x); });
}
void BM_LibmSqrt(benchmark::State& state)
{
    MeasureLibm(state, Positives(), [](float x) { return std::sqrt(x); });
}

}  // namespace

// Each fast function is registered next to its libm counterpart, so the two appear side by side in
// the report.
BENCHMARK(BM_FastSin);
BENCHMARK(BM_LibmSin);
BENCHMARK(BM_FastCos);
BENCHMARK(BM_LibmCos);
BENCHMARK(BM_FastAtan2);
BENCHMARK(BM_LibmAtan2);
BENCHMARK(BM_FastSqrt);
BENCHMARK(BM_LibmSqrt);
