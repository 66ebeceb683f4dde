// The weighted pick: its distribution over a million seeded draws, the rows
// that pick nothing, and that it always draws from the game's generator.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/Random.h"
#include "game/levels/LevelInfo.h"
#include "game/levels/PickWeighted.h"

namespace {

TEST(PickWeighted, AMillionDrawsFollowTheWeights)
{
    const uint32_t weights[] = { 10, 0, 30, 45, 15 };
    const uint32_t total = 100;
    constexpr uint32_t kDraws = 1000000;
    GameRandom.Seed(4711);
    std::vector<uint32_t> counts(6, 0);
    for (uint32_t i = 0; i < kDraws; ++i)
        ++counts[PickWeighted(weights, total, 5)];
    EXPECT_EQ(counts[1], 0u) << "a kind of weight 0 is never picked";
    EXPECT_EQ(counts[5], 0u) << "a row with a total always picks a kind";
    for (uint32_t kind = 0; kind < 5; ++kind) {
        const double expected = double(weights[kind]) / total;
        EXPECT_NEAR(double(counts[kind]) / kDraws, expected, expected * 0.01) << "kind " << kind;
    }
}

TEST(PickWeighted, RowsThatPickNothingAnswerTheirLength)
{
    // The goody row always passes twelve weights; all zero gives 12, which
    // item drops read as "no drop".
    const uint32_t zeros[kGoodyKindCount] = {};
    GameRandom.Seed(1);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(PickWeighted(zeros, 0, kGoodyKindCount), kGoodyKindCount);
    const uint32_t one[] = { 5 };
    EXPECT_EQ(PickWeighted(one, 5, 0), 0u);
}

TEST(PickWeighted, DrawsFromTheGameGeneratorEveryTime)
{
    const uint32_t weights[] = { 1, 1 };
    GameRandom.Seed(9);
    EffectRandom.Seed(9);
    const uint32_t gameDraws = GameRandom.GetDrawCount();
    const uint32_t effectDraws = EffectRandom.GetDrawCount();
    PickWeighted(weights, 2, 2);
    PickWeighted(weights, 2, 0);
    EXPECT_EQ(GameRandom.GetDrawCount(), gameDraws + 2);
    EXPECT_EQ(EffectRandom.GetDrawCount(), effectDraws);
}

} // namespace
