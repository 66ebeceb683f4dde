// CGuardAI: keeps an enemy with what it guards (EZT) and sends it after
// intruders. Beyond its leash it heads back to the guarded sprite and
// forgets any fight; near the guarded sprite it engages when an intruder
// comes within the guard radius, and from then on lets the rest of its
// chain (firing, circling) deal with the intruder. Otherwise it hovers: its
// own inner chain runs, or it closes in on the guarded sprite.
#pragma once

#include <cstdint>

#include "game/enemies/ChaseAI.h"

class CGuardAI : public CChaseAI {
public:
    // Radii in pixels, turnRate in radians per second; the chase toward the
    // guarded sprite has a range of 500.
    CGuardAI(float guardRadius, float leashRange, float turnRate, float thrust, uint32_t guardedSelector,
        uint32_t intruderSelector);
    // Deletes the inner chain.
    ~CGuardAI() override;

    // Appends at the end of the inner chain, which owns it.
    void AddInnerBehaviour(CSpriteAI* behaviour);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    CSpriteAI* GetInnerChain() const { return m_pInner; }
    bool IsEngaged() const { return m_bEngaged != 0; }
    uint32_t GetGuardedSelector() const { return m_GuardedSelector; }
    uint32_t GetIntruderSelector() const { return m_IntruderSelector; }
    float GetGuardRadius() const { return m_GuardRadius; }
    float GetLeashRange() const { return m_LeashRange; }

private:
    static constexpr uint32_t kChaseRange = 500;

    CSpriteAI* m_pInner = nullptr;
    uint8_t m_bEngaged = 0;
    uint32_t m_GuardedSelector;
    uint32_t m_IntruderSelector;
    float m_GuardRadius;
    float m_LeashRange;
    uint32_t m_GuardSearchRange;
    uint32_t m_LeashSearchRange;
};
