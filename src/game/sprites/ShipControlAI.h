// CShipControlAI: the behaviour that flies the player's ship. It reads the
// player's controls and the pointer as an analog stick around the centre of
// the screen (or, on the credits run, the game's autopilot), turns the ship
// to face the steering direction at once, thrusts along it, plays the
// engine, and fires and drops mines as the controls are pressed.
//
// The thrust control thrusts while held; with "Always Thrust" the ship
// thrusts unless it is held. Without thrust held the stick has a dead zone,
// so the pointer near the ship steers without pushing.
#pragma once

#include <cstdint>

#include "game/enemies/TargetingAI.h"

class CShipControlAI : public CTargetingAI {
public:
    // Pointer stick: dead zone and deflection range in pixels, while thrust
    // is held, and otherwise.
    static constexpr uint32_t kThrustDeadZone = 0;
    static constexpr uint32_t kThrustRange = 180;
    static constexpr uint32_t kCoastDeadZone = 80;
    static constexpr uint32_t kCoastRange = 100;
    // Pixels per tick added each tick of thrust; with the default drag the
    // ship tops out at 1.2 x 0.95 / 0.05 = 22.8 pixels per tick.
    static constexpr float kThrust = 1.2f;
    // Turn limits per update, both beyond half a turn: the ship faces the
    // steering direction at once.
    static constexpr float kMaximumTurn = 23.561945f;
    static constexpr float kSlowZone = 0.802851f;
    static constexpr float kSlowTurn = 11.780972f;

    CShipControlAI() = default;
    // For a CPlayerShip only; passes on to the behaviours after it.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;
};
