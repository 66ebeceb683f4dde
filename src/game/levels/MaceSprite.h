// CMaceSprite: the mace lying on the playfield, a goody of kind 11. The
// sprite is the ball's place and motion; what the player sees is its chain,
// whose end link is the ball. A mace the ship has just let go of cannot be
// picked up again for a moment.
#pragma once

#include <memory>

#include "game/sprites/GoodySprite.h"

class CMaceChain;

class CMaceSprite : public CGoodySprite {
public:
    CMaceSprite();
    // The chain goes first, then the ball.
    ~CMaceSprite() override;

    // The ball's own update, then the chain's, then the pickup delay counts
    // down; the update that ends it makes the ball collidable again.
    void Update(float seconds) override;
    // The chain only (its end link is the ball); nothing without one.
    void Draw(CFrameInterface* target) override;

    // The ball owns the chain from now on and its first link hangs on the
    // ball; a chain held before is deleted.
    void TakeChain(CMaceChain* chain);
    // Gives the chain up (to the ship); the ball is left without one.
    CMaceChain* ReleaseChain();
    CMaceChain* GetChain() const { return m_pChain.get(); }

    // Not collidable for the seconds given.
    void StartPickupDelay(float seconds);
    float GetPickupDelay() const { return m_PickupDelay; }

private:
    std::unique_ptr<CMaceChain> m_pChain;
    float m_PickupDelay = 0.0f;
};
