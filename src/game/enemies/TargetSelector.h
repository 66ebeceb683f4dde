// TargetSelector: which sprites a behaviour looks for, as a set of bits. The
// search takes the nearest sprite of every kind selected.
#pragma once

#include <cstdint>

namespace TargetSelector {

// The ship, while it is collidable and in play.
constexpr uint32_t kShip = 1;
constexpr uint32_t kEnemies = 2;
constexpr uint32_t kDebris = 4;
constexpr uint32_t kEzt = 8;
// Companion drones and the ship's shots.
constexpr uint32_t kFriendly = 16;
// The mines the ship dropped.
constexpr uint32_t kMines = 32;
// The exit gate while it is open.
constexpr uint32_t kOpenExitGate = 64;
// Goodies and maces lying on the playfield.
constexpr uint32_t kGoodies = 128;

} // namespace TargetSelector
