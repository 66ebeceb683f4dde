// The EZT crystal, the ore every level is about: a cluster of blue
// prisms lit from the upper left with a glint that sweeps across them,
// the ring that orbits it in the world, and the small icons of the pickup
// notice and the HUD's counter, all drawn from the same vector cluster.
#pragma once

#include <cstdint>

#include "art/SpritePaint.h"

class CFrame;

namespace sprite_art {

inline const CColor kEztBlue { 90, 190, 255, 255 };

// The crystal cluster at the pose (scale 1 is about 40 pixels tall),
// with the glint at sweep 0..1 across it (outside that range, none).
void DrawEztCrystal(CFrame& frame, const SPose& pose, float sweep);

} // namespace sprite_art
