// The weighted pick behind every choice of a kind by the factors of a level
// or a wave: kind i is picked with the chance weights[i] / total.
#pragma once

#include <cstdint>

// Draws r = GameRandom.GetInt(total), then takes the weights in order and
// subtracts each from r, taken as a signed 32-bit number; the first that
// makes it negative is picked. A kind of weight 0 is never picked. When no
// weight does (an all-zero row), the answer is count, one past the last
// kind, which the callers read as "none". total is the row's own sum; the
// draw happens even for count 0, which answers 0.
uint32_t PickWeighted(const uint32_t* weights, uint32_t total, uint32_t count);
