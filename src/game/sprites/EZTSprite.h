// CEZTSprite: an EZT crystal, the resource the ship collects, with an
// animated ring around it that goes where the crystal goes. Enemies that
// gather EZT carry a crystal off; the claimed flag keeps a second one from
// taking the same crystal.
#pragma once

#include <cstdint>

#include "game/sprites/WorldSprite.h"

class CEZTSprite : public CWorldSprite {
public:
    // The ring loops its animation at 1 frame per tick.
    CEZTSprite();
    ~CEZTSprite() override;

    // The crystal (sparkling in while it materialises), then the ring.
    void Draw(CFrameInterface* target) override;
    // The crystal, then the ring's animation; the ring then sits on the
    // crystal.
    void Update(float seconds) override;

    void SetRingSequence(CSequence* sequence) { m_Ring.SetSequence(sequence); }
    const CGameSprite& GetRing() const { return m_Ring; }

    // Set while an enemy carries the crystal.
    uint8_t m_bClaimed = 0;

private:
    CGameSprite m_Ring;
};
