// CThrustSprite: a world sprite with a flame drawn under it (the ship's
// missiles). The flame's sequence holds a few flicker frames per heading of
// the sprite, laid out [heading][flicker], and follows the sprite's heading.
#pragma once

#include <cstdint>
#include <memory>

#include "game/sprites/WorldSprite.h"

class CThrustSprite : public CWorldSprite {
public:
    // The flame draws with the sprites' transparent blit mode.
    CThrustSprite(CSequence* flameSequence, uint32_t framesPerHeading);
    ~CThrustSprite() override;

    // The flicker moves on, then the sprite's own update.
    void Update(float seconds) override;
    // The flame at the sprite (frame: frames per heading x heading +
    // flicker), then the sprite.
    void Draw(CFrameInterface* target) override;

    uint32_t GetFlicker() const { return m_Flicker; }
    CGameSprite& GetFlame() { return *m_pFlame; }

private:
    uint32_t m_Flicker = 0;
    uint32_t m_FramesPerHeading;
    std::unique_ptr<CGameSprite> m_pFlame;
};
