// The enemies: six craft drawn as heading sets (turned from their vector
// paths about the canvas centre, the sequences' hot spot), the Death
// Worm's head, body link and tail, the Electro Drone's crackling orb and
// the Seed Layer's shell that opens on a glowing seed. Every kind shares
// the enemies' palette: dark weathered hulls, one colour of its own each,
// and the same hot amber lights, lit from the upper left like the ship.
// The drawing functions take a pose, so the help window's portraits are
// the same art drawn large.
#pragma once

#include <cstdint>

#include "art/SpritePaint.h"

class CFrame;

namespace sprite_art {

constexpr uint32_t kEnemyHeadings = 32;
constexpr uint32_t kEnemyCanvas = 80;
constexpr uint32_t kWormLinkCanvas = 40;
constexpr uint32_t kWormTailCanvas = 48;
constexpr uint32_t kElectroDroneFrames = 16;
// "Seed Layer": the shell opens over frames 0 to 31 (fully open at the lay
// frame, 31) and the open seed pulses from 31 to the last frame, which
// runs back into 31.
constexpr uint32_t kSeedLayerFrames = 48;
constexpr uint32_t kSeedLayerLayFrame = 31;

// The craft's nose lamp: only the front of a heading-set enemy wears it,
// so the direction from the centre to its pixels is the heading.
inline const CColor kEnemyNoseColor { 255, 206, 64, 255 };
// The glow of the worm's acid: its mouth, a light on the front of each
// body link and the tip of its sting, so the links' headings read too.
inline const CColor kWormLightColor { 150, 255, 90, 255 };

enum class EEnemyCraft : uint8_t { Harvester, Scout, EztGuard, ClagBot, DefenseDrone, DeathWormHead };

// One craft at the pose (scale 1 fits the canvas with its glows).
void DrawEnemyCraft(CFrame& frame, const SPose& pose, EEnemyCraft craft);
// The worm's body link and tail, pointing at the link they hang from.
void DrawWormSegment(CFrame& frame, const SPose& pose);
void DrawWormTail(CFrame& frame, const SPose& pose);
// The Electro Drone at phase 0..1 of its loop.
void DrawElectroDrone(CFrame& frame, const SPose& pose, float phase);
// The Seed Layer: open 0 (a closed bud) to 1 (petals spread), the seed's
// pulse 0..1.
void DrawSeedLayer(CFrame& frame, const SPose& pose, float open, float pulse);

} // namespace sprite_art
