// CCarryEZTAI: gathers EZT. A free crystal within 100 pixels is chased (or,
// without one near, the carrier wanders) until it is within 30, then the
// carrier claims it and takes it along wherever the rest of its chain
// steers. Claimed crystals are left to their carrier; a carrier that is
// deleted lets its crystal go where it is.
#pragma once

#include <cstdint>

#include "game/enemies/TargetingAI.h"

class CEZTSprite;

class CCarryEZTAI : public CTargetingAI {
public:
    // turnRate in radians per second; the inner chain chases EZT within 500
    // and wanders otherwise.
    CCarryEZTAI(float turnRate, float thrust);
    // Releases a crystal it still carries, and deletes the inner chain.
    ~CCarryEZTAI() override;
    void Update(float seconds, CGameSprite* sprite, int32_t extra) override;

    CSpriteAI* GetInnerChain() const { return m_pInner; }
    bool IsCarrying() const { return m_bCarrying != 0; }
    // The crystal taken, while it is still in the EZT list; else null.
    CEZTSprite* GetCarriedEZT() const;

private:
    CSpriteAI* m_pInner;
    uint8_t m_bCarrying = 0;
    // Compared with the EZT list's sprites before it is used: the crystal may
    // have been taken by the ship and deleted meanwhile.
    CEZTSprite* m_pCarried = nullptr;
};
