/*
 * Turns a sprite toward a wanted angle by a limited step, and reads a sprite's angle with 0 for a
 * null one.
 */
#include "foundation/math/FastMath.h"
#include "game/enemies/TargetingAI.h"
#include "game/sprites/GameSprite.h"

void TurnToward(CGameSprite* sprite, float wanted, float maximumTurn, float slowZone, float slowTurn)
{
    if (!sprite)
        return;
    const float heading = sprite->GetAngle();
    // The short way round: the difference folded into (-pi, pi].
    float difference = wanted - heading;
    // A single fold is enough while both angles lie within one turn: 6.2 wanted from 0.1 gives
    // 6.1, folded to about -0.18.
    if (difference > kPi)
        difference -= kTwoPi;
    if (difference < -kPi)
        difference += kTwoPi;
    float limit = maximumTurn;
    // A negative slowZone makes this range empty, so maximumTurn then applies throughout.
    if (-slowZone <= difference && difference <= slowZone)
        limit = slowTurn;
    const float step = difference > limit ? limit : difference < -limit ? -limit : difference;
    float turned = heading + step;
    if (turned < 0.0f)
        turned += kTwoPi;
    if (turned >= kTwoPi)
        turned -= kTwoPi;
    sprite->SetAngle(turned);
}

float GetSpriteAngle(const CGameSprite* sprite)
{
    return sprite ? sprite->GetAngle() : 0.0f;
}
