/*
 * The ball owns its chain and hands it on by raw pointer; a countdown keeps the ball out of
 * collisions meanwhile.
 */
#include "game/levels/MaceSprite.h"

#include "game/sprites/ChainLink.h"
#include "game/sprites/MaceChain.h"

CMaceSprite::CMaceSprite()
{
    m_GoodyKind = uint32_t(GoodyKind::Mace);
}

CMaceSprite::~CMaceSprite()
{
    m_pChain.reset();
}

void CMaceSprite::Update(float seconds)
{
    CWorldSprite::Update(seconds);
    if (m_pChain)
        m_pChain->UpdateAll(seconds);
    if (m_PickupDelay > 0.0f) {
        // Clamped to exactly zero, so the equality test below holds once: 0.25 left and a 0.5 step
        // gives 0.
        m_PickupDelay = seconds < m_PickupDelay ? m_PickupDelay - seconds : 0.0f;
        if (m_PickupDelay == 0.0f)
            AddFlags(kCollidable);
    }
}

void CMaceSprite::Draw(CFrameInterface* target)
{
    if (m_pChain)
        m_pChain->DrawAll(target);
}

void CMaceSprite::TakeChain(CMaceChain* chain)
{
    // Resetting to the pointer already held would delete the chain still in use.
    if (chain == m_pChain.get())
        return;
    m_pChain.reset(chain);
    if (CChainLink* first = chain ? chain->GetFirstLink() : nullptr)
        first->SetOwner(this);
}

CMaceChain* CMaceSprite::ReleaseChain()
{
    // The caller must take ownership; the ball no longer deletes it.
    return m_pChain.release();
}

void CMaceSprite::StartPickupDelay(float seconds)
{
    RemoveFlags(kCollidable);
    m_PickupDelay = seconds;
}
