/*
 * Both movers set the acceleration from the sprite's angle on each update, one before and the
 * other after the call is passed on.
 */
#include "game/enemies/WanderAI.h"

#include "foundation/math/FastMath.h"
#include "foundation/math/Random.h"
#include "game/sprites/GameSprite.h"

float RandomWholeDegree()
{
    return float(GameRandom.GetInt(360)) * kTwoPi / 360.0f;
}

CThrustAI::CThrustAI(float thrust)
    : m_Thrust(thrust)
{
}

void CThrustAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    sprite->SetAccelerationFromAngle(sprite->GetAngle(), m_Thrust);
    PassOn(seconds, sprite, extra);
}

CWanderAI::CWanderAI(float turnRate, float thrust)
    : m_TurnRate(turnRate)
    , m_WantedHeading(RandomWholeDegree())
    , m_Thrust(thrust)
{
}

void CWanderAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    PassOn(seconds, sprite, extra);
    // The chance is per update, not per second, so more frequent updates change the heading more
    // often.
    if (GameRandom.GetInt(60) == 0)
        m_WantedHeading = RandomWholeDegree();
    // The slow zone of -1 matches no difference, which leaves only the turn rate as the limit.
    TurnToward(sprite, m_WantedHeading, m_TurnRate * seconds, -1.0f, 0.0f);
    sprite->SetAccelerationFromAngle(sprite->GetAngle(), m_Thrust);
}
