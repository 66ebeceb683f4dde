// CTargetingAI: the base of every behaviour that looks for something to
// chase, flee, shoot or gather, and the target search they share. A search
// takes the nearest sprite of the selected kinds (TargetSelector.h) around a
// sprite on the wrap-around playfield; its answer stands for every further
// search by that sprite with that selector in the same game update, whatever
// the range (TargetCache.h), so the behaviours of one chain ask cheaply.
//
// Headings are radians in [0, 2pi) from +x toward +y; a maximum turn is a
// turn rate (radians per second) times the update's seconds.
#pragma once

#include <cstdint>

#include "game/sprites/SpriteAI.h"

class CGameSprite;
class CSpriteList;
struct CFPoint;
struct CPoint;

class CTargetingAI : public CSpriteAI {
public:
    // Clears the target cache.
    CTargetingAI();

    // Fills the cache for (sprite, selector) unless it already answers them
    // in this update. The ship and the open exit gate are taken at any
    // distance; list sprites must be collidable, not the sprite itself, and
    // within range on their nearer axis.
    static void FindTarget(CGameSprite* sprite, uint32_t selector, uint32_t range);
    // FindTarget, then its target (null for none) or its distance (only
    // meaningful with a target).
    static CGameSprite* GetTargetSprite(CGameSprite* sprite, uint32_t selector, uint32_t range);
    static float GetTargetDistance(CGameSprite* sprite, uint32_t selector, uint32_t range);
    // FindTarget, then a turn of at most maximumTurn toward the target, or
    // away from it. Without a target, toward the last answer's angle.
    static void TurnTowardTarget(CGameSprite* sprite, uint32_t selector, uint32_t range, float maximumTurn);
    static void TurnAwayFromTarget(CGameSprite* sprite, uint32_t selector, uint32_t range, float maximumTurn);
};

// Turns the sprite's heading toward wanted the short way, by at most
// maximumTurn; within slowZone of it (either side) by at most slowTurn
// instead. A slow zone of -1 has no effect. The heading stays in [0, 2pi).
void TurnToward(CGameSprite* sprite, float wanted, float maximumTurn, float slowZone, float slowTurn);

// The sprite's heading.
float GetSpriteAngle(const CGameSprite* sprite);

// One list's part of the search: the nearest sprite of list whose smaller
// wrapped axis distance from rounded does not exceed range and whose squared
// distance from position is below best. A find replaces target and best and
// shrinks range to its distance (rounded) for the lists searched after.
void FindNearestInList(CSpriteList& list, const CGameSprite* searcher, const CFPoint& position,
    const CPoint& rounded, CGameSprite*& target, uint32_t& range, float& best);

// A distance or radius as a whole number of pixels for a search: the nearest
// one, 0 for negatives and not-a-number, at most 2^30.
uint32_t RoundedRange(float pixels);
