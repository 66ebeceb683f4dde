// The debris factory: rocks and space junk that sit still and spin, take a
// lot of shooting, and burst into several fires and, mostly, a goody.
#include "game/core/DrovaGame.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/EnemySprite.h"

namespace {

struct CDebrisRow {
    SpawnSequence m_Sequence;
    SpawnAudio m_HurtAudio;
    SpawnAudio m_DeathAudio;
    // Fires spawned when it is destroyed.
    int32_t m_ExplosionCount;
    // Not scaled by the difficulty.
    float m_Health;
};

using S = SpawnSequence;
using A = SpawnAudio;

// One row per debris kind.
constexpr CDebrisRow kDebris[kDebrisKindCount] = {
    { S::Rock1, A::AsteroidHit, A::AsteroidExplosion, 3, 1500 },
    { S::Rock2, A::AsteroidHit, A::AsteroidExplosion, 3, 2000 },
    { S::Rock3, A::AsteroidHit, A::AsteroidExplosion, 3, 2000 },
    { S::Rock4, A::AsteroidHit, A::AsteroidExplosion, 4, 2000 },
    { S::Rock5, A::AsteroidHit, A::AsteroidExplosion, 2, 2000 },
    { S::RockJunk1, A::AsteroidHitBig, A::AsteroidExplodeBig, 8, 1000 },
    { S::RockJunk2, A::AsteroidHitBig, A::AsteroidExplodeBig, 9, 1300 },
    { S::RockJunk3, A::AsteroidHitBig, A::AsteroidExplodeBig, 8, 1300 },
};

constexpr float kDropChance = 0.9f;
// The credits run's ship shoots debris for the show: every piece drops.
constexpr float kAutopilotDropChance = 1.0f;

} // namespace

CEnemySprite* CDrovaGame::CreateDebris(uint32_t kind)
{
    if (kind >= kDebrisKindCount)
        return nullptr;
    const CDebrisRow& row = kDebris[kind];
    const CSpawnAssets& assets = GetSpawnAssets();
    auto* debris = new CEnemySprite();
    debris->AddFlags(CGameSprite::kFrozen);
    debris->AddBehaviour(new CLoopAnimationAI(1.0f));
    debris->SetColor(164, 0, 0);
    debris->m_Points = 10;
    debris->m_Damage = 50.0f;
    debris->m_pFireAudio = assets.Get(SpawnAudio::EnemyFire);
    debris->SetSequence(assets.Get(row.m_Sequence));
    debris->m_pHurtAudio = assets.Get(row.m_HurtAudio);
    debris->m_pDeathAudio = assets.Get(row.m_DeathAudio);
    debris->m_ExplosionCount = row.m_ExplosionCount;
    debris->m_Health = row.m_Health;
    PlaceAtFreeSpot(debris, false);
    debris->m_DropChance = IsAutopilot() ? kAutopilotDropChance : kDropChance;
    debris->SetEndEffect(GetGameSequence(GameSequence::LargeFire));
    GetSpriteList(SpriteListId::Debris).Add(debris);
    return debris;
}
