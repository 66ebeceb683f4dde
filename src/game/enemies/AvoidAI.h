// CAvoidAI: keeps a sprite from running into its own kind. When a selected
// sprite overlaps it (their sizes plus a clearance), the rest of the chain
// steers first; then the speed toward the other is cancelled, the sprite is
// pushed a pixel per tick away, and thrust toward the other is cancelled, or
// reversed when the two are deep inside each other.
#pragma once

#include <cstdint>

#include "game/enemies/TargetingAI.h"

class CAvoidAI : public CTargetingAI {
public:
    // The radius is the larger half side of the sprite's sequence bounds
    // plus clearance (pixels); the search looks 120 pixels beyond it.
    CAvoidAI(CGameSprite* sprite, float clearance, uint32_t selector);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    uint32_t GetSelector() const { return m_Selector; }
    float GetRadius() const { return m_Radius; }

private:
    uint32_t m_Selector;
    float m_Radius;
};

// The larger of half the width and half the height of the sprite's sequence
// bounds; 0 without a sequence or frames.
float GetSequenceHalfSize(const CGameSprite* sprite);
