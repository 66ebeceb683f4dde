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
    CatchUpCrystal();
    // The steps due ran on the old sequence.
    CatchUpRing();
    m_Ring.SetSequence(sequence);
}

const CGameSprite& CEZTSprite::GetRing() const
{
    CatchUpRing();
    return m_Ring;
}

CFrame* CEZTSprite::GetFrame()
{
    CatchUpCrystal();
    return CWorldSprite::GetFrame();
}

void CEZTSprite::Draw(CFrameInterface* target)
{
    CatchUpCrystal();
    CWorldSprite::Draw(target);
    CatchUpRing();
    m_Ring.Draw(target);
}

namespace {

bool SameLength(float a, float b)
{
    // By their bits, so that 0 and -0 stay apart.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

} // namespace

void CEZTSprite::Update(float seconds)
{
    // While the crystal lies still its update only counts its timer down and
    // steps its animation: the step is counted, to be taken when the frame
    // is next asked for. Steps of another length are not counted together:
    // the ones due are taken first.
    CStillSteps& still = m_StillSteps;
    if (!(GetMaterialiseCountdown() > 0.0f) && IsStillLoop()) {
        if (still.m_Due != 0 && !SameLength(seconds, still.m_Seconds))
            CatchUpCrystal();
        still.m_Seconds = seconds;
        ++still.m_Due;
    } else {
        CatchUpCrystal();
        CWorldSprite::Update(seconds);
    }
    // The ring's steps likewise.
    CRingSteps& steps = m_RingSteps;
    if (steps.m_Due != 0 && !SameLength(seconds, steps.m_Seconds))
        CatchUpRing();
    steps.m_Seconds = seconds;
    ++steps.m_Due;
    steps.m_Place = GetPositionValue();
}

void CEZTSprite::CatchUpCrystal()
{
    CStillSteps& still = m_StillSteps;
    const uint32_t due = still.m_Due;
    if (due == 0)
        return;
    still.m_Due = 0;
    StepStillLoop(still.m_Seconds, due);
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
