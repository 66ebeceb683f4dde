// What a hit does to a sprite, the census of bad guys, and the operations
// the game answers through its stand-ins until the parts that own them
// arrive. Destroying a sprite finishes it; the drops, points, sounds and
// effects of a destruction are the game's collision rules, still to come.
#include "game/core/DrovaGame.h"

#include "game/sprites/EnemySprite.h"
#include "game/sprites/WorldSprite.h"

void CDrovaGame::PlaceAtFreeSpot(CGameSprite* sprite, bool backdrop)
{
    if (sprite && m_StandIns.m_PlaceAtFreeSpot)
        m_StandIns.m_PlaceAtFreeSpot(sprite, backdrop);
}

bool CDrovaGame::HasRoomForBadGuy()
{
    return m_StandIns.m_HasRoomForBadGuy && m_StandIns.m_HasRoomForBadGuy();
}

void CDrovaGame::CreditsAutopilot(float seconds, CFPoint& thrust, float& heading)
{
    if (m_StandIns.m_CreditsAutopilot)
        m_StandIns.m_CreditsAutopilot(seconds, thrust, heading);
}

uint32_t CDrovaGame::CountBadGuys()
{
    uint32_t count = 0;
    for (CGameSprite* s = GetSpriteList(SpriteListId::Enemies).GetHead(); s; s = s->GetNextInList()) {
        const auto* world = dynamic_cast<const CWorldSprite*>(s);
        count += world && world->m_bBadGuy ? 1 : 0;
    }
    return count;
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
    DestroySprite(sprite, other, argument);
}

void CDrovaGame::DestroySprite(CGameSprite* sprite, CGameSprite*, void*)
{
    if (sprite)
        sprite->Finish();
}

void CDrovaGame::OnShipHitByShot(CGameSprite* ship, CGameSprite* shot, void*)
{
    CDrovaGame* game = GetDrovaGame();
    if (game && ship && game->m_StandIns.m_ShipHit)
        game->m_StandIns.m_ShipHit(ship, shot);
}
