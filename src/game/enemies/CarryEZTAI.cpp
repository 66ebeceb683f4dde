/*
 * Switches a carrier between looking for a crystal and carrying one. While looking, the target
 * search decides whether the outer chain steers, the inner chain approaches, or the crystal is
 * claimed. While carrying, the outer chain steers and the crystal is then moved to the carrier.
 * The claim flag on the crystal is how carriers see that it is taken, and the stored pointer is
 * used only after a lookup in the game's EZT list.
 */
#include "game/enemies/CarryEZTAI.h"

#include "game/core/DrovaGame.h"
#include "game/enemies/ChaseAI.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/WanderAI.h"
#include "game/sprites/EZTSprite.h"

namespace {

constexpr uint32_t kLookRange = 100;
constexpr float kClaimDistance = 30.0f;
constexpr uint32_t kChaseRange = 500;

} // namespace

CCarryEZTAI::CCarryEZTAI(float turnRate, float thrust)
    : m_pInner(new CChaseAI(turnRate, TargetSelector::kEzt, thrust, kChaseRange))
{
    m_pInner->AppendToChain(new CWanderAI(turnRate, thrust));
}

CCarryEZTAI::~CCarryEZTAI()
{
    // Goes through the lookup because the stored pointer may refer to a deleted crystal; the
    // lookup also answers null when there is no game.
    if (CEZTSprite* crystal = GetCarriedEZT())
        crystal->m_bClaimed = 0;
    delete m_pInner;
}

CEZTSprite* CCarryEZTAI::GetCarriedEZT() const
{
    CDrovaGame* game = GetDrovaGame();
    if (!m_pCarried || !game)
        return nullptr;
    // Only a sprite still in the list is touched; a claimed one, since a new
    // crystal may have been given a deleted one's memory.
    CSpriteList& crystals = game->GetSpriteList(SpriteListId::Ezt);
    for (CGameSprite* s = crystals.GetHead(); s; s = s->GetNextInList()) {
        if (s == m_pCarried)
            return m_pCarried->m_bClaimed ? m_pCarried : nullptr;
    }
    return nullptr;
}

void CCarryEZTAI::Update(float seconds, CGameSprite* sprite, int32_t extra)
{
    CDrovaGame* game = GetDrovaGame();
    const bool anyEzt = game && game->GetSpriteList(SpriteListId::Ezt).GetHead() != nullptr;
    if (!m_bCarrying && anyEzt) {
        auto* crystal = dynamic_cast<CEZTSprite*>(GetTargetSprite(sprite, TargetSelector::kEzt, kLookRange));
        // A null search result stays null through the cast, so one test covers both no target and
        // a target that is not a crystal.
        if (!crystal || crystal->m_bClaimed) {
            PassOn(seconds, sprite, extra);
            return;
        }
        // Exactly 30 pixels still counts as too far.
        if (!(GetTargetCache().m_Distance < kClaimDistance)) {
            m_pInner->Update(seconds, sprite, extra);
            return;
        }
        // Claiming uses up this update: the chain does not run, and the crystal first follows in
        // the next one.
        m_pCarried = crystal;
        m_bCarrying = 1;
        crystal->m_bClaimed = 1;
        return;
    }
    PassOn(seconds, sprite, extra);
    if (CEZTSprite* crystal = GetCarriedEZT()) {
        // Done after the chain, so the crystal takes the position the carrier has once its
        // behaviours have run.
        crystal->SetPositionFrom(sprite->GetPositionValue());
    } else {
        // The crystal has left the list or lost its claim, so the next update may look for
        // another.
        m_bCarrying = 0;
        m_pCarried = nullptr;
    }
}
