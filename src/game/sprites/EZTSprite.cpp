#include "game/sprites/EZTSprite.h"

#include <bit>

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

void CEZTSprite::SetRingSequence(CSequence* sequence)
{
    // The steps due ran on the old sequence.
    CatchUpRing();
    m_Ring.SetSequence(sequence);
}

const CGameSprite& CEZTSprite::GetRing() const
{
    CatchUpRing();
    return m_Ring;
}

void CEZTSprite::Draw(CFrameInterface* target)
{
    CWorldSprite::Draw(target);
    CatchUpRing();
    m_Ring.Draw(target);
}

void CEZTSprite::Update(float seconds)
{
    CWorldSprite::Update(seconds);
    // Steps of another length are not counted together: the ones due are
    // taken first. Compared by their bits, so that 0 and -0 stay apart.
    CRingSteps& steps = m_RingSteps;
    if (steps.m_Due != 0 && std::bit_cast<uint32_t>(seconds) != std::bit_cast<uint32_t>(steps.m_Seconds))
        CatchUpRing();
    steps.m_Seconds = seconds;
    ++steps.m_Due;
    steps.m_Place = GetPositionValue();
}

void CEZTSprite::CatchUpRing() const
{
    CRingSteps& steps = m_RingSteps;
    const uint32_t due = steps.m_Due;
    if (due == 0)
        return;
    steps.m_Due = 0;
    // The ring is a plain sprite: its step is called directly, not looked up.
    CGameSprite& ring = m_Ring;
    const float seconds = steps.m_Seconds;
    for (uint32_t i = 0; i < due; ++i)
        ring.CGameSprite::Update(seconds);
    ring.SetPosition(steps.m_Place.x, steps.m_Place.y);
}
