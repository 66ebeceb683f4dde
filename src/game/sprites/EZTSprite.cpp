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
    if (m_RingStepsDue != 0 && std::bit_cast<uint32_t>(seconds) != std::bit_cast<uint32_t>(m_RingStepSeconds))
        CatchUpRing();
    m_RingStepSeconds = seconds;
    ++m_RingStepsDue;
    m_RingPlace = GetPositionValue();
}

void CEZTSprite::CatchUpRing() const
{
    const uint32_t due = m_RingStepsDue;
    if (due == 0)
        return;
    m_RingStepsDue = 0;
    // The ring is a plain sprite: its step is called directly, not looked up.
    CGameSprite& ring = m_Ring;
    const float seconds = m_RingStepSeconds;
    for (uint32_t i = 0; i < due; ++i)
        ring.CGameSprite::Update(seconds);
    ring.SetPosition(m_RingPlace.x, m_RingPlace.y);
}
