/*
 * Builds a chain of sprites in which each link hangs from the one before it, and draws the charge
 * dots and the links. The constructor fills the list from the anchor outward, so list order is
 * also hanging order, and LayOut and DrawAll both rely on that. The charge dot's sequence is kept
 * in the game object, so later draws need no search by name.
 */
#include "game/sprites/MaceChain.h"

#include "game/core/DrovaGame.h"
#include "game/sprites/ChainLink.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/sequences/Sequence.h"
#include "graphics/frames/sequences/SequenceList.h"

namespace {

// The charge dot, looked up by name once.
CFrame* ChargeDotFrame()
{
    CDrovaGame* game = GetDrovaGame();
    if (!game)
        return nullptr;
    CSequence* dots = game->GetGameSequence(GameSequence::MaceActiveDot);
    if (!dots) {
        dots = GetSequenceByName(GetSequenceList(), "MaceActiveDot");
        game->SetGameSequence(GameSequence::MaceActiveDot, dots);
    }
    return dots && dots->GetFrameCount() > 0 ? dots->GetFrame(0) : nullptr;
}

} // namespace

CMaceChain::CMaceChain(CGameSprite* anchor, uint32_t n, CSequence* linkSequence, float linkDrag,
    CSequence* endSequence, float endDrag, CAudio* endClankSound)
{
    // The count includes the end link: 5 gives four middle links and the end, while 0 to 2 give
    // one middle link and the end.
    const uint32_t count = n < 3 ? 2 : n;
    CGameSprite* before = anchor;
    for (uint32_t i = 0; i + 1 < count; ++i) {
        auto* link = new CChainLink(linkSequence, before, i == 0, nullptr);
        link->SetDrag(linkDrag);
        Add(link);
        before = link;
    }
    auto* end = new CChainLink(endSequence, before, false, endClankSound);
    end->SetDrag(endDrag);
    Add(end);
}

CChainLink* CMaceChain::GetFirstLink() const
{
    return dynamic_cast<CChainLink*>(GetHead());
}

CChainLink* CMaceChain::GetLink(uint32_t index) const
{
    return dynamic_cast<CChainLink*>(GetAt(index));
}

void CMaceChain::LayOut()
{
    // Front to back matters: each link is placed on its predecessor, which must already be in its
    // new place.
    for (CGameSprite* s = GetHead(); s; s = s->GetNextInList()) {
        if (auto* link = dynamic_cast<CChainLink*>(s))
            link->LayOutOnPredecessor();
    }
}

void CMaceChain::DrawAll(CFrameInterface* target)
{
    if (m_Charges > 0 && target) {
        const uint32_t links = GetCount();
        // With 3 charges on 10 links, i takes 0 and 2, so two dots appear. One charge shows none,
        // and the test for n >= 2 also keeps the unsigned n - 2 from wrapping.
        const uint32_t n = uint32_t(m_Charges) < links ? uint32_t(m_Charges) : links;
        CFrame* dot = ChargeDotFrame();
        // A dot on every second link, one fewer than the charges.
        for (uint32_t i = 0; dot && n >= 2 && i <= 2 * (n - 2); i += 2) {
            CGameSprite* link = GetAt(i);
            // With many charges the index can pass the end of the chain: 10 charges on 10 links
            // allow i up to 16, and the dots stop at the last link that exists.
            if (!link)
                break;
            const CColor tint(255, 255, 255, CBlitTrans::GetInstance().GetOpacityIndex());
            const CFPoint& at = link->GetPositionValue();
            CBlitXParams blit(dot, at.x, at.y, 0.0f, 1.0f, 1.0f, tint, 0, 0.0f, 0.0f, true);
            target->Render(&blit);
        }
    }
    CSpriteList::DrawAll(target);
}
