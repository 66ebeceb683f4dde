#include "game/sprites/GameSprite.h"

#include <cmath>
#include <typeinfo>

#include "foundation/math/CollisionRecords.h"
#include "foundation/math/FastMath.h"
#include "game/sprites/AnimationAI.h"
#include "game/sprites/SpriteAI.h"
#include "game/sprites/SpriteList.h"
#include "game/sprites/WorldBounds.h"
#include "game/world/WorldPixels.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"

CGameSprite::CGameSprite()
    : m_pBlitType(&CBlitTrans::GetInstance())
{
}

CGameSprite::~CGameSprite()
{
    delete m_Life.m_pBehaviours;
}

// --- sequence, frame and angle ---------------------------------------------------------------------

void CGameSprite::SetSequence(CSequence* sequence)
{
    m_Frame.m_pSequence = sequence;
    const uint32_t count = GetFrameCount();
    m_Frame.m_AngleStep = count ? kTwoPi / float(count) : 0.0f;
}

uint32_t CGameSprite::GetFrameCount() const
{
    return m_Frame.m_pSequence ? m_Frame.m_pSequence->GetFrameCount() : 0;
}

void CGameSprite::SetFramePosition(float position)
{
    CFrameState& state = m_Frame;
    state.m_FramePosition = position;
    state.m_FrameIndex = FloorToInt(position);
    if (state.m_bFrameFollowsAngle)
        state.m_Angle = state.m_AngleStep * position;
}

void CGameSprite::SetFrameIndex(int32_t index)
{
    m_Frame.m_FrameIndex = index;
    m_Frame.m_FramePosition = float(index);
    if (m_Frame.m_bFrameFollowsAngle)
        m_Frame.m_Angle = float(index) * m_Frame.m_AngleStep;
}

void CGameSprite::SetAngle(float angle)
{
    m_Frame.m_Angle = angle;
    const uint32_t count = GetFrameCount();
    // Without frames there is no heading to choose.
    if (!m_Frame.m_bFrameFollowsAngle || count == 0)
        return;
    m_Frame.m_FramePosition = float(count) * angle / kTwoPi;
    m_Frame.m_FrameIndex = FloorToInt(m_Frame.m_FramePosition);
    m_Frame.m_Angle = m_Frame.m_AngleStep * m_Frame.m_FramePosition;
}

float CGameSprite::GetResidualRotation() const
{
    if (!m_Frame.m_bFrameFollowsAngle)
        return 0.0f;
    return (m_Frame.m_Angle - m_Frame.m_AngleStep * float(m_Frame.m_FrameIndex)) * kDegreesPerRadian;
}

// --- position and motion -----------------------------------------------------------------------------

void CGameSprite::SetPlace(CPlace& place, float x, float y)
{
    place.m_Position.x = x;
    place.m_Position.y = y;
    place.m_RoundedPosition.x = NearestPixel(x);
    place.m_RoundedPosition.y = NearestPixel(y);
}

void CGameSprite::SetPosition(float x, float y)
{
    SetPlace(m_Place, x, y);
}

void CGameSprite::SetAccelerationFromAngle(float angle, float magnitude)
{
    CFPoint& acceleration = m_Motion.m_Acceleration;
    acceleration.x = magnitude * FastCos(angle);
    acceleration.y = magnitude * FastSin(angle);
}

void CGameSprite::PredictPosition(float t, CFPoint& out) const
{
    CFPoint v;
    v.x = m_Velocity.x + m_Motion.m_Acceleration.x;
    v.y = m_Velocity.y + m_Motion.m_Acceleration.y;
    if (m_Life.m_TickTimer - t < 0.0f) {
        out.x = m_Place.m_Position.x + v.x * m_Motion.m_Drag * t;
        out.y = m_Place.m_Position.y + v.y * m_Motion.m_Drag * t;
    } else {
        out.x = m_Place.m_Position.x + v.x * t;
        out.y = m_Place.m_Position.y + v.y * t;
    }
}

namespace {

// value brought into [low, low + size) the way repeated steps of one size
// would; a value many sizes away takes the exact remainder at once, so
// nothing loops for long. Not a number stays as it is.
float WrapInto(float value, float low, float size)
{
    const float high = low + size;
    if (value >= high) {
        value -= size;
        if (value >= high)
            value = low + std::fmod(value - low, size);
    } else if (value < low) {
        value += size;
        if (value < low) {
            value = low + std::fmod(value - low, size);
            if (value < low)
                value += size;
        }
    }
    return value;
}

// The position brought onto the world. The world starts at 0, so this is the
// position modulo the world size.
void Wrap(CFPoint& position)
{
    const CRect& world = GetWorldBounds();
    if (world.right > 0)
        position.x = WrapInto(position.x, float(world.left), float(world.right));
    if (world.bottom > 0)
        position.y = WrapInto(position.y, float(world.top), float(world.bottom));
}

} // namespace

