#include "game/levels/EnemyBehaviours.h"

#include "game/core/DrovaGame.h"
#include "game/enemies/AvoidAI.h"
#include "game/enemies/CarryEZTAI.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/CircleAI.h"
#include "game/enemies/GuardAI.h"
#include "game/enemies/GunAI.h"
#include "game/enemies/LaySeedAI.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/WanderAI.h"
#include "game/enemies/ZapAI.h"
#include "game/levels/EnemyKindTable.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/GameSprite.h"

namespace {

using namespace TargetSelector;

// A turn rate that turns at once (60 pi radians a second).
constexpr float kInstantTurn = 188.4956f;

// The tables below have a row per kind, in the order of the kinds, and in
// each row a column per difficulty: Kids Mode, Normal, Hard, Insane. Each
// kind has only the rows its chain uses; the others are empty.
constexpr uint32_t kColumns = 4;

// A gun: fire and snap cones (radians), shortest and longest reload (ticks
// of 1/30 s), and its shot's damage, speed (pixels a tick) and lifetime
// (seconds).
struct CGunTuning {
    float m_FireCone;
    float m_SnapCone;
    uint32_t m_ShortestReload;
    uint32_t m_LongestReload;
    float m_ShotDamage;
    float m_ShotSpeed;
    float m_ShotLifetime;
};

constexpr CGunTuning kGuns[kEnemyKindCount][kColumns] = {
    // Electro Drone
    {},
    // Harvester
    {
        { 0.1963495f, 0.09817477f, 30, 90, 30, 10, 2 },
        { 0.3926991f, 0.1963495f, 15, 90, 30, 10, 2 },
        { 0.3926991f, 0.3926991f, 15, 90, 30, 10, 2 },
        { 0.3926991f, 0.3926991f, 10, 90, 30, 10, 2 },
    },
    // Death Worm
    {
        { 0.3926991f, 0.1963495f, 20, 60, 25, 10, 1.666667f },
        { 0.3926991f, 0.3926991f, 15, 45, 30, 10, 1.666667f },
        { 0.7853982f, 0.3926991f, 10, 30, 40, 12, 1.666667f },
        { 0.7853982f, 0.7853982f, 7, 20, 50, 14, 1.666667f },
    },
    // Scout
    {
        { 0.1963495f, 0.09817477f, 25, 90, 15, 8, 1.666667f },
        { 0.7853982f, 0.09817477f, 15, 90, 20, 8, 1.666667f },
        { 0.3926991f, 0.1963495f, 15, 90, 30, 8, 1.666667f },
        { 0.3926991f, 0.3926991f, 10, 90, 30, 8, 1.666667f },
    },
    // EZT Guard
    {
        { 0.3926991f, 0.09817477f, 4, 90, 20, 10, 1.666667f },
        { 0.3926991f, 0.1963495f, 3, 90, 30, 10, 2 },
        { 0.3926991f, 0.3926991f, 3, 90, 35, 13, 2 },
        { 0.7853982f, 0.3926991f, 2, 90, 40, 17, 2 },
    },
    // Clag Bot
    {},
    // Seed Layer
    {},
    // Defense Drone
    {
        { 0.1963495f, 0.09817477f, 5, 90, 20, 10, 2 },
        { 0.3926991f, 0.1963495f, 3, 90, 30, 10, 2 },
        { 0.3926991f, 0.3926991f, 2, 90, 40, 10, 2 },
        { 0.7853982f, 0.3926991f, 2, 90, 50, 10, 2 },
    },
};

// Steering: turn rate (radians a second), thrust (pixels a tick per tick)
// and, where the chain's chase takes it from here, the chase's range
// (pixels).
struct CSteeringTuning {
    float m_TurnRate;
    float m_Thrust;
    uint32_t m_ChaseRange;
};

constexpr CSteeringTuning kSteering[kEnemyKindCount][kColumns] = {
    // Electro Drone
    {
        { kInstantTurn, 0.17f, 180 },
        { kInstantTurn, 0.2f, 220 },
        { kInstantTurn, 0.24f, 240 },
        { kInstantTurn, 0.27f, 280 },
    },
    // Harvester
    { { 1.2f, 0.15f, 0 }, { 1.5f, 0.2f, 0 }, { 1.5f, 0.22f, 0 }, { 2.1f, 0.3f, 0 } },
    // Death Worm
    { { 4.2f, 0.55f, 0 }, { 5.25f, 0.75f, 0 }, { 5.4f, 0.8f, 0 }, { 5.7f, 0.84f, 0 } },
    // Scout
    { { 4.5f, 0.4f, 0 }, { 4.5f, 0.4f, 0 }, { 4.5f, 0.4f, 0 }, { 4.5f, 0.4f, 0 } },
    // EZT Guard
    { { 2.1f, 0.5f, 0 }, { 3, 0.6f, 0 }, { 3.6f, 0.6f, 0 }, { 4.5f, 0.7f, 0 } },
    // Clag Bot
    { { 2.1f, 0.3f, 0 }, { 3, 0.4f, 0 }, { 3.6f, 0.45f, 0 }, { 4.5f, 0.47f, 0 } },
    // Seed Layer
    {},
    // Defense Drone
    {},
};

// The Electro Drone's zap: what it strikes, how far (pixels) and the damage
// per update. On Insane it strikes the ship's mines too.
struct CZapTuning {
    uint32_t m_Selector;
    float m_Range;
    float m_Damage;
};

constexpr CZapTuning kZaps[kColumns] = {
    { kShip, 130, 1 },
    { kShip, 135, 2 },
    { kShip, 135, 3 },
    { kShip | kMines, 155, 3 },
};

// The Seed Layer: a seed is laid with a chance of 1 in the divisor, and
// flies with the thrust.
struct CSeedTuning {
    uint32_t m_LayChanceDivisor;
    float m_SeedThrust;
};

constexpr CSeedTuning kSeeds[kColumns] = { { 7, 0.17f }, { 5, 0.2f }, { 4, 0.25f }, { 2, 0.37f } };

uint32_t TuningColumn(uint32_t difficulty)
{
    switch (difficulty) {
    case 0:
        return 0;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 1;
    }
}

// A gun at the ship, muzzle pixels ahead of the enemy.
void AddGun(CGameSprite* enemy, CSequence* shot, CSequence* impact, const CGunTuning& tuning, float muzzle)
{
    auto* gun = new CGunAI(shot, tuning.m_FireCone, tuning.m_SnapCone, kShip, muzzle, 0,
        tuning.m_ShortestReload, tuning.m_LongestReload);
    gun->SetShot(impact, tuning.m_ShotDamage, tuning.m_ShotSpeed, tuning.m_ShotLifetime);
    enemy->AddBehaviour(gun);
}

CSequence* GameEffect(GameSequence id)
{
    CDrovaGame* game = GetDrovaGame();
    return game ? game->GetGameSequence(id) : nullptr;
}

} // namespace

