/*
 * Steps a flicker counter on each update and, on each draw, combines it with the sprite's own
 * frame to choose the flame's frame.
 */
#include "game/sprites/ThrustSprite.h"

CThrustSprite::CThrustSprite(CSequence* flameSequence, uint32_t framesPerHeading)
    : m_FramesPerHeading(framesPerHeading)
    , m_pFlame(std::make_unique<CGameSprite>())
{
    m_pFlame->SetSequence(flameSequence);
    // Its frame is worked out from the sprite's heading.
    m_pFlame->ClearFrameFollowsAngle();
}

CThrustSprite::~CThrustSprite() = default;

void CThrustSprite::Update(float seconds)
{
    if (m_FramesPerHeading > 0)
        m_Flicker = (m_Flicker + 1) % m_FramesPerHeading;
    CWorldSprite::Update(seconds);
}

void CThrustSprite::Draw(CFrameInterface* target)
{
    m_pFlame->SetPositionFrom(GetPositionValue());
    // With 3 frames per heading, sprite frame 5 and flicker 2 give flame frame 17.
    m_pFlame->SetFrameIndex(int32_t(m_FramesPerHeading) * GetFrameIndex() + int32_t(m_Flicker));
    m_pFlame->Draw(target);
    CWorldSprite::Draw(target);
}
