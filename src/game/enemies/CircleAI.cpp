/*
 * Holds two sideways movements that treat the chain differently. Circling takes over while a
 * target is in range and does not pass on; weaving lets the chain run and adds its push on top.
 * Each keeps state between updates: the circling side in m_Direction, the point in the swing in
 * m_Phase.
 */
#include "game/enemies/CircleAI.h"

#include <cmath>

#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/enemies/TargetCache.h"
#include "game/sprites/GameSprite.h"

CCircleAI::CCircleAI(float turnRate, float range, uint32_t flipDivisor, float thrust, uint32_t selector)
    : m_FlipDivisor(flipDivisor)
    , m_TurnRate(turnRate)
    , m_Range(range)
    , m_Thrust(thrust)
    , m_Selector(selector)
{
}

void CCircleAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    const uint32_t range = RoundedRange(m_Range);
    // The search takes a whole-number range, so the cached distance is checked again against the
    // exact one.
    if (!GetTargetSprite(sprite, m_Selector, range) || !(GetTargetCache().m_Distance < m_Range)) {
        PassOn(seconds, sprite, extra);
        return;
    }
    const float toward = GetTargetCache().m_Angle;
    const float ux = FastCos(toward);
    const float uy = FastSin(toward);
    const float approach = sprite->m_Velocity.x * ux + sprite->m_Velocity.y * uy;
    if (approach > 0.0f) {
        // Taken off per update, not per second: a closing speed of 10 becomes 9, then 8.1.
        sprite->m_Velocity.x -= 0.1f * approach * ux;
        sprite->m_Velocity.y -= 0.1f * approach * uy;
    }
    if (GameRandom.GetInt(m_FlipDivisor) == 0)
        m_Direction ^= 1;
    float heading;
    if (m_Direction == 0) {
        // Wrapped to stay within one turn: a target at 1.0 gives -0.57, which becomes 5.71.
        heading = toward - kHalfPi;
        if (heading < 0.0f)
            heading += kTwoPi;
    } else {
        heading = toward + kHalfPi;
        if (heading > kTwoPi)
            heading -= kTwoPi;
    }
    sprite->SetAccelerationFromAngle(heading, m_Thrust);
    TurnTowardTarget(sprite, m_Selector, range, m_TurnRate * seconds);
}

CWeaveAI::CWeaveAI(float amplitude, float frequency)
    : m_Amplitude(amplitude)
    , m_Frequency(frequency)
{
}

void CWeaveAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    // At 2 cycles per second, a step of 0.05 s advances the phase by 0.63. One subtraction is
    // enough to wrap it as long as a step covers no more than a full cycle.
    m_Phase += m_Frequency * kTwoPi * seconds;
    if (m_Phase >= kTwoPi)
        m_Phase -= kTwoPi;
    const float push = std::cos(m_Phase);
    // Taken from the heading before the chain runs, while the push is added afterwards, so a
    // behaviour that rewrites the velocity does not wipe it out.
    float side = sprite->GetAngle() + kHalfPi;
    if (side > kTwoPi)
        side -= kTwoPi;
    PassOn(seconds, sprite, extra);
    sprite->m_Velocity.x += push * std::cos(side);
    sprite->m_Velocity.y += push * std::sin(side);
}
