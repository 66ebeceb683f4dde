/*
 * Joins the worm's head to a CMaceChain that hangs from it and passes updates, drawing, collision
 * and layout on to that body. The head is updated first, so the links follow it to its new place
 * in the same step, and drawn last, so it lies on top.
 */
#include "game/sprites/DeathWormSprite.h"

#include "foundation/math/Random.h"
#include "game/core/DrovaGame.h"
#include "game/sprites/MaceChain.h"

namespace {

constexpr GameSequence kBursts[]
    = { GameSequence::SmallGore, GameSequence::LargeGore, GameSequence::SmallFire, GameSequence::LargeFire };

CSequence* GameSequenceOrNull(GameSequence id)
{
    CDrovaGame* game = GetDrovaGame();
    return game ? game->GetGameSequence(id) : nullptr;
}

} // namespace

CDeathWormSprite::CDeathWormSprite()
    : m_pBody(
        std::make_unique<CMaceChain>(this, kBodyLinks, GameSequenceOrNull(GameSequence::DeathWormSegment),
            0.0f, GameSequenceOrNull(GameSequence::DeathWormTail), 0.0f, nullptr))
{
}

CDeathWormSprite::~CDeathWormSprite()
{
    CDrovaGame* game = GetDrovaGame();
    // The body is a member and outlives this loop, so its links still have positions for the
    // bursts.
    for (CGameSprite* link = m_pBody->GetHead(); link; link = link->GetNextInList()) {
        // Drawn even without a game, so the generator advances once per link either way.
        const uint32_t pick = EffectRandom.GetInt(4);
        if (game)
            game->SpawnEffectAt(link, game->GetGameSequence(kBursts[pick]), 1.0f, nullptr);
    }
}

void CDeathWormSprite::Draw(CFrameInterface* target)
{
    if (!IsMaterialising())
        m_pBody->DrawAll(target);
    CWorldSprite::Draw(target);
}

void CDeathWormSprite::Update(float seconds)
{
    CWorldSprite::Update(seconds);
    m_pBody->UpdateAll(seconds);
}

bool CDeathWormSprite::CollidesWithBody(CGameSprite* sprite)
{
    if (!sprite || !(GetFlags() & kCollidable))
        return false;
    return m_pBody->CollideWithSprite(nullptr, nullptr, sprite, nullptr, nullptr, false)
        || CollidesWith(nullptr, sprite, nullptr);
}

void CDeathWormSprite::LayOut()
{
    m_pBody->LayOut();
}
