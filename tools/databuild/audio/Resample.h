// Changes a mono sound's sample rate with a windowed-sinc interpolator whose
// cutoff sits below the lower rate's Nyquist limit, so nothing folds back.
#pragma once

#include <cstdint>
#include <vector>

std::vector<float> ResampleMono(const std::vector<float>& samples, uint32_t fromRate, uint32_t toRate);
