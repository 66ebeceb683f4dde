/*
 * Moves a link by carrying its last step forward as velocity, then corrects the position so the
 * rope holds. Update has the last link pull the others through PullChain, and afterwards ties each
 * active link to its own predecessor with ConstrainTo. Since velocity is the distance from
 * m_LastPosition, a correction by the rope also changes the velocity of the next update. Points
 * are brought to their nearest copy before they are subtracted, so neighbours on either side of a
 * seam stay neighbours.
 */
#include "game/sprites/ChainLink.h"

#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/core/DrovaGame.h"
#include "game/world/VirtualFrame.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

namespace {

CFrame* FirstFrame(CSequence* sequence)
{
    return sequence && sequence->GetFrameCount() > 0 ? sequence->GetFrame(0) : nullptr;
}

CVirtualFrame* Playfield()
{
    CDrovaGame* game = GetDrovaGame();
    return game ? game->GetPlayfield() : nullptr;
}

// point moved to its copy nearest reference.
void MoveNear(const CFPoint& reference, CFPoint& point)
{
    if (CVirtualFrame* playfield = Playfield())
        playfield->WrapNear(reference, point);
}

float Length(const CFPoint& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

} // namespace

CChainLink::CChainLink(CSequence* sequence, CGameSprite* predecessor, bool first, CAudio* clankSound)
    : m_pPredecessor(predecessor)
    , m_bFirst(first ? 1 : 0)
    , m_pClankSound(clankSound)
{
    SetSequence(sequence);
    float reach = 0.0f;
    if (CFrame* own = FirstFrame(sequence))
        reach += float(own->GetRight());
    if (!first && predecessor) {
        if (CFrame* before = FirstFrame(predecessor->GetSequence()))
            reach += float(before->GetHotSpotX());
    }
    // With a right edge of 20 and a predecessor hot spot at 20, a later link gets 0.85 * 40 = 34
    // pixels of rope and a first link 0.85 * 20 = 17.
    m_RopeLength = 0.85f * reach;
    m_Damage = kDamage;
    if (predecessor) {
        SetPositionFrom(predecessor->GetPositionValue());
        m_LastPosition = predecessor->GetPositionValue();
    }
}

bool CChainLink::ConstrainTo(CGameSprite* sprite, float length)
{
    if (!sprite)
        return false;
    const CFPoint& position = GetPositionValue();
    CFPoint target = sprite->GetPositionValue();
    MoveNear(position, target);
    const CFPoint d { target.x - position.x, target.y - position.y };
    const float squared = d.x * d.x + d.y * d.y;
    // Past this test the squared distance is above zero, so the division below has a nonzero root.
    if (squared <= length * length)
        return false;
    // A target 50 pixels to the right with a length of 34 gives 0.68, which puts the link 34
    // pixels left of the target.
    const float scale = length / FastSqrt(squared);
    SetPosition(target.x - scale * d.x, target.y - scale * d.y);
    return true;
}

void CChainLink::PullChain(CGameSprite* sprite, float length)
{
    // A slack rope ends the recursion here, so links further up stay where they are.
    if (!ConstrainTo(sprite, length))
        return;
    if (!m_bFirst) {
        if (auto* before = dynamic_cast<CChainLink*>(m_pPredecessor))
            before->PullChain(this, m_RopeLength);
    }
    // The links before may have moved by now, so the rope to the predecessor is settled last and
    // wins over the pull.
    ConstrainTo(m_pPredecessor, m_RopeLength);
}

void CChainLink::LayOutOnPredecessor()
{
    if (!m_pPredecessor)
        return;
    SetPositionFrom(m_pPredecessor->GetPositionValue());
    m_LastPosition = m_pPredecessor->GetPositionValue();
}

void CChainLink::Update(float seconds)
{
    // Counted down before the activity test, so the cooldown also runs out while the link is
    // inactive.
    m_ClankCooldown -= seconds;
    if (!IsActive())
        return;
    // The step the link made last time is its velocity now.
    CFPoint position = GetPositionValue();
    // After a wrap the plain difference would be about a world wide and would fling the link away.
    MoveNear(position, m_LastPosition);
    CFPoint v { position.x - m_LastPosition.x, position.y - m_LastPosition.y };
    m_TickTimer -= seconds;
    if (m_TickTimer < 0.0f) {
        // GetDrag is the share of speed kept: 0.9 leaves nine tenths, 0 stops the link at this
        // tick.
        v.x *= GetDrag();
        v.y *= GetDrag();
        m_TickTimer += kTick;
    }
    m_LastPosition = position;
    SetPosition(position.x + v.x, position.y + v.y);

    // A chain of a single link has no last link in this sense, so it neither pulls nor clanks.
    const bool last = GetNextInList() == nullptr && !m_bFirst;
    // The ball drags the chain behind it; a worm's body (no drag) only
    // follows its head.
    if (last && GetDrag() > 0.0f) {
        if (auto* before = dynamic_cast<CChainLink*>(m_pPredecessor))
            before->PullChain(this, m_RopeLength);
    }
    // ConstrainTo has to stay first in this condition: the rope acts on every link, the other
    // tests only concern the clank.
    if (ConstrainTo(m_pPredecessor, m_RopeLength) && last && m_pClankSound) {
        CFPoint from = m_LastPosition;
        MoveNear(GetPositionValue(), from);
        // d is the step left after the rope, v the step intended; both are pixels per update, so
        // at 0.02 seconds the limit is 1.8 pixels.
        const CFPoint d { GetPositionValue().x - from.x, GetPositionValue().y - from.y };
        // Snapped round by the chain: a sudden change of speed.
        if (std::fabs(Length(d) - Length(v)) > seconds * kClankSpeedChange && !(m_ClankCooldown > 0.0f)) {
            PlayAudio(m_pClankSound);
            m_ClankCooldown = kClankCooldown;
        }
    }
    const uint32_t count = GetFrameCount();
    if (count > 1 && m_pPredecessor) {
        // The link's image points along the chain.
        float direction = 0.0f;
        if (CVirtualFrame* playfield = Playfield()) {
            direction = playfield->GetDirectionAndDistance(
                GetPositionValue(), m_pPredecessor->GetPositionValue(), nullptr);
        } else {
            const CFPoint& to = m_pPredecessor->GetPositionValue();
            direction = FastAtan2(to.y - GetPositionValue().y, to.x - GetPositionValue().x);
        }
        // A negative heading would give a negative frame position; with 32 frames, minus a quarter
        // turn becomes three quarters and picks frame 24.
        if (direction < 0.0f)
            direction += kTwoPi;
        SetFramePosition(float(count) * direction / kTwoPi);
    }
    CGameSprite::Update(seconds);
}
