/*
 * Builds the damaging sprite and the separate fire effect of a mine's explosion, and tells whether
 * mines may explode at all. SpawnMineExplosion does not ask MayMinesExplode itself, so its callers
 * ask first.
 */
#include "game/enemies/MineExplosion.h"

#include "game/core/DrovaGame.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/WorldSprite.h"

namespace {

constexpr float kExplosionDamage = 175.0f;

} // namespace

CWorldSprite* SpawnMineExplosion(float x, float y)
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return nullptr;
    auto* explosion = new CWorldSprite();
    explosion->SetSequence(game->GetGameSequence(GameSequence::HugeMine));
    explosion->ClearFrameFollowsAngle();
    explosion->AddBehaviour(new CPlayOnceAnimationAI(1.0f));
    explosion->SetPosition(x, y);
    explosion->m_Health = 1.0f;
    explosion->m_Damage = kExplosionDamage;
    // The list holds the sprite from here on; callers use the returned pointer but do not delete
    // it.
    game->GetSpriteList(SpriteListId::MineExplosions).Add(explosion);
    game->SpawnEffect(x, y, game->GetGameSequence(GameSequence::LargeFire), 1.0f, nullptr);
    return explosion;
}

bool MayMinesExplode()
{
    CDrovaGame* game = GetDrovaGame();
    return game && game->GetPlayfield() && game->GetLevelTime() > CDrovaGame::kMinimumStep;
}