void CGameSprite::Update(float seconds)
{
    // Every sprite runs this on every step: its state is read through one
    // reference per struct.
    CLifeState& life = m_Life;
    uint32_t& flags = life.m_Flags;
    if (!(flags & kActive))
        return;
    float& tick = life.m_TickTimer;
    tick -= seconds;
    if (const float lifetime = life.m_Lifetime; lifetime != 0.0f) {
        float& age = life.m_Age;
        age += seconds;
        if (age > lifetime) {
            // Finished where it stands: it does not move on this update.
            flags |= kFinished;
            ++s_FinishCount;
            return;
        }
    }
    if (CSpriteAI* behaviours = life.m_pBehaviours) {
        // Debris, crystals and goodies step nothing but a loop animation,
        // hundreds of them on every step: a lone one is stepped here, as its
        // own update would (the same frames, and no behaviour after it to
        // pass the update on to).
        if (behaviours == life.m_pLoopAnimation)
            StepLoopAnimation(life.m_LoopRate * seconds);
        else
            behaviours->Update(seconds, this, 0);
    }
    if (flags & kFrozen)
        return;
    // At most one velocity tick per update, whatever the step.
    CFPoint& velocity = m_Velocity;
    if (tick < 0.0f) {
        const CMotion& motion = m_Motion;
        const CFPoint& acceleration = motion.m_Acceleration;
        const float drag = motion.m_Drag;
        velocity.x += acceleration.x;
        velocity.y += acceleration.y;
        velocity.x *= drag;
        velocity.y *= drag;
        tick += kTick;
    }
    CPlace& place = m_Place;
    CFPoint& position = place.m_Position;
    position.x += velocity.x * seconds * 30.0f;
    position.y += velocity.y * seconds * 30.0f;
    Wrap(position);
    SetPlace(place, position.x, position.y);
}

void CGameSprite::StepStillLoop(float seconds, uint32_t count)
{
    // Update's steps for such a sprite, the calls left out: the timer and
    // the frame do not depend on each other.
    CLifeState& life = m_Life;
    const float frames = life.m_LoopRate * seconds;
    for (uint32_t i = 0; i < count; ++i) {
        life.m_TickTimer -= seconds;
        StepLoopAnimation(frames);
    }
}

void CGameSprite::StepLoopAnimation(float frames)
{
    CFrameState& state = m_Frame;
    CSequence* sequence = state.m_pSequence;
    const uint32_t count = sequence ? sequence->GetFrameCount() : 0;
    if (count <= 1)
        return;
    // One correction each way, by the frame index the position gives.
    float position = state.m_FramePosition + frames;
    int32_t index = FloorToInt(position);
    if (index >= int32_t(count)) {
        position -= float(count);
        index = FloorToInt(position);
    }
    if (index < 0) {
        position += float(count);
        index = FloorToInt(position);
    }
    state.m_FramePosition = position;
    state.m_FrameIndex = index;
    if (state.m_bFrameFollowsAngle)
        state.m_Angle = state.m_AngleStep * position;
}

// --- state ---------------------------------------------------------------------------------------------

void CGameSprite::SetLifetime(float seconds, CSpriteList* list)
{
    m_Life.m_Lifetime = seconds;
    if (list)
        list->Add(this);
}

bool CGameSprite::HasFlags(uint32_t, uint32_t mask)
{
    return (m_Life.m_Flags & mask) == mask;
}

void CGameSprite::SetActive(bool active)
{
    if (active)
        m_Life.m_Flags |= kActive;
    else
        m_Life.m_Flags &= ~kActive;
}

bool CGameSprite::OverlapsBoxOf(CGameSprite* other)
{
    if (!other || !IsTouchable() || !other->IsTouchable())
        return false;
    const CFPoint& a = m_Place.m_Position;
    const CFPoint& b = other->m_Place.m_Position;
    return a.x - 8.0f <= b.x + 16.0f && a.x + 8.0f >= b.x - 16.0f && a.y - 8.0f <= b.y + 9.0f
        && a.y + 8.0f >= b.y - 9.0f;
}

