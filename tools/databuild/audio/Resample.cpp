#include "audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
// Taps on each side of the interpolated point, at the lower rate.
constexpr int kHalfTaps = 16;

double Sinc(double x)
{
    return std::fabs(x) < 1e-9 ? 1.0 : std::sin(kPi * x) / (kPi * x);
}

// A Blackman window over [-1, 1].
double Window(double x)
{
    return std::fabs(x) >= 1.0 ? 0.0 : 0.42 + 0.5 * std::cos(kPi * x) + 0.08 * std::cos(2.0 * kPi * x);
}
} // namespace

std::vector<float> ResampleMono(const std::vector<float>& samples, uint32_t fromRate, uint32_t toRate)
{
    if (fromRate == toRate || fromRate == 0 || toRate == 0 || samples.empty())
        return samples;
    const double step = double(fromRate) / toRate;
    // Below the lower of the two Nyquist limits, a little under it.
    const double cutoff = 0.95 * std::min(1.0, double(toRate) / fromRate);
    const double reach = kHalfTaps / cutoff;
    const size_t count = size_t(double(samples.size()) / step);
    std::vector<float> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double centre = double(i) * step;
        const long first = std::max(0L, long(std::ceil(centre - reach)));
        const long last = std::min(long(samples.size()) - 1, long(std::floor(centre + reach)));
        double sum = 0.0;
        for (long j = first; j <= last; ++j) {
            const double distance = double(j) - centre;
            sum += samples[size_t(j)] * cutoff * Sinc(cutoff * distance) * Window(distance / reach);
        }
        out[i] = float(sum);
    }
    return out;
}
