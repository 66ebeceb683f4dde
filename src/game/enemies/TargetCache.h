// The target search's answer, kept for the rest of the game update: the
// several behaviours of one sprite ask the same question, and a chain of
// five or six behaviours on each of many enemies would otherwise walk the
// sprite lists again and again. One record for the whole process; the
// search (TargetingAI.h) fills it.
//
// It is cleared at the start of every game update, whenever a sprite list
// deletes a sprite (so a freed sprite is never answered, even when a new
// sprite takes its address within the same update), when a behaviour that
// searches is made, and when the game object changes its ship or gate.
#pragma once

#include <cstdint>

class CGameSprite;

struct CTargetCache {
    // Null when the search found nothing.
    CGameSprite* m_pTarget = nullptr;
    // Radians in [0, 2pi] from the searcher toward the target.
    float m_Angle = 0.0f;
    // Pixels; kept from an earlier answer when there is no target.
    float m_Distance = 0.0f;
    // The key: the game's update count, the searcher and its selector.
    uint32_t m_UpdateCount = 0;
    const CGameSprite* m_pSearcher = nullptr;
    uint32_t m_Selector = 0;
};

// The process's cache, read-only; the search writes it.
const CTargetCache& GetTargetCache();
CTargetCache& GetWritableTargetCache();
// Back to no target, angle and distance 0, key zero. Also makes sure the
// sprite lists tell the cache about every sprite they delete.
void ClearTargetCache();
// How many searches walked the lists and how many the cache answered, since
// the process started; for measuring.
struct CTargetSearchCounts {
    uint64_t m_Searches = 0;
    uint64_t m_CacheAnswers = 0;
};
CTargetSearchCounts& GetTargetSearchCounts();
