// CAuraSprite: a world sprite with a glow drawn under it (the electro mine).
// The aura steps one frame each update, round and round.
#pragma once

#include <memory>

#include "game/sprites/WorldSprite.h"

class CAuraSprite : public CWorldSprite {
public:
    // The aura draws with the sprites' transparent blit mode.
    explicit CAuraSprite(CSequence* auraSequence);
    ~CAuraSprite() override;

    // The aura's next frame, then the sprite's own update.
    void Update(float seconds) override;
    // The aura at the sprite, then the sprite.
    void Draw(CFrameInterface* target) override;

    CGameSprite& GetAura() { return *m_pAura; }

private:
    std::unique_ptr<CGameSprite> m_pAura;
};
