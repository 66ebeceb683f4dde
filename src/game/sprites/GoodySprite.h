// CGoodySprite: a pickup lying on the playfield. Its kind decides what the
// ship gets for it (and what a mine's explosion sets off).
#pragma once

#include <cstdint>

#include "game/sprites/WorldSprite.h"

// The goody kinds in the order of the level files' goody factors; the mace
// (kind 11) is made by its own factory.
enum class GoodyKind : uint32_t {
    ExtraLife = 0,
    Mines,
    ElectroMines,
    CompanionDrone,
    RedLaser,
    QuadLaser,
    SpreadGun,
    BlueMissiles,
    RedMissiles,
    DrovaerMissiles,
    Shield,
    Mace,
};

class CGoodySprite : public CWorldSprite {
public:
    CGoodySprite() = default;

    uint32_t m_GoodyKind = 0;
};
