// CEZTSprite: an EZT crystal, the resource the ship collects. Enemies that
// gather EZT carry a crystal off; the claimed flag keeps a second one from
// taking the same crystal.
#pragma once

#include <cstdint>

#include "game/sprites/WorldSprite.h"

class CEZTSprite : public CWorldSprite {
public:
    CEZTSprite() = default;

    // Set while an enemy carries the crystal.
    uint8_t m_bClaimed = 0;
};
