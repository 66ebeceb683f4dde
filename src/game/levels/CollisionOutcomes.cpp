// What a hit does: the collision callbacks of the game step's passes. Each
// has the form (sprite, other, argument); the argument is unused. A
// destroyed sprite is only marked finished: its list deletes it at its next
// update, and until then it no longer collides.
#include "foundation/math/Random.h"
#include "game/audio/VoiceOverQueue.h"
#include "game/core/DrovaGame.h"
#include "game/levels/MaceSprite.h"
#include "game/sprites/GoodySprite.h"
#include "game/sprites/MaceChain.h"
#include "game/sprites/PlayerShip.h"
#include "game/sprites/WorldSprite.h"

namespace {

// Maces come from debris only from this level on, and at most one a level.
constexpr uint32_t kFirstMaceLevel = 6;
// A Harvester on Normal: the level-3 voice-over's enemy.
constexpr float kHarvesterDamage = 150.0f;
constexpr int32_t kHarvesterPoints = 30;
constexpr uint32_t kHarvesterLevel = 3;

bool IsInList(const CSpriteList& list, const CGameSprite* sprite)
{
    return list.IndexOf(sprite) >= 0;
}

// A new mace at the sprite, its chain laid out from the ball.
void LayOutMaceAt(CDrovaGame& game, CGameSprite& sprite)
{
    if (CMaceChain* chain = game.CreateMace(nullptr, &sprite)->GetChain())
        chain->LayOut();
}

// The drop of a destroyed sprite: during the credits run a kill counted and
// now and then a mace in place of the goody; from level 6 on one mace a
// level from debris; otherwise the goody of the kind rolled.
void DropWhatTheSpriteLeaves(CDrovaGame& game, CWorldSprite& sprite, uint32_t kind)
{
    const CFPoint& position = sprite.GetPositionValue();
    if (game.IsAutopilot()) {
        game.RecordCreditKill(&sprite);
        CPlayerShip* ship = game.GetPlayerShip();
        const bool maceAround = game.IsMaceOnField() || (ship && ship->GetMace());
        if (game.IsAutopilot() && GameRandom.GetInt(20) == 4 && !maceAround) {
            LayOutMaceAt(game, sprite);
            return;
        }
    }
    if (!game.WasMaceGiven() && game.GetLevelNumber() >= kFirstMaceLevel
        && IsInList(game.GetSpriteList(SpriteListId::Debris), &sprite) && GameRandom.GetInt(30) == 0) {
        LayOutMaceAt(game, sprite);
        game.SetMaceGiven(true);
        return;
    }
    if (CGoodySprite* goody = game.CreateGoody(kind))
        goody->SetPosition(position.x, position.y);
}

} // namespace

void CDrovaGame::DestroySprite(CGameSprite* sprite, CGameSprite*, void*)
{
    // A sprite goes once, whatever else touched it in the same pass.
    if (!sprite || sprite->IsFinished())
        return;
    CDrovaGame* game = GetDrovaGame();
    auto* world = dynamic_cast<CWorldSprite*>(sprite);
    if (game && world) {
        const int32_t kind = world->RollDrop();
        if (kind >= 0 && kind < CWorldSprite::kNoDrop)
            DropWhatTheSpriteLeaves(*game, *world, uint32_t(kind));
    }
    if (game && game->m_pPlayerShip)
        game->m_pPlayerShip->AddPoints(sprite->m_Points);
    if (game && world) {
        world->PlayAudio(world->m_pDeathAudio);
        game->SpawnEffectAt(world, world->GetEndEffect(), 1.0f, nullptr);
        for (int32_t i = 1; i < world->m_ExplosionCount; ++i) {
            CFPoint point = world->GetPositionValue();
            world->GetRandomOpaquePoint(point);
            game->SpawnEffect(point.x, point.y, world->GetEndEffect(), 1.0f, nullptr);
        }
    }
    sprite->Finish();
}

void CDrovaGame::DamageSprite(CGameSprite* sprite, CGameSprite* other, void* argument)
{
    if (!sprite || !other)
        return;
    sprite->m_Health -= other->m_Damage;
    // Only health above 0 survives.
    if (!(sprite->m_Health > 0.0f))
        DestroySprite(sprite, other, argument);
}

void CDrovaGame::DestroySpriteAtOnce(CGameSprite* sprite, CGameSprite* other, void* argument)
{
    DestroySprite(sprite, other, argument);
}

void CDrovaGame::DamageEnemy(CGameSprite* sprite, CGameSprite* other, void* argument)
{
    if (!sprite || !other)
        return;
    sprite->m_Health -= other->m_Damage;
    if (sprite->m_Health > 0.0f) {
        if (auto* world = dynamic_cast<CWorldSprite*>(sprite))
            world->PlayAudio(world->m_pHurtAudio);
        return;
    }
    CDrovaGame* game = GetDrovaGame();
    if (game && game->m_LevelNumber == kHarvesterLevel && !game->m_bLevel3VoiceOverPlayed
        && sprite->m_Damage == kHarvesterDamage && sprite->m_Points == kHarvesterPoints) {
        game->m_pVoiceOverQueue->Play("The Locals");
        game->m_bLevel3VoiceOverPlayed = 1;
    }
    DestroySprite(sprite, other, argument);
}

void CDrovaGame::OnShipHitByEnemy(CGameSprite* ship, CGameSprite* enemy, void*)
{
    if (auto* player = dynamic_cast<CPlayerShip*>(ship)) {
        player->Bounce(enemy);
        return;
    }
    CDrovaGame* game = GetDrovaGame();
    if (game && ship && game->m_TestHooks.m_ShipHit)
        game->m_TestHooks.m_ShipHit(ship, enemy);
}

void CDrovaGame::OnShipHitByShot(CGameSprite* ship, CGameSprite* shot, void*)
{
    if (auto* player = dynamic_cast<CPlayerShip*>(ship)) {
        player->TakeHit(shot);
        return;
    }
    CDrovaGame* game = GetDrovaGame();
    if (game && ship && game->m_TestHooks.m_ShipHit)
        game->m_TestHooks.m_ShipHit(ship, shot);
}

bool CDrovaGame::IsMaceOnField()
{
    for (CGameSprite* s = GetSpriteList(SpriteListId::Goodies).GetHead(); s; s = s->GetNextInList()) {
        const auto* goody = dynamic_cast<const CGoodySprite*>(s);
        if (goody && goody->m_GoodyKind == uint32_t(GoodyKind::Mace))
            return true;
    }
    return false;
}
