// CEZTSprite: an EZT crystal, the resource the ship collects, with an
// animated ring around it that goes where the crystal goes. Enemies that
// gather EZT carry a crystal off; the claimed flag keeps a second one from
// taking the same crystal.
//
// The ring's own steps (its animation and its place on the crystal) are
// taken when the ring is next looked at, drawn or asked for, not on every
// update: a level may hold hundreds of crystals, and the ring's step reads
// nothing but the ring itself and its sequence, so the steps taken late
// leave it exactly where the steps taken at once would have. So are the
// crystal's own while it lies still (CGameSprite::IsStillLoop): they are
// taken when its frame is next asked for (GetFrame, which its collision and
// its draw ask) or when it stops lying still. Nothing else reads or sets a
// crystal's frame or tick timer.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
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
    // Brought up to date first.
    CFrame* GetFrame() override;

    void SetRingSequence(CSequence* sequence);
    // Brought up to date first.
    const CGameSprite& GetRing() const;

    // Set while an enemy carries the crystal.
    uint8_t m_bClaimed = 0;

private:
    // The ring's steps not yet taken, all of one length, and where the
    // crystal stood after the last of them. A plain struct that the update
    // reads through one reference, so the checked builds test the
    // crystal's dynamic type once, not once per field.
    struct CRingSteps {
        uint32_t m_Due = 0;
        float m_Seconds = 0.0f;
        CFPoint m_Place;
    };
    void CatchUpRing() const;
    // The crystal's own still steps not yet taken, all of one length.
    struct CStillSteps {
        uint32_t m_Due = 0;
        float m_Seconds = 0.0f;
    };
    void CatchUpCrystal();

    // The steps sit before the ring, near the state every update reads
    // first: a crystal lying still is not read past them.
    mutable CRingSteps m_RingSteps;
    CStillSteps m_StillSteps;
    mutable CGameSprite m_Ring;
};
