// Which enemy a credit of the credits run brings: a kind picked by the
// weights of the level's current wave, as the waves pick theirs.
#pragma once

#include <cstdint>

class CLevelInfo;

// PickWeighted over the current wave's eight enemy factors (GameRandom);
// kEnemyKindCount ("none") for a level without a wave or without weights.
uint32_t PickCreditEnemyKind(const CLevelInfo& level);
