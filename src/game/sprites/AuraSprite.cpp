/*
 * Draws a second, privately owned sprite beneath the main one, at the same position.
 */
#include "game/sprites/AuraSprite.h"

CAuraSprite::CAuraSprite(CSequence* auraSequence)
    : m_pAura(std::make_unique<CGameSprite>())
{
    m_pAura->SetSequence(auraSequence);
    m_pAura->ClearFrameFollowsAngle();
}

CAuraSprite::~CAuraSprite() = default;

void CAuraSprite::Update(float seconds)
{
    // One frame per update, whatever the seconds; an empty sequence stays at 0.
    int32_t next = m_pAura->GetFrameIndex() + 1;
    if (next >= int32_t(m_pAura->GetFrameCount()))
        next = 0;
    m_pAura->SetFrameIndex(next);
    CWorldSprite::Update(seconds);
}

void CAuraSprite::Draw(CFrameInterface* target)
{
    // Copied at draw time, so the aura never lags behind.
    m_pAura->SetPositionFrom(GetPositionValue());
    m_pAura->Draw(target);
    CWorldSprite::Draw(target);
}
