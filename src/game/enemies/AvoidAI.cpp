/*
 * Corrects a sprite's motion when the target search finds another sprite overlapping it. Each
 * update adds the other's half size to the sprite's own stored radius and compares the sum with
 * the distance the search left in the shared target cache. Without an overlap the call just goes
 * down the chain; with one, the chain runs first and the corrections apply to the velocity and
 * acceleration it leaves.
 */
#include "game/enemies/AvoidAI.h"

#include "foundation/math/FastMath.h"
#include "foundation/math/Rect.h"
#include "game/enemies/TargetCache.h"
#include "game/sprites/GameSprite.h"
#include "graphics/frames/sequences/Sequence.h"

namespace {

constexpr float kLookBeyond = 120.0f;

} // namespace

float GetSequenceHalfSize(const CGameSprite* sprite)
{
    const CSequence* sequence = sprite ? sprite->GetSequence() : nullptr;
    if (!sequence || sequence->GetFrameCount() == 0)
        return 0.0f;
    CRect bounds;
    sequence->GetBounds(bounds);
    // In 64 bits: bounds come from the frames' data.
    const int64_t width = int64_t(bounds.right) - bounds.left;
    const int64_t height = int64_t(bounds.bottom) - bounds.top;
    const int64_t larger = width > height ? width : height;
    // Empty or inverted bounds count as size 0, never as a negative radius.
    return larger > 0 ? float(larger) * 0.5f : 0.0f;
}

// The size is measured once here; a later change of the sprite's sequence does not alter the
// radius.
CAvoidAI::CAvoidAI(CGameSprite* sprite, float clearance, uint32_t selector)
    : m_Selector(selector)
    , m_Radius(GetSequenceHalfSize(sprite) + clearance)
{
}

void CAvoidAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    // The other's size is unknown until it is found, hence the margin: a radius of 30 searches 150
    // pixels.
    CGameSprite* other = GetTargetSprite(sprite, m_Selector, RoundedRange(m_Radius + kLookBeyond));
    if (!other) {
        PassOn(seconds, sprite, extra);
        return;
    }
    const float reach = GetSequenceHalfSize(other) + m_Radius;
    const float distance = GetTargetCache().m_Distance;
    if (reach <= distance) {
        PassOn(seconds, sprite, extra);
        return;
    }
    // Too close: whatever the chain wants first, then away from the other.
    // The angle is taken now: the chain's own searches reuse the one cache.
    const float toward = GetTargetCache().m_Angle;
    PassOn(seconds, sprite, extra);
    const float ux = FastCos(toward);
    const float uy = FastSin(toward);
    CFPoint& velocity = sprite->m_Velocity;
    // The dot product is the speed toward the other; zero or less means it is not closing in. With
    // the other along +x, velocity (3, 4) loses its 3 and, after the one-pixel push, ends as (-1,
    // 4).
    const float approach = velocity.x * ux + velocity.y * uy;
    if (approach > 0.0f) {
        velocity.x -= approach * ux;
        velocity.y -= approach * uy;
    }
    velocity.x -= ux;
    velocity.y -= uy;
    CFPoint acceleration = sprite->GetAcceleration();
    const float push = acceleration.x * ux + acceleration.y * uy;
    if (push > 0.0f) {
        // Subtracting push once leaves no thrust toward the other; the deep case reverses it. With
        // reach 40 and distance 15, a push of 2 has 4.1 taken off and becomes -2.1.
        const float cancel = distance < reach * 0.5f ? 2.0f * push + 0.1f : push;
        acceleration.x -= cancel * ux;
        acceleration.y -= cancel * uy;
        sprite->SetAcceleration(acceleration);
    }
}
