/*
 * Turns elapsed time into a whole number of puffs and lays them along the straight line from the
 * last puff point to the sprite's present position. Update keeps the unused time for its next
 * call, and EmitPuff builds each puff and adds it to the game's trail list. The call is passed on
 * whether or not a puff was due.
 */
#include "game/enemies/TrailAI.h"

#include <cmath>

#include "game/core/DrovaGame.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/WorldSprite.h"
#include "game/world/VirtualFrame.h"

CTrailAI::CTrailAI(CSequence* puffSequence, float puffsPerSecond, float puffRate)
    : m_pPuffSequence(puffSequence)
    , m_PuffRate(puffRate)
    , m_PuffsPerSecond(puffsPerSecond)
{
}

void CTrailAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    const float time = m_Carry + seconds;
    float due = std::floor(m_PuffsPerSecond * time);
    // A rate that is not a positive number leaves nothing.
    if (!(due > 0.0f))
        due = 0.0f;
    // Only the time the whole puffs used is taken off: 10 puffs a second and 0.25 s make two puffs
    // and carry 0.05 s.
    m_Carry = due > 0.0f ? time - due / m_PuffsPerSecond : time;
    if (due > 0.0f) {
        const CFPoint here = sprite->GetPositionValue();
        if (m_bFirst) {
            m_bFirst = 0;
            m_LastPuff = here;
            due = 1.0f;
        }
        CDrovaGame* game = GetDrovaGame();
        if (CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr)
            playfield->WrapNear(here, m_LastPuff);
        // However long the step, at most 4096 puffs at once.
        const uint32_t count = uint32_t(due < 4096.0f ? due : 4096.0f);
        // Four puffs over 40 pixels fall at 0, 10, 20 and 30; the end point starts the next batch.
        const float stepX = (here.x - m_LastPuff.x) / float(count);
        const float stepY = (here.y - m_LastPuff.y) / float(count);
        for (uint32_t i = 0; i < count; ++i)
            EmitPuff(CFPoint { m_LastPuff.x + stepX * float(i), m_LastPuff.y + stepY * float(i) });
        m_LastPuff = here;
    }
    PassOn(seconds, sprite, extra);
}

void CTrailAI::EmitPuff(const CFPoint& position)
{
    CDrovaGame* game = GetDrovaGame();
    // Tested before anything is allocated, so no puff is made without a list to go into.
    if (!game)
        return;
    auto* puff = new CWorldSprite();
    puff->SetSequence(m_pPuffSequence);
    puff->SetPositionFrom(position);
    puff->SetDrag(0.0f);
    puff->AddBehaviour(new CPlayOnceAnimationAI(m_PuffRate / 30.0f));
    puff->AddFlags(CGameSprite::kFrozen);
    game->GetSpriteList(SpriteListId::Trails).Add(puff);
}
