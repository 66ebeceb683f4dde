// The four controls of the player's ship, as the ship's control behaviour
// and the menus ask for them by index.
#pragma once

#include <cstdint>
#include <memory>

class CPlayerControls;

enum class ShipControl : uint32_t {
    // Held: fires again every hold interval of the current gun.
    Fire = 0,
    // Held: thrusts (or coasts, with "Always Thrust").
    Thrust,
    DropMine,
    Pause,
};
constexpr uint32_t kShipControlCount = 4;

// Player 0's controls with the built-in bindings (fire on the left mouse
// button, thrust on Space, a mine on left Alt or the right button, pause on
// Pause), then the bindings of the settings file over them.
std::unique_ptr<CPlayerControls> MakeShipControls();
