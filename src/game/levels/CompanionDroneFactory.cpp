// The companion drone: a small fighter of the player's that keeps near the
// ship, goes for enemies that come close and shoots them.
#include "game/core/DrovaGame.h"
#include "game/enemies/AvoidAI.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/CircleAI.h"
#include "game/enemies/GuardAI.h"
#include "game/enemies/GunAI.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/WanderAI.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/EnemySprite.h"

namespace {

using namespace TargetSelector;

constexpr float kTurnRate = 6.0f;
constexpr float kThrust = 3.0f;

// Circle the quarry closely, chase it within range, else fly on.
void AddHunt(CGuardAI* guard, CEnemySprite* drone, uint32_t quarry, uint32_t chaseRange)
{
    auto add = [guard, drone](CSpriteAI* behaviour) {
        if (guard)
            guard->AddInnerBehaviour(behaviour);
        else
            drone->AddBehaviour(behaviour);
    };
    add(new CCircleAI(kTurnRate, 100, 60, kThrust, quarry));
    add(new CChaseAI(kTurnRate, quarry, kThrust, chaseRange));
    add(new CThrustAI(kThrust));
}

} // namespace

CEnemySprite* CDrovaGame::CreateCompanionDrone(CSequence* shot)
{
    const CSpawnAssets& assets = GetSpawnAssets();
    auto* drone = new CEnemySprite();
    drone->m_pFireAudio = assets.Get(SpawnAudio::CompanionDroneShot);
    drone->m_pHurtAudio = assets.Get(SpawnAudio::EnemyDamaged);
    drone->m_pDeathAudio = assets.Get(SpawnAudio::EnemyDestroyed);
    drone->SetSequence(assets.Get(SpawnSequence::CompanionDrone));
    drone->SetEndEffect(GetGameSequence(GameSequence::SmallFire));
    if (m_pShip)
        drone->SetPositionFrom(m_pShip->GetPositionValue());
    drone->SetDrag(0.7f);
    drone->m_Health = 110.0f;
    drone->m_Damage = 310.0f;
    // The credits run has no enemies to show off against.
    const uint32_t quarry = IsAutopilot() ? kDebris : kEnemies;
    drone->AddBehaviour(new CAvoidAI(drone, 40, kShip | kEnemies | kDebris | kFriendly | kMines));
    // While nothing intrudes on the ship, the drone keeps with the ship.
    auto* guard = new CGuardAI(350, 450, kTurnRate, kThrust, kShip, quarry);
    AddHunt(guard, drone, kShip, kWorldWidth / 2);
    drone->AddBehaviour(guard);
    auto* gun = new CGunAI(shot, 0.3926991f, 0.1963495f, quarry, 10, 0, 3, 90);
    gun->SetShot(GetGameSequence(GameSequence::SmallFire), 60, 10, 2);
    drone->AddBehaviour(gun);
    AddHunt(nullptr, drone, quarry, 500);
    GetSpriteList(SpriteListId::PlayerShots).Add(drone);
    return drone;
}
