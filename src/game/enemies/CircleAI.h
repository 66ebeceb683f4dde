// CCircleAI: slides sideways around a target in range while facing it,
// changing direction now and then. CWeaveAI: wobbles the sprite from side to
// side as it goes.
#pragma once

#include <cstdint>

#include "game/enemies/TargetingAI.h"

class CCircleAI : public CTargetingAI {
public:
    // turnRate in radians per second, range in pixels; the direction flips
    // with a chance of 1 in flipDivisor each update.
    CCircleAI(float turnRate, float range, uint32_t flipDivisor, float thrust, uint32_t selector);
    // With a target nearer than the range: a tenth of the speed toward it is
    // taken off, thrust at right angles to it, a turn to face it, and the
    // chain stops. Otherwise passes on.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    uint32_t GetFlipDivisor() const { return m_FlipDivisor; }
    // 0 thrusts a quarter turn below the target's direction, 1 above.
    uint8_t GetDirection() const { return m_Direction; }
    float GetTurnRate() const { return m_TurnRate; }
    float GetRange() const { return m_Range; }
    float GetThrust() const { return m_Thrust; }
    uint32_t GetSelector() const { return m_Selector; }

private:
    uint32_t m_FlipDivisor;
    uint8_t m_Direction = 0;
    float m_TurnRate;
    float m_Range;
    float m_Thrust;
    uint32_t m_Selector;
};

class CWeaveAI : public CTargetingAI {
public:
    // frequency in cycles per second. The amplitude is kept and not applied:
    // each update adds the unscaled sideways push.
    CWeaveAI(float amplitude, float frequency);
    // Passes on, then adds cos(phase) times the unit vector a quarter turn
    // past the heading to the velocity.
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    float GetAmplitude() const { return m_Amplitude; }
    float GetPhase() const { return m_Phase; }
    float GetFrequency() const { return m_Frequency; }

private:
    float m_Amplitude;
    float m_Phase = 0.0f;
    float m_Frequency;
};
