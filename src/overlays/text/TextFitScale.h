// The shrink-to-fit search of the text overlay: the largest uniform scale
// (found to six halvings) at which a text, wrapped at round(box width /
// scale), is no taller than the box once scaled.
#pragma once

#include <cstdint>
#include <functional>

// Laid-out height of the text at a wrapping width.
using TextHeightAtWidth = std::function<int32_t(uint32_t wrappingWidth)>;

// Six bisection rounds on [0.0001, 1] starting at 0.50005; each round lays
// the text out once. The answer is the lower bound: 0.0001 when no tried
// scale fitted.
float ComputeTextFitScale(uint32_t boxWidth, uint32_t boxHeight, const TextHeightAtWidth& heightAt);

// The wrapping width at scale: round(box width / scale), kept within u32.
uint32_t WrappingWidthAtScale(uint32_t boxWidth, float scale);
