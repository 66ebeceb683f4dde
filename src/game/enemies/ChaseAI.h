// CChaseAI and CFleeAI: while a selected target is nearer than the range,
// turn toward it (or away from it) and thrust; the chain stops there, so the
// behaviours after them act only when nothing is in range.
#pragma once

#include <cstdint>

#include "game/enemies/TargetingAI.h"

class CChaseAI : public CTargetingAI {
public:
    // turnRate in radians per second, range in pixels.
    CChaseAI(float turnRate, uint32_t selector, float thrust, uint32_t range);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    uint32_t GetRange() const { return m_Range; }
    uint32_t GetSelector() const { return m_Selector; }
    float GetThrust() const { return m_Thrust; }
    float GetTurnRate() const { return m_TurnRate; }

protected:
    uint32_t m_Range;
    uint32_t m_Selector;
    float m_Thrust;
    float m_TurnRate;
};

class CFleeAI : public CTargetingAI {
public:
    CFleeAI(float turnRate, uint32_t selector, float thrust, uint32_t range);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    uint32_t GetRange() const { return m_Range; }
    uint32_t GetSelector() const { return m_Selector; }
    float GetThrust() const { return m_Thrust; }
    float GetTurnRate() const { return m_TurnRate; }

private:
    uint32_t m_Range;
    uint32_t m_Selector;
    float m_Thrust;
    float m_TurnRate;
};

// Whether the search (selector, range) has a target strictly nearer than
// the range.
bool HasTargetWithin(CGameSprite* sprite, uint32_t selector, uint32_t range);
