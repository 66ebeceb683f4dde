// The enemy factory: every enemy of the game, from level start, the waves
// and the Seed Layer's offspring, is made here from the kind's row and its
// behaviour chain for the difficulty.
#include "game/core/DrovaGame.h"
#include "game/levels/EnemyBehaviours.h"
#include "game/levels/EnemyKindTable.h"
#include "game/levels/SpawnAssets.h"
#include "game/sprites/DeathWormSprite.h"
#include "game/sprites/EnemySprite.h"

CEnemySprite* CDrovaGame::CreateEnemy(uint32_t kind, bool materialise, bool place)
{
    // A pick over a row of zero weights answers the row's length: no kind.
    if (kind >= kEnemyKindCount || !HasRoomForBadGuy())
        return nullptr;
    const CEnemyKindRow& row = GetEnemyKindTable()[kind];
    const CSpawnAssets& assets = GetSpawnAssets();
    CEnemySprite* enemy = kind == EnemyType::kDeathWorm ? new CDeathWormSprite() : new CEnemySprite();
    enemy->SetSequence(assets.Get(row.m_Sequence));
    if (!row.m_FrameFollowsAngle)
        enemy->ClearFrameFollowsAngle();
    enemy->SetEndEffect(GetGameSequence(row.m_EndEffect));
    AddEnemyBehaviours(enemy, kind, m_Difficulty, assets);
    enemy->m_Health = row.m_Health;
    enemy->m_Damage = row.m_Damage;
    enemy->m_Points = row.m_Points;
    enemy->m_pFireAudio = assets.Get(row.m_FireAudio);
    enemy->m_pHurtAudio = assets.Get(row.m_HurtAudio);
    enemy->m_pDeathAudio = assets.Get(SpawnAudio::EnemyDestroyed);
    enemy->m_DropChance = row.m_DropChance;
    if (materialise)
        enemy->StartMaterialising();
    if (place)
        PlaceAtFreeSpot(enemy, false);
    // The body starts coiled on the head, wherever the head went.
    if (auto* worm = dynamic_cast<CDeathWormSprite*>(enemy))
        worm->LayOut();
    enemy->SetColor(255, 0, 0);
    enemy->m_bBadGuy = 1;
    const CDifficultyScaling scaling = GetDifficultyScaling(m_Difficulty);
    enemy->m_Health *= scaling.m_Health;
    enemy->m_Damage *= scaling.m_Damage;
    GetSpriteList(SpriteListId::Enemies).Add(enemy);
    return enemy;
}
