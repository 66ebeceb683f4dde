/*
 * Fires shots at a selected target on a partly random reload timer. Each update advances the
 * timer, and only when that allows a try does it search for a target and compare its direction
 * with the sprite's heading. Fire then builds the shot, places it ahead of the sprite and enters
 * it in one of the game's shot lists. The rest of the chain runs whether or not a shot was fired.
 */
#include "game/enemies/GunAI.h"

#include <cmath>

#include "foundation/math/FastMath.h"
#include "foundation/math/Point.h"
#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/TargetSelector.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/EnemySprite.h"

namespace {

CSequence* DefaultImpactEffect()
{
    CDrovaGame* game = GetDrovaGame();
    return game ? game->GetGameSequence(GameSequence::SmallFire) : nullptr;
}

} // namespace

// Expects angles less than a full turn apart. For 0.1 and 6.2 the plain difference is 6.1, which
// folds to 0.18.
float AngleBetween(float a, float b)
{
    const float difference = std::fabs(a - b);
    return difference > kPi ? kTwoPi - difference : difference;
}

// Reload limits come in ticks and are kept in seconds at 30 ticks each: 45 ticks become 1.5.
CGunAI::CGunAI(CSequence* shotSequence, float fireCone, float snapCone, uint32_t selector, float muzzleDistance,
    int32_t, uint32_t minimumTicks, uint32_t maximumTicks)
    : m_pImpactEffect(DefaultImpactEffect())
    , m_pShotSequence(shotSequence)
    , m_FireCone(fireCone)
    , m_SnapCone(snapCone)
    , m_MuzzleDistance(muzzleDistance)
    , m_Selector(selector)
    , m_LongestReload(float(maximumTicks) / 30.0f)
    , m_ShortestReload(float(minimumTicks) / 30.0f)
{
}

void CGunAI::SetShot(CSequence* impactEffect, float damage, float speed, float lifetime)
{
    m_pImpactEffect = impactEffect;
    m_ShotDamage = damage;
    m_ShotSpeed = speed;
    m_ShotLifetime = lifetime;
}

bool CGunAI::WantsToTry(float seconds)
{
    // Keeps growing while there is nothing to shoot at, so a gun that has waited past its longest
    // reload tries on every update.
    m_ReloadTimer += seconds;
    if (m_ReloadTimer > m_LongestReload)
        return true;
    // Spreads the chance evenly over the window: with limits of 1 and 3 seconds, a 0.1 s step
    // passes 0.05. Equal limits never reach the division, as the test above has already answered.
    if (m_ReloadTimer > m_ShortestReload)
        return GameRandom.RollChanceOverSteps(1.0f / (m_LongestReload - m_ShortestReload) * seconds, 1.0f);
    return false;
}

void CGunAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    if (WantsToTry(seconds) && GetTargetSprite(sprite, m_Selector, kRange)
        && GetTargetCache().m_Distance < float(kRange)) {
        const float toward = GetTargetCache().m_Angle;
        // Folded: a target just across the 0-radian line is just off the
        // heading, not nearly a full turn away.
        const float off = AngleBetween(sprite->GetAngle(), toward);
        if (off < m_FireCone) {
            // Inside the snap cone the shot goes straight at the target, otherwise along the
            // heading. With cones of 0.5 and 0.2, a target 0.3 off is fired at but not aimed at.
            Fire(sprite, off < m_SnapCone ? toward : sprite->GetAngle());
            // Only enemy sprites have a fire sound; another kind of sprite fires without one.
            if (auto* enemy = dynamic_cast<CEnemySprite*>(sprite))
                enemy->PlayAudio(enemy->m_pFireAudio);
            // Restarted only here, so a target outside the cone costs no reload and the gun can
            // try again next update.
            m_ReloadTimer = 0.0f;
        }
    }
    PassOn(seconds, sprite, extra);
}

void CGunAI::Fire(CGameSprite* sprite, float direction)
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return;
    const float c = FastCos(direction);
    const float s = FastSin(direction);
    auto* shot = new CWorldSprite();
    const CFPoint& from = sprite->GetPositionValue();
    // Offset along the firing direction rather than the heading, so a snapped shot starts on the
    // target's side.
    shot->SetPosition(from.x + m_MuzzleDistance * c, from.y + m_MuzzleDistance * s);
    shot->SetDrag(1.0f);
    shot->SetSequence(m_pShotSequence);
    shot->m_Damage = m_ShotDamage;
    shot->SetEndEffect(m_pImpactEffect);
    // The selector also decides the shot's side: one that includes the ship makes an enemy shot,
    // any other a player shot.
    const SpriteListId list
        = (m_Selector & TargetSelector::kShip) ? SpriteListId::EnemyShots : SpriteListId::PlayerShots;
    shot->SetLifetime(m_ShotLifetime, &game->GetSpriteList(list));
    shot->AddBehaviour(new CLoopAnimationAI(1.0f));
    shot->m_Health = 1.0f;
    shot->m_Points = 10;
    // The sprite's own motion, turned by the firing direction with its
    // second component dropped and turned back, carries over; then the
    // shot's speed along the firing direction.
    CFPoint carried = sprite->m_Velocity;
    RotateVector(carried, direction);
    carried.y = 0.0f;
    RotateVector(carried, -direction);
    // Firing along angle 0 from a sprite moving at (2, 5) with shot speed 10 gives (12, 0): the
    // sideways 5 is dropped, so the shot keeps to its line.
    shot->m_Velocity.x = carried.x + m_ShotSpeed * c;
    shot->m_Velocity.y = carried.y + m_ShotSpeed * s;
}
