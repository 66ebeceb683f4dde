/*
 * Searches by halving for a scale at which wrapped text fits a box's height, asking the caller for
 * the height at each wrapping width.
 */
#include "overlays/text/TextFitScale.h"

#include <cmath>

namespace {

constexpr float kSmallestScale = 0.0001f;
constexpr float kFirstTriedScale = 0.50005f;
constexpr int kRounds = 6;

} // namespace

uint32_t WrappingWidthAtScale(uint32_t boxWidth, float scale)
{
    const double width = std::round(double(boxWidth) / double(scale));
    return width >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(width);
}

float ComputeTextFitScale(uint32_t boxWidth, uint32_t boxHeight, const TextHeightAtWidth& heightAt)
{
    float low = kSmallestScale;
    float high = 1.0f;
    float scale = kFirstTriedScale;
    for (int round = 0; round < kRounds; ++round) {
        const int32_t height = heightAt(WrappingWidthAtScale(boxWidth, scale));
        if (float(height) * scale <= float(boxHeight))
            low = scale;
        else
            high = scale;
        scale = (low + high) * 0.5f;
    }
    // The midpoint worked out last was never tried, so the lower bound is returned; if every try
    // fits, that is about 0.984, not 1.
    return low;
}
