// The deep-space backgrounds of the title pictures: a value-noise nebula
// painted pixel by pixel, and a seeded star field drawn as small filled
// discs with blurred halos and anti-aliased spikes on the brightest stars.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"

class CFrame;

namespace title {

// The colours and the lie of a nebula: the ground from top to bottom, the
// gas's three tints (picked by a slow noise) and its brightest core, and
// the band the gas gathers in, across the picture: a pixel at fractions
// (fu, fv) of the width and height lies on the band's middle where
// fu * m_BandU + fv * m_BandV = m_BandOffset, m_BandWidth either side.
struct SNebulaStyle {
    CColor m_GroundTop { 3, 4, 12, 255 };
    CColor m_GroundBottom { 7, 9, 24, 255 };
    CColor m_GasA { 150, 42, 118, 255 };
    CColor m_GasB { 70, 52, 165, 255 };
    CColor m_GasC { 28, 112, 150, 255 };
    CColor m_Core { 255, 196, 214, 255 };
    float m_BandU = 0.7f;
    float m_BandV = 1.0f;
    float m_BandOffset = 0.95f;
    float m_BandWidth = 0.36f;
    // How much of the gas lies outside the band (0: none).
    float m_OutsideBand = 0.25f;
};

// Fills every pixel of a 32-bit frame with an opaque nebula: a dark ground,
// a band of coloured gas along the diagonal with dark dust lanes, and a
// vignette.
void PaintNebula(CFrame& target, uint32_t seed);
void PaintNebula(CFrame& target, uint32_t seed, const SNebulaStyle& style);

// Adds count stars as light onto the frame (its alpha is kept).
void PaintStarField(CFrame& target, uint32_t seed, uint32_t count);

} // namespace title
