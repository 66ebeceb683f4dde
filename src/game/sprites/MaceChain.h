// CMaceChain: a chain of links (ChainLink.h) kept as a sprite list: the
// mace's chain, which swings behind the ship or its ball, and the Death
// Worm's body. The first link hangs from the chain's anchor; the end link is
// the ball (or the tail). A mace has charges, the hits it has left, shown as
// dots along the chain.
#pragma once

#include <cstdint>

#include "game/sprites/SpriteList.h"

class CAudio;
class CChainLink;
class CGameSprite;
class CSequence;

class CMaceChain : public CSpriteList {
public:
    // n links (2 when n is below 3): the first on the anchor, the middle ones
    // each on the one before, all of the link sequence with the link drag;
    // the end link of the end sequence with the end drag and the clank sound.
    CMaceChain(CGameSprite* anchor, uint32_t n, CSequence* linkSequence, float linkDrag,
        CSequence* endSequence, float endDrag, CAudio* endClankSound);

    // The charge dots under the links, then the links.
    void DrawAll(CFrameInterface* target) override;

    // Every link on the one it hangs from, in order, without momentum: the
    // chain collapses onto its anchor.
    void LayOut();

    CChainLink* GetFirstLink() const;
    CChainLink* GetLink(uint32_t index) const;

    int32_t m_Charges = 0;
};
