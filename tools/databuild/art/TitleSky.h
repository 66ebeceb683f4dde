// The deep-space backgrounds of the title pictures: a value-noise nebula
// painted pixel by pixel, and a seeded star field drawn as small filled
// discs with blurred halos and anti-aliased spikes on the brightest stars.
#pragma once

#include <cstdint>

class CFrame;

namespace title {

// Fills every pixel of a 32-bit frame with an opaque nebula: a dark ground,
// a band of coloured gas along the diagonal with dark dust lanes, and a
// vignette.
void PaintNebula(CFrame& target, uint32_t seed);

// Adds count stars as light onto the frame (its alpha is kept).
void PaintStarField(CFrame& target, uint32_t seed, uint32_t count);

} // namespace title
