// The ship's weapons as tables: per gun its rack, how often the fire control
// fires it, the sound of a trigger, and what one trigger sends out, either
// shots or homing missiles. Guns are numbered 0 (the default gun, which needs
// no ammunition) to 6 in rising strength; 7 stands for the mace held.
#pragma once

#include <cstdint>

#include "game/sprites/ShipSequences.h"

constexpr int32_t kGunCount = 7;
// The gun number while the ship holds the mace.
constexpr int32_t kMaceGun = 7;
constexpr int32_t kNoRack = -1;

struct ShipGun {
    // ShipSequence of the rack drawn over the ship; kNoRack for none.
    int32_t m_Rack;
    // Fire-control repeat timing in milliseconds: held, and between pushes.
    uint32_t m_HoldMs;
    uint32_t m_TapMs;
    // The audio event of a trigger; null plays the ship's own fire sound.
    const char* m_FireAudio;
};

// How the shots of a trigger are laid out around the barrels.
enum class ShotPattern : uint32_t {
    // One shot at each barrel.
    Pair = 0,
    // A pair in each of three directions a little apart.
    Spread,
    // A pair at the barrels and a pair at 0.7 of their spacing.
    Quad,
};

struct ShipShot {
    ShipSequence m_Flash;
    ShipSequence m_Shot;
    ShipSequence m_Explode;
    float m_Damage;
    // Pixels per tick added to the ship's velocity along the shot's heading.
    float m_Speed;
    // The shot's frames are headings (else an animation looped at 1 frame
    // per tick).
    bool m_bHeadingFrames;
    ShotPattern m_Pattern;
};

struct ShipMissile {
    ShipSequence m_Missile;
    ShipSequence m_Flame;
    // True: the game's "Large Fire", else its "SmallFire".
    bool m_bLargeFire;
    const char* m_DeathAudio;
    float m_Damage;
    float m_Drag;
    // Radians per second while homing.
    float m_TurnRate;
    // Pixels per tick per tick.
    float m_Thrust;
    uint32_t m_Count;
};

// Radians between the directions of a spread; between the missiles of a
// salvo, and the first one's offset from the heading.
constexpr float kSpreadStep = 0.30543262f;
constexpr float kSalvoStep = 0.23998277f;
constexpr float kSalvoStart = -0.47996554f;

// Gun 0 .. 6; null past them.
const ShipGun* GetShipGun(int32_t gun);
// The shot of guns 0 .. 3; null for the others.
const ShipShot* GetShipShot(int32_t gun);
// The missile of guns 4 .. 6; null for the others.
const ShipMissile* GetShipMissile(int32_t gun);
