// The two animation behaviours of effect and object sprites. Both step the
// sprite's frame position by a rate given in frames per tick of 1/30 s (an
// effect at rate 1 plays 30 frames a second) and ignore the sequence's own
// frames per second. The sprite's frame should not follow its angle.
#pragma once

#include "game/sprites/SpriteAI.h"

// Loops the sequence: past the last frame it comes round to the first, and
// a negative rate loops backwards. One-frame sequences are left alone.
class CLoopAnimationAI : public CSpriteAI {
public:
    explicit CLoopAnimationAI(float framesPerTick);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;
    float GetFramesPerSecond() const { return m_Rate; }

private:
    float m_Rate;
};

// Plays the sequence once, then shows frame 0 and finishes the sprite; a
// negative rate plays backwards and finishes at the start.
class CPlayOnceAnimationAI : public CSpriteAI {
public:
    explicit CPlayOnceAnimationAI(float framesPerTick);
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;
    float GetFramesPerSecond() const { return m_Rate; }

private:
    float m_Rate;
};