void CGameSprite::CopyGameSpriteState(const CGameSprite& other)
{
    m_pBlitType = other.m_pBlitType;
    m_Health = other.m_Health;
    m_Damage = other.m_Damage;
    m_Points = other.m_Points;
    m_Velocity = other.m_Velocity;
    m_Frame.m_FramePosition = other.m_Frame.m_FramePosition;
    m_Frame.m_FrameIndex = other.m_Frame.m_FrameIndex;
    m_Place.m_Position = other.m_Place.m_Position;
    m_Place.m_RoundedPosition = other.m_Place.m_RoundedPosition;
    m_Frame.m_pSequence = other.m_Frame.m_pSequence;
    m_Life.m_TickTimer = other.m_Life.m_TickTimer;
    m_Motion = other.m_Motion;
    m_Frame.m_AngleStep = other.m_Frame.m_AngleStep;
    m_Frame.m_Angle = other.m_Frame.m_Angle;
    m_Frame.m_bFrameFollowsAngle = other.m_Frame.m_bFrameFollowsAngle;
    m_Life.m_Flags = other.m_Life.m_Flags;
    NoteFinishing(m_Life.m_Flags);
    m_Life.m_Lifetime = other.m_Life.m_Lifetime;
    m_Life.m_Age = other.m_Life.m_Age;
}

// --- behaviours ------------------------------------------------------------------------------------------

void CGameSprite::AddBehaviour(CSpriteAI* behaviour)
{
    if (!behaviour)
        return;
    CSpriteAI** link = &m_Life.m_pBehaviours;
    while (*link)
        link = &(*link)->m_pNext;
    *link = behaviour;
    // Only the class itself: a class made from it may step otherwise. A
    // behaviour after it takes the update on, through the animation's own.
    if (link == &m_Life.m_pBehaviours && typeid(*behaviour) == typeid(CLoopAnimationAI)) {
        m_Life.m_pLoopAnimation = behaviour;
        m_Life.m_LoopRate = static_cast<CLoopAnimationAI*>(behaviour)->GetFramesPerSecond();
    } else {
        m_Life.m_pLoopAnimation = nullptr;
    }
    behaviour->OnAttach(this);
}

bool CGameSprite::CanBeRemoved()
{
    return m_Life.m_pBehaviours ? m_Life.m_pBehaviours->CanSpriteBeRemoved(this) : true;
}

bool CGameSprite::IsIntangible(int32_t a, int32_t b)
{
    if (!(m_Life.m_Flags & kCollidable))
        return true;
    return m_Life.m_pBehaviours ? m_Life.m_pBehaviours->IsIntangibleQuery(this, a, b) : false;
}

int32_t CGameSprite::QueryBehaviours()
{
    return m_Life.m_pBehaviours ? m_Life.m_pBehaviours->QueryChain(this) : 0;
}

// --- frames ------------------------------------------------------------------------------------------------

CFrame* CGameSprite::GetFrame()
{
    // Asked for every sprite of every collision pass: each member read once,
    // and the index checked by the sequence alone (null past its count).
    const CFrameState& state = m_Frame;
    CSequence* sequence = state.m_pSequence;
    return sequence ? sequence->GetFrame(uint32_t(state.m_FrameIndex)) : nullptr;
}

CFrame* CGameSprite::GetCollisionFrame(uint32_t)
{
    return GetFrame();
}

CFrame* CGameSprite::GetDrawFrame()
{
    return IsActive() ? GetFrame() : nullptr;
}

void CGameSprite::GetFrameRect(CRect& out)
{
    CFrame* frame = GetFrame();
    if (frame)
        frame->GetRect(out);
    else
        out = CRect {};
}

bool CGameSprite::GetRandomOpaquePoint(CFPoint& out)
{
    CFrame* frame = GetFrame();
    if (!frame)
        return false;
    CPoint point;
    const bool found = frame->PickRandomOpaquePoint(point);
    out.x = float(point.x) + m_Place.m_Position.x;
    out.y = float(point.y) + m_Place.m_Position.y;
    return found;
}

// --- collision segments and sound --------------------------------------------------------------------------

void CGameSprite::GetCollisionSegment(CCollisionSegment& out)
{
    out.Set(m_Velocity, 1.0f, 0.1f, 0.0f, 0.1f);
}

void CGameSprite::ApplyCollisionSegment(const CCollisionSegment& segment)
{
    m_Velocity = segment.m_Point;
}

CAudioPlayParams CGameSprite::PlayAudio(CAudio*)
{
    return CAudioPlayParams {};
}

void CGameSprite::PlaySound(CSound*)
{
}

void CGameSprite::UpdateSoundPosition(CSound*)
{
}
