/*
 * Finds the nearest sprite of the selected kinds and leaves the answer in the shared target cache.
 * FindTarget either lets the cached answer stand or tries the ship, the exit gate and then the
 * sprite lists, carrying the best squared distance from one to the next. The other CTargetingAI
 * methods call it first and then read target, distance or angle from the cache, so they must read
 * before another search replaces it.
 */
#include <cmath>

#include "foundation/math/FastMath.h"
#include "game/core/DrovaGame.h"
#include "game/enemies/TargetCache.h"
#include "game/enemies/TargetSelector.h"
#include "game/enemies/TargetingAI.h"
#include "game/sprites/GameSprite.h"
#include "game/world/VirtualFrame.h"
#include "game/world/WorldPixels.h"

namespace {

// Larger than any squared distance on the playfield.
constexpr float kNothingYet = 100000000.0f;

// The lists in the order they are searched, each with its selector bit.
struct ListBit {
    uint32_t bit;
    SpriteListId list;
};
// On equal distances the earlier candidate stays, since a later one must be strictly nearer: the
// ship goes before the gate, and both before these lists in this order.
constexpr ListBit kSearchOrder[] = {
    { TargetSelector::kEnemies, SpriteListId::Enemies },
    { TargetSelector::kDebris, SpriteListId::Debris },
    { TargetSelector::kGoodies, SpriteListId::Goodies },
    { TargetSelector::kEzt, SpriteListId::Ezt },
    { TargetSelector::kFriendly, SpriteListId::PlayerShots },
    { TargetSelector::kMines, SpriteListId::Mines },
};

bool IsCollidable(const CGameSprite& sprite)
{
    return (sprite.GetFlags() & CGameSprite::kCollidable) != 0;
}

} // namespace

uint32_t RoundedRange(float pixels)
{
    const int32_t rounded = NearestPixel(pixels);
    return rounded > 0 ? uint32_t(rounded) : 0u;
}

// Clearing the cache also installs the deletion hook, so the hook is in place before a newly made
// behaviour can search.
CTargetingAI::CTargetingAI()
    : CSpriteAI(1, 1)
{
    ClearTargetCache();
}

void FindNearestInList(CSpriteList& list, const CGameSprite* searcher, const CFPoint& position,
    const CPoint& rounded, CGameSprite*& target, uint32_t& range, float& best)
{
    CDrovaGame* game = GetDrovaGame();
    CVirtualFrame* playfield = game ? game->GetPlayfield() : nullptr;
    if (!playfield)
        return;
    // The world's sizes hold still over the walk.
    const CVirtualFrame::CAxisWrap wrap = playfield->GetAxisWrap();
    for (CGameSprite* s = list.GetHead(); s; s = s->GetNextInList()) {
        if (s == searcher || !(s->GetFlags() & CGameSprite::kCollidable))
            continue;
        // The nearer axis is a lower bound of the distance: a cheap first cut.
        if (CVirtualFrame::GetAxisDistance(wrap, rounded, s->GetRoundedPosition()) > range)
            continue;
        // The rounded positions serve only the cheap axis test; the choice between sprites uses
        // the exact ones.
        const float squared = playfield->GetDistanceSquared(position, s->GetPositionValue());
        if (!(squared < best))
            continue;
        target = s;
        best = squared;
        // A find at 150.3 pixels shrinks a range of 320 to 150. With a range of 400, a sprite 10
        // pixels away on one axis and 500 on the other passes the axis test and can be found, and
        // the range then stays at 400 rather than growing.
        if (float(range) * float(range) > squared)
            range = RoundedRange(FastSqrt(squared));
    }
}

void CTargetingAI::FindTarget(CGameSprite* sprite, uint32_t selector, uint32_t range)
{
    CTargetCache& cache = GetWritableTargetCache();
    CTargetSearchCounts& counts = GetTargetSearchCounts();
    CDrovaGame* game = GetDrovaGame();
    // The cache keeps its earlier answer here, which is why GetTargetSprite checks the key again.
    if (!sprite || !game)
        return;
    const uint32_t now = game->GetUpdateCount();
    // The range is not part of the key. Having found nothing is an answer too, so a fruitless
    // search is not repeated within the update.
    if (cache.m_pSearcher == sprite && cache.m_Selector == selector && cache.m_UpdateCount >= now) {
        ++counts.m_CacheAnswers;
        return;
    }
    ++counts.m_Searches;
    CVirtualFrame* playfield = game->GetPlayfield();
    CGameSprite* target = nullptr;
    if (playfield) {
        float best = kNothingYet;
        const CFPoint& position = sprite->GetPositionValue();
        const CPoint& rounded = sprite->GetRoundedPosition();
        CGameSprite* ship = game->GetShip();
        // The range is not applied to the ship or the gate, so a caller that needs a limit has to
        // compare the distance itself.
        if ((selector & TargetSelector::kShip) && ship && IsCollidable(*ship) && !game->IsShipProtected()) {
            target = ship;
            best = playfield->GetDistanceSquared(position, ship->GetPositionValue());
        }
        CGameSprite* gate = game->GetExitGate();
        if ((selector & TargetSelector::kOpenExitGate) && gate && game->IsExitGateOpen()) {
            const float squared = playfield->GetDistanceSquared(position, gate->GetPositionValue());
            if (squared < best) {
                target = gate;
                best = squared;
            }
        }
        for (const ListBit& entry : kSearchOrder) {
            if (selector & entry.bit)
                FindNearestInList(game->GetSpriteList(entry.list), sprite, position, rounded, target, range, best);
        }
        // Worked out once, for the final choice only. A direction of -pi / 2 is stored as 3 pi /
        // 2; without a target the earlier angle and distance stay.
        if (target) {
            float squared = 0.0f;
            float angle = playfield->GetDirectionAndDistance(position, target->GetPositionValue(), &squared);
            if (angle < 0.0f)
                angle += kTwoPi;
            cache.m_Angle = angle;
            cache.m_Distance = FastSqrt(squared);
        }
    }
    cache.m_pTarget = target;
    cache.m_UpdateCount = now;
    cache.m_pSearcher = sprite;
    cache.m_Selector = selector;
}

CGameSprite* CTargetingAI::GetTargetSprite(CGameSprite* sprite, uint32_t selector, uint32_t range)
{
    FindTarget(sprite, selector, range);
    const CTargetCache& cache = GetTargetCache();
    // FindTarget may have returned without searching, leaving another sprite's answer in the
    // cache; that one must not be handed out.
    return cache.m_pSearcher == sprite && cache.m_Selector == selector ? cache.m_pTarget : nullptr;
}

float CTargetingAI::GetTargetDistance(CGameSprite* sprite, uint32_t selector, uint32_t range)
{
    FindTarget(sprite, selector, range);
    return GetTargetCache().m_Distance;
}

void CTargetingAI::TurnTowardTarget(CGameSprite* sprite, uint32_t selector, uint32_t range, float maximumTurn)
{
    FindTarget(sprite, selector, range);
    TurnToward(sprite, GetTargetCache().m_Angle, maximumTurn, -1.0f, 0.0f);
}

void CTargetingAI::TurnAwayFromTarget(CGameSprite* sprite, uint32_t selector, uint32_t range, float maximumTurn)
{
    FindTarget(sprite, selector, range);
    float away = GetTargetCache().m_Angle + kPi;
    // The cached angle is at most 2 pi, so one subtraction is enough: 3 pi / 2 turned round is 5
    // pi / 2, which becomes pi / 2.
    if (away > kTwoPi)
        away -= kTwoPi;
    TurnToward(sprite, away, maximumTurn, -1.0f, 0.0f);
}
