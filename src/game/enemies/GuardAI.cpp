/*
 * Decides each update between returning to the guarded sprite, hovering, and leaving the sprite to
 * the rest of the chain. The leash test comes first and is the one place that clears m_bEngaged,
 * so it breaks off a fight. Once the flag is set, later updates skip the intruder test and go
 * straight down the chain, even if the intruder has gone.
 */
#include "game/enemies/GuardAI.h"

#include "game/enemies/TargetCache.h"
#include "game/sprites/GameSprite.h"

CGuardAI::CGuardAI(float guardRadius, float leashRange, float turnRate, float thrust, uint32_t guardedSelector,
    uint32_t intruderSelector)
    : CChaseAI(turnRate, guardedSelector, thrust, kChaseRange)
    , m_GuardedSelector(guardedSelector)
    , m_IntruderSelector(intruderSelector)
    , m_GuardRadius(guardRadius)
    , m_LeashRange(leashRange)
    , m_GuardSearchRange(RoundedRange(guardRadius))
    , m_LeashSearchRange(RoundedRange(leashRange))
{
}

CGuardAI::~CGuardAI()
{
    delete m_pInner;
}

void CGuardAI::AddInnerBehaviour(CSpriteAI* behaviour)
{
    if (!behaviour)
        return;
    if (m_pInner)
        m_pInner->AppendToChain(behaviour);
    else
        m_pInner = behaviour;
}

void CGuardAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    const bool guarded = GetTargetSprite(sprite, m_GuardedSelector, m_LeashSearchRange) != nullptr;
    // Copied at once, because the intruder search below overwrites the shared cache. It is used
    // only when guarded is true.
    const float guardedDistance = GetTargetCache().m_Distance;
    if (guarded && guardedDistance > m_LeashRange) {
        // Back to the guarded sprite, however far: the chase alone would
        // give up beyond its own range, and a leash as long as that range
        // would never pull.
        m_bEngaged = 0;
        TurnTowardTarget(sprite, m_GuardedSelector, m_LeashSearchRange, m_TurnRate * seconds);
        sprite->SetAccelerationFromAngle(sprite->GetAngle(), m_Thrust);
        return;
    }
    if (!m_bEngaged) {
        // The order matters: HasTargetWithin refreshes the cache, so the last comparison reads the
        // intruder's distance, this time against the unrounded radius.
        const bool intruder = guarded && guardedDistance < m_GuardRadius
            && HasTargetWithin(sprite, m_IntruderSelector, m_GuardSearchRange)
            && GetTargetCache().m_Distance < m_GuardRadius;
        if (!intruder) {
            // The base chase was built with the guarded selector, so it closes in on the guarded
            // sprite, and passes on when none is within 500 pixels.
            if (m_pInner)
                m_pInner->Update(seconds, sprite, extra);
            else
                CChaseAI::Update(seconds, sprite, extra);
            return;
        }
        m_bEngaged = 1;
    }
    // Also reached in the update that engages, so the fight starts without a tick's delay.
    PassOn(seconds, sprite, extra);
}
