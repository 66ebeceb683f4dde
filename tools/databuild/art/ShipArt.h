// The player's ship and everything drawn on its canvas: the hull, the
// engine flames, the six gun racks and the mace hook, the four muzzle
// flashes, the shields and the two markers. Every heading set turns the
// vector paths below about the canvas centre, which is the ship's centre
// and the sequences' hot spot, so all of them line up frame for frame.
#pragma once

#include <cstdint>

#include "art/SpritePaint.h"

class CFrame;

namespace sprite_art {

// The one heading count of the ship, its flames, flashes, racks and hook.
constexpr uint32_t kShipHeadings = 32;
constexpr uint32_t kShipCanvas = 96;
// "Ship Thrust": 12 blocks of 4 flickers per heading, of which the game
// shows the last 4 blocks.
constexpr uint32_t kThrustFlickers = 4;
constexpr uint32_t kThrustFrames = 12 * kShipHeadings;
constexpr uint32_t kFlashFramesPerHeading = 4;
// Shields: 4 frames for each of 8 directions of the blow.
constexpr uint32_t kShieldDirections = 8;
constexpr uint32_t kShieldFramesPerDirection = 4;
constexpr uint32_t kShieldShutdownFrames = 16;
constexpr uint32_t kEztMarkerCanvas = 32;
constexpr uint32_t kEnemyMarkerCanvas = 128;
constexpr float kEnemyMarkerDistance = 50.0f;

// The nose light: no other part of the hull wears this colour, so the
// direction from the centre to its pixels is the ship's heading.
inline const CColor kShipNoseColor { 255, 72, 48, 255 };
// The arrow of "EZT Marker", the bar of "Enemy Marker".
inline const CColor kEztMarkerArrowColor { 150, 230, 255, 255 };
inline const CColor kEnemyMarkerColor { 255, 40, 40, 255 };

// The hull at the pose (scale 1 fills most of the 96-pixel canvas).
void DrawShip(CFrame& frame, const SPose& pose);
// The twin engine flames, flicker 0..3.
void DrawShipFlame(CFrame& frame, const SPose& pose, uint32_t flicker);

enum class EShipRack : uint8_t { RedLasers, QuadLasers, SpreadGun, BlueMissiles, RedMissiles, DrovaerMissiles };
void DrawShipRack(CFrame& frame, const SPose& pose, EShipRack rack);

} // namespace sprite_art
