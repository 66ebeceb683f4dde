// CTrailAI: leaves a trail of smoke puffs behind a sprite (missiles), a
// given number a second, spread evenly along the way the sprite went. The
// puffs are still effect sprites of the trail list that play once and go.
#pragma once

#include "foundation/math/Point.h"
#include "game/enemies/TargetingAI.h"

class CSequence;

class CTrailAI : public CTargetingAI {
public:
    // puffRate in frames per second of the puff's animation.
    CTrailAI(CSequence* puffSequence, float puffsPerSecond, float puffRate);
    // The puffs due by now, then passes on. The first puff is at the sprite.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;
    // One puff at the position, in the trail list.
    void EmitPuff(const CFPoint& position);

    float GetPuffsPerSecond() const { return m_PuffsPerSecond; }

private:
    CSequence* m_pPuffSequence;
    float m_PuffRate;
    float m_PuffsPerSecond;
    // Seconds not yet worth a puff.
    float m_Carry = 0.0f;
    CFPoint m_LastPuff;
    uint8_t m_bFirst = 1;
};
