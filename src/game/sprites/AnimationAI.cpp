/*
 * Both behaviours turn elapsed time into frame steps, then pass the update on: at rate 1, a
 * sixtieth of a second moves half a frame.
 */
#include "game/sprites/AnimationAI.h"

#include "game/sprites/GameSprite.h"

CLoopAnimationAI::CLoopAnimationAI(float framesPerTick)
    : CSpriteAI(1, 1)
    , m_Rate(framesPerTick * 30.0f)
{
}

void CLoopAnimationAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    sprite->StepLoopAnimation(m_Rate * seconds);
    PassOn(seconds, sprite, extra);
}

CPlayOnceAnimationAI::CPlayOnceAnimationAI(float framesPerTick)
    : CSpriteAI(1, 1)
    , m_Rate(framesPerTick * 30.0f)
{
}

void CPlayOnceAnimationAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    const uint32_t count = sprite->GetFrameCount();
    // With no frames, index 0 would already count as past the end and finish the sprite.
    if (count != 0) {
        sprite->SetFramePosition(sprite->GetFramePosition() + m_Rate * seconds);
        if (sprite->GetFramePosition() < 0.0f) {
            sprite->SetFrameIndex(0);
            sprite->Finish();
        }
        // After a backward finish the index is 0, below the count, so this end is not reached too.
        if (sprite->GetFrameIndex() >= int32_t(count)) {
            sprite->SetFrameIndex(0);
            sprite->Finish();
        }
    }
    PassOn(seconds, sprite, extra);
}
