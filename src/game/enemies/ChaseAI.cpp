/*
 * Turns a sprite toward or away from a selected target and thrusts along its heading. Both updates
 * first call HasTargetWithin, which searches and then reads the distance from the shared target
 * cache. When nothing is in range they hand the update down the chain and leave the sprite alone.
 */
#include "game/enemies/ChaseAI.h"

#include "game/enemies/TargetCache.h"
#include "game/sprites/GameSprite.h"

bool HasTargetWithin(CGameSprite* sprite, uint32_t selector, uint32_t range)
{
    if (!CTargetingAI::GetTargetSprite(sprite, selector, range))
        return false;
    // Must directly follow the search, since another search would replace the cached distance.
    // With range 500, a target at 500 is out.
    return GetTargetCache().m_Distance < float(range);
}

CChaseAI::CChaseAI(float turnRate, uint32_t selector, float thrust, uint32_t range)
    : m_Range(range)
    , m_Selector(selector)
    , m_Thrust(thrust)
    , m_TurnRate(turnRate)
{
}

void CChaseAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    if (!HasTargetWithin(sprite, m_Selector, m_Range)) {
        PassOn(seconds, sprite, extra);
        return;
    }
    TurnTowardTarget(sprite, m_Selector, m_Range, m_TurnRate * seconds);
    // Thrust follows the heading, not the target's direction, so a sprite still turning flies a
    // curve.
    sprite->SetAccelerationFromAngle(sprite->GetAngle(), m_Thrust);
}

CFleeAI::CFleeAI(float turnRate, uint32_t selector, float thrust, uint32_t range)
    : m_Range(range)
    , m_Selector(selector)
    , m_Thrust(thrust)
    , m_TurnRate(turnRate)
{
}

void CFleeAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    if (!HasTargetWithin(sprite, m_Selector, m_Range)) {
        PassOn(seconds, sprite, extra);
        return;
    }
    TurnAwayFromTarget(sprite, m_Selector, m_Range, m_TurnRate * seconds);
    sprite->SetAccelerationFromAngle(sprite->GetAngle(), m_Thrust);
}
