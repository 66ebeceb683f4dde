// CEnemySprite: the world sprite of enemies, debris and drones. It adds the
// sound its gun makes: the audio event played when the sprite fires.
#pragma once

#include "game/sprites/WorldSprite.h"

class CAudio;

class CEnemySprite : public CWorldSprite {
public:
    CEnemySprite() = default;
    ~CEnemySprite() override = default;

    // Played at the sprite when it fires; null plays nothing.
    CAudio* m_pFireAudio = nullptr;
};
