#include "game/sprites/EZTSprite.h"

#include "game/sprites/AnimationAI.h"

CEZTSprite::CEZTSprite()
{
    // The ring's frames are an animation, not headings. It never moves by
    // itself: every update puts it on the crystal.
    m_Ring.ClearFrameFollowsAngle();
    m_Ring.AddFlags(kFrozen);
    m_Ring.AddBehaviour(new CLoopAnimationAI(1.0f));
}

CEZTSprite::~CEZTSprite() = default;

void CEZTSprite::Draw(CFrameInterface* target)
{
    CWorldSprite::Draw(target);
    m_Ring.Draw(target);
}

void CEZTSprite::Update(float seconds)
{
    CWorldSprite::Update(seconds);
    // The ring is a plain sprite: its step is called directly, not looked up.
    CGameSprite& ring = m_Ring;
    ring.CGameSprite::Update(seconds);
    const CFPoint& at = GetPositionValue();
    ring.SetPosition(at.x, at.y);
}
