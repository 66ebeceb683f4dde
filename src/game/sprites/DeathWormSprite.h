// CDeathWormSprite: the Death Worm, an enemy whose head drags a body of nine
// links behind it, built as a chain without drag (MaceChain.h): the body
// only follows the head. The body touches what it lies on as the head does,
// and when the worm goes every link bursts.
#pragma once

#include <cstdint>
#include <memory>

#include "game/sprites/EnemySprite.h"

class CMaceChain;

class CDeathWormSprite : public CEnemySprite {
public:
    static constexpr uint32_t kBodyLinks = 9;

    // The body of the game's "Death Worm Segment" and "Death Worm Tail",
    // hanging from the head.
    CDeathWormSprite();
    // A burst at every link (gore or fire, picked by the effects generator),
    // then the body goes.
    ~CDeathWormSprite() override;

    // Body first, then the head; while materialising only the head.
    void Draw(CFrameInterface* target) override;
    // The head, then the body.
    void Update(float seconds) override;

    // Whether the head or any link of the body touches the sprite; never
    // while the worm is not collidable.
    virtual bool CollidesWithBody(CGameSprite* sprite);
    // Every link onto the one before it: the body starts coiled on the head.
    void LayOut();

    CMaceChain& GetBody() { return *m_pBody; }

private:
    std::unique_ptr<CMaceChain> m_pBody;
};
