/*
 * Looks for a target, damages it at once and records the strike for drawing. Update reads the
 * distance from the target cache right after the search, then hands the hit to the game's ship or
 * enemy handler.
 */
#include "game/enemies/ZapAI.h"

#include "game/core/DrovaGame.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/ZapList.h"
#include "game/sprites/GameSprite.h"
#include "game/world/VirtualFrame.h"

CZapAI::CZapAI(uint32_t selector, float range, float damage)
    : m_Selector(selector)
    , m_Range(range)
    , m_SearchRange(RoundedRange(range))
    , m_Damage(damage)
{
}

void CZapAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    CGameSprite* target = GetTargetSprite(sprite, m_Selector, m_SearchRange);
    // The search takes the rounded range, and the exact one decides here. The negated comparison
    // also rejects a distance that is not a number.
    if (!target || !playfield || !(GetTargetCache().m_Distance < m_Range)) {
        m_bZapping = 0;
        PassOn(seconds, sprite, extra);
        return;
    }
    const CFPoint start = sprite->GetPositionValue();
    CFPoint end = target->GetPositionValue();
    playfield->WrapNear(start, end);

    // The hit is dealt with the zap's damage in place of the sprite's own.
    const float ownDamage = sprite->m_Damage;
    // The handlers are given the sprite, not an amount, so its damage is swapped for the call and
    // put back before the update is passed on.
    sprite->m_Damage = m_Damage;
    if (target == game->GetShip())
        CDrovaGame::OnShipHitByShot(target, sprite, nullptr);
    else
        CDrovaGame::DamageEnemy(target, sprite, nullptr);
    sprite->m_Damage = ownDamage;

    CZapList& zaps = GetZapList();
    if (zaps.HasRoom() && (playfield->IsPointVisible(start) || playfield->IsPointVisible(end)))
        zaps.Add(start, end, m_Color, 2);
    m_bZapping = 1;
    PassOn(seconds, sprite, extra);
}