void AddEnemyBehaviours(CGameSprite* enemy, uint32_t kind, uint32_t difficulty, const CSpawnAssets& assets)
{
    if (!enemy || kind >= kEnemyKindCount)
        return;
    const uint32_t column = TuningColumn(difficulty);
    const CGunTuning& gun = kGuns[kind][column];
    const CSteeringTuning& steering = kSteering[kind][column];
    const bool insane = difficulty == 4;
    const float t = steering.m_TurnRate;
    const float s = steering.m_Thrust;
    switch (kind) {
    case EnemyType::kElectroDrone:
        enemy->AddBehaviour(new CLoopAnimationAI(1.0f));
        enemy->AddBehaviour(new CAvoidAI(enemy, 10, kEnemies | kDebris));
        enemy->AddBehaviour(
            new CZapAI(kZaps[column].m_Selector, kZaps[column].m_Range, kZaps[column].m_Damage));
        enemy->AddBehaviour(new CCarryEZTAI(t, s));
        enemy->AddBehaviour(new CCircleAI(t, 80, 60, s, kShip));
        enemy->AddBehaviour(new CChaseAI(t, kShip, s, steering.m_ChaseRange));
        enemy->AddBehaviour(new CWanderAI(t, s));
        break;
    case EnemyType::kHarvester:
        enemy->AddBehaviour(new CAvoidAI(enemy, 20, kEnemies | kDebris));
        AddGun(enemy, assets.Get(SpawnSequence::ScoutShot), assets.Get(SpawnSequence::QuadLaserExplode), gun,
            25);
        enemy->AddBehaviour(new CCarryEZTAI(t, s));
        if (insane) {
            enemy->AddBehaviour(new CCircleAI(t, 100, 60, s, kShip));
            enemy->AddBehaviour(new CChaseAI(t, kShip, s, 500));
        }
        enemy->AddBehaviour(new CWanderAI(t, s));
        break;
    case EnemyType::kDeathWorm:
        enemy->AddBehaviour(new CAvoidAI(enemy, 10, kEnemies | kDebris));
        AddGun(enemy, assets.Get(SpawnSequence::DeathWormShot), GameEffect(GameSequence::WormShot), gun, 25);
        enemy->AddBehaviour(new CFleeAI(t, kShip, s, 175));
        enemy->AddBehaviour(new CWeaveAI(40, 2));
        enemy->AddBehaviour(new CFleeAI(t, kMines, s, 500));
        enemy->AddBehaviour(new CChaseAI(t, kShip, s, 700));
        enemy->AddBehaviour(new CWanderAI(t, s));
        break;
    case EnemyType::kScout:
        enemy->AddBehaviour(new CAvoidAI(enemy, 20, kShip | kEnemies | kDebris));
        AddGun(enemy, assets.Get(SpawnSequence::ScoutShot), assets.Get(SpawnSequence::QuadLaserExplode), gun,
            25);
        enemy->AddBehaviour(new CFleeAI(t, kShip, s, 150));
        enemy->AddBehaviour(new CChaseAI(t, kShip, s, 500));
        enemy->AddBehaviour(new CWanderAI(t, s));
        break;
    case EnemyType::kEztGuard:
        enemy->AddBehaviour(new CAvoidAI(enemy, 40, kShip | kEnemies | kDebris));
        enemy->AddBehaviour(new CGuardAI(300, 500, 3, 0.6f, kEzt, kShip));
        AddGun(enemy, assets.Get(SpawnSequence::DroneShot), GameEffect(GameSequence::SmallFire), gun, 40);
        enemy->AddBehaviour(new CCircleAI(t, 150, 60, s, kShip));
        enemy->AddBehaviour(new CChaseAI(t, kShip, s, 500));
        enemy->AddBehaviour(new CWanderAI(t, s));
        break;
    case EnemyType::kClagBot:
        enemy->AddBehaviour(new CAvoidAI(enemy, 20, kEnemies | kDebris));
        enemy->AddBehaviour(new CChaseAI(t, kShip, s, 500));
        enemy->AddBehaviour(new CWanderAI(t, s));
        break;
    case EnemyType::kSeedLayer:
        enemy->AddBehaviour(
            new CLaySeedAI(31, 3, 15, kSeeds[column].m_LayChanceDivisor, kSeeds[column].m_SeedThrust));
        enemy->AddBehaviour(new CAvoidAI(enemy, 60, kShip | kEnemies | kDebris));
        enemy->AddBehaviour(new CWanderAI(6.283185f, 0.2f));
        break;
    case EnemyType::kDefenseDrone:
        enemy->AddBehaviour(new CAvoidAI(enemy, 40, kShip | kEnemies | kDebris));
        AddGun(enemy, assets.Get(SpawnSequence::DroneShot), GameEffect(GameSequence::SmallFire), gun, 45);
        enemy->AddBehaviour(new CCircleAI(3, 150, 60, 0.6f, kShip));
        enemy->AddBehaviour(new CChaseAI(3, kShip, 0.7f, 500));
        enemy->AddBehaviour(new CWanderAI(3, 0.7f));
        break;
    default:
        break;
    }
}
