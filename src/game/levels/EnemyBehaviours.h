// The behaviour chains of the eight enemy kinds at each difficulty: which
// behaviours an enemy gets, in which order, with which tuning. The first
// added runs first, so each chain reads from the most urgent concern (keep
// clear of the others, shoot) to the idlest (wander).
#pragma once

#include <cstdint>

class CGameSprite;
struct CSpawnAssets;

// Appends the chain of the kind (below kEnemyKindCount) at the difficulty
// to the enemy. Its sequence must be set: the avoidance measures it.
// Difficulty 1, and any value but 0, 3 and 4, is tuned as Normal.
void AddEnemyBehaviours(CGameSprite* enemy, uint32_t kind, uint32_t difficulty, const CSpawnAssets& assets);
