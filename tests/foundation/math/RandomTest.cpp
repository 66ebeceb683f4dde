/*
 * Checks a 250-word XOR shift-register generator against a second implementation kept beside the
 * tests. A reference and a CRandom get the same seed and are then stepped in lockstep, so while
 * the two are being compared a draw on one side needs a draw on the other. That is why some tests
 * call Next on the reference and drop the result. Fixed golden words back this up where both
 * implementations could share a mistake. Range, float and chance results are recomputed from the
 * reference words.
 */
#include "foundation/math/Random.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// A second R250, written straight from the algorithm with a ring buffer and
// modulo indices, so that layout or index mistakes in the engine's version
// do not repeat here.
class ReferenceR250 {
public:
    explicit ReferenceR250(uint32_t seed)
    {
        uint32_t state = seed;
        // The register is filled from the last word down to the first, so the first step of the
        // seed lands in word 249.
        for (int i = 249; i >= 0; --i) {
            // The product needs 64 bits because the stored word is bits 16 to 47 of state *
            // 1103515245 + 12345, while only the low 32 bits carry on as state.
            uint64_t product = static_cast<uint64_t>(state) * 1103515245ull;
            uint32_t high = static_cast<uint32_t>(product >> 32);
            uint32_t low = static_cast<uint32_t>(product);
            uint32_t next = low + 12345u;
            // Unsigned addition wraps, so a sum smaller than its operand means a carry into the
            // high half.
            uint32_t carry = next < low ? 1u : 0u;
            m_words[i] = ((high + carry) << 16) | (next >> 16);
            state = next;
        }
        for (int k = 0; k < 32; ++k) {
            // Two shifts are needed: for k = 31 a single shift by k + 1 would be a shift by 32,
            // which is undefined. For k = 0 the mask is 0x7FFFFFFF, for k = 31 it is 0.
            uint32_t below = (0xFFFFFFFFu >> k) >> 1;
            // Words 3, 10, ... 220 each get a different leading bit, which makes these 32 words
            // linearly independent under XOR, so no bit column of the register can be all zero.
            m_words[3 + 7 * k] = (m_words[3 + 7 * k] & below) | (1u << (31 - k));
        }
    }

    uint32_t Word(int index) const { return m_words[index]; }

    uint32_t Next()
    {
        // The word at the position is the one drawn 250 steps ago and the other is 147 steps old.
        // From position 147 on, the second index wraps to words already replaced in this round.
        m_words[m_position] ^= m_words[(m_position + 103) % 250];
        uint32_t result = m_words[m_position];
        m_position = (m_position + 1) % 250;
        return result;
    }

private:
    uint32_t m_words[250] = {};
    int m_position = 0;
};

CRandom Seeded(uint32_t seed)
{
    CRandom random;
    random.Seed(seed);
    return random;
}

TEST(Random, SeedingFillsTheRegisterAsTheReferenceDoes)
{
    CRandom random = Seeded(12345);
    EXPECT_EQ(random.GetWord(3), 0xB12B6107u);
    EXPECT_EQ(random.GetWord(10), 0x4636CD8Cu);

    // The seeds include zero and all ones, the ends of the range in the 64-bit product.
    for (uint32_t seed : {0u, 1u, 12345u, 0x80000000u, 0xFFFFFFFFu}) {
        CRandom generator = Seeded(seed);
        ReferenceR250 reference(seed);
        for (int i = 0; i < 250; ++i) {
            ASSERT_EQ(generator.GetWord(i), reference.Word(i)) << "seed " << seed << " word " << i;
        }
        // The diagonal words: bit 31 - k set, every bit above it clear.
        for (uint32_t k = 0; k < 32; ++k) {
            uint32_t word = generator.GetWord(3 + 7 * k);
            EXPECT_EQ(word >> (31 - k), 1u) << "seed " << seed << " k " << k;
        }
        // The generator has to report the seed it was given, not the state left after 250 filling
        // steps.
        EXPECT_EQ(generator.GetSeed(), seed);
        EXPECT_EQ(generator.GetDrawCount(), 0u);
    }
}

TEST(Random, FirstDrawsMatchGoldenSequenceAndReference)
{
    // Literal values for seed 12345; both the reference and the engine are held to them.
    const uint32_t golden[16] = {
        0x379B2804, 0x2CA56EF7, 0x9286A67D, 0xCB7C94FB, 0xCDB9BF0F, 0xF25D5D19, 0x7FFA1F46, 0x4DFDCDBF,
        0x51FAD27C, 0xB9779F6F, 0xAAEB7E37, 0x7B61ADCA, 0x0C572D02, 0x7682247F, 0x0FB06B04, 0x070E2498,
    };
    CRandom random = Seeded(12345);
    ReferenceR250 reference(12345);
    for (uint32_t expected : golden) {
        uint32_t referenceWord = reference.Next();
        ASSERT_EQ(referenceWord, expected);
        ASSERT_EQ(random.NextWord(), expected);
    }
    // Far enough for both indices to wrap several times.
    for (int i = 16; i < 2000; ++i) {
        ASSERT_EQ(random.NextWord(), reference.Next()) << "draw " << i;
    }
    EXPECT_EQ(random.GetDrawCount(), 2000u);
}

TEST(Random, ReseedingRestartsTheSequence)
{
    CRandom a = Seeded(777);
    CRandom b = Seeded(777);
    a.NextWord();
    a.NextWord();
    // Two draws have changed words 0 and 1 and moved the position, so seeding must restore both.
    // The 300 compared draws go past one full round of 250.
    a.Seed(777);
    EXPECT_EQ(a.GetDrawCount(), 0u);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(a.NextWord(), b.NextWord());
    }
}

uint32_t g_fakeTick = 0;
uint32_t FakeTick() { return g_fakeTick; }

TEST(Random, TickSeedingUsesTheMillisecondTick)
{
    g_fakeTick = 4242;
    // The fake tick must be in place before the default constructor runs, because that constructor
    // seeds from it.
    platform::SetTickSource(FakeTick);
    CRandom built;
    // Seed 1 is set explicitly, so a SeedFromTickCount that did nothing would leave GetSeed at 1
    // instead of 4242.
    CRandom reseeded = Seeded(1);
    reseeded.SeedFromTickCount();
    // Taken out before the first ASSERT, which returns from the test on failure and would leave
    // the fake installed for later tests.
    platform::SetTickSource(nullptr);

    EXPECT_EQ(built.GetSeed(), 4242u);
    EXPECT_EQ(reseeded.GetSeed(), 4242u);
    ReferenceR250 reference(4242);
    for (int i = 0; i < 20; ++i) {
        uint32_t expected = reference.Next();
        ASSERT_EQ(built.NextWord(), expected);
        ASSERT_EQ(reseeded.NextWord(), expected);
    }
}

TEST(Random, GetIntIsTheHighHalfOfTheProduct)
{
    CRandom random = Seeded(99);
    ReferenceR250 reference(99);

    EXPECT_EQ(random.GetInt(0), 0u);
    EXPECT_EQ(random.GetDrawCount(), 0u) << "n = 0 must not draw";

    EXPECT_EQ(random.GetInt(1), 0u);
    // GetInt(1) can only give 0 but consumes a word, so the reference must step too.
    reference.Next();
    EXPECT_EQ(random.GetDrawCount(), 1u) << "n = 1 still draws";

    for (uint32_t n : {2u, 6u, 100u, 65535u, 0x80000000u, 0xFFFFFFFFu}) {
        for (int i = 0; i < 50; ++i) {
            // A 32-bit word times n, shifted down by 32, is always below n: with n = 6, word
            // 0x80000000 gives 3.
            uint32_t expected = static_cast<uint32_t>((static_cast<uint64_t>(reference.Next()) * n) >> 32);
            uint32_t value = random.GetInt(n);
            ASSERT_EQ(value, expected);
            ASSERT_LT(value, n);
        }
    }
}

TEST(Random, GetIntInRangeCoversBothEnds)
{
    CRandom random = Seeded(5);
    EXPECT_EQ(random.GetIntInRange(5, 5), 5);

    // The full span adds a raw word to low, wrapping.
    ReferenceR250 reference(5);
    // The range 5 to 5 above used up one draw.
    reference.Next();
    EXPECT_EQ(random.GetIntInRange(INT32_MIN, INT32_MAX), static_cast<int32_t>(reference.Next() + 0x80000000u));

    bool sawLow = false;
    bool sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // Six values are possible, so 2000 draws from this fixed seed should meet both ends.
        int32_t value = random.GetIntInRange(-3, 2);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 2);
        sawLow |= value == -3;
        sawHigh |= value == 2;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);

    // A span wider than INT32_MAX wraps correctly instead of overflowing.
    for (int i = 0; i < 200; ++i) {
        int32_t value = random.GetIntInRange(-2000000000, 2000000000);
        ASSERT_GE(value, -2000000000);
        ASSERT_LE(value, 2000000000);
    }
}

TEST(Random, GetFloatInRangeScalesTheWordInSinglePrecision)
{
    CRandom random = Seeded(31337);
    ReferenceR250 reference(31337);

    EXPECT_EQ(random.GetFloatInRange(2.0f, 2.0f), 2.0f);
    // Equal ends still cost a draw, which the reference has to follow.
    reference.Next();

    for (int i = 0; i < 500; ++i) {
        float low = -1.5f;
        float high = 10.25f;
        uint32_t word = reference.Next();
        // Exact product in long double, then one rounding to float.
        float product = static_cast<float>(static_cast<long double>(high - low) * word / 4294967296.0L);
        float value = random.GetFloatInRange(low, high);
        ASSERT_EQ(value, low + product) << "word " << word;
        ASSERT_GE(value, low);
        // The upper end is included: a word near 2^32 can round the product up to the full 11.75,
        // giving exactly 10.25.
        ASSERT_LE(value, high);
    }
}

TEST(Random, RollChanceOverStepsThresholds)
{
    CRandom random = Seeded(2024);
    ReferenceR250 reference(2024);
    // Three rolls per pass make the 3000 draws skipped on the reference below. A chance of 1 gives
    // bound 65535, and the scaled draw never exceeds 65534, so it always hits.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_FALSE(random.RollChanceOverSteps(0.0f, 5.0f));
        ASSERT_TRUE(random.RollChanceOverSteps(1.0f, 1.0f));
        ASSERT_FALSE(random.RollChanceOverSteps(0.5f, 0.0f)) << "no steps, no chance";
    }
    for (int i = 0; i < 3000; ++i) {
        reference.Next();
    }
    EXPECT_EQ(random.GetDrawCount(), 3000u) << "every roll draws once";

    // 1 - 0.75^2 = 0.4375: the bound is 28671.
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        // The roll scales its word to 0..65534 and hits below the bound; 0.4375 * 65535 = 28671.56
        // is cut to 28671.
        uint32_t draw = static_cast<uint32_t>((static_cast<uint64_t>(reference.Next()) * 65535u) >> 32);
        bool hit = random.RollChanceOverSteps(0.25f, 2.0f);
        ASSERT_EQ(hit, draw < 28671u) << "draw " << draw;
        hits += hit;
    }
    EXPECT_NEAR(hits / 4000.0, 0.4375, 0.03);

    // Chances outside [0, 1] or NaN still draw and give a defined answer.
    uint32_t before = random.GetDrawCount();
    EXPECT_FALSE(random.RollChanceOverSteps(NAN, 1.0f));
    EXPECT_TRUE(random.RollChanceOverSteps(3.0f, 1.0f));
    EXPECT_FALSE(random.RollChanceOverSteps(-1.0f, 1.0f));
    EXPECT_EQ(random.GetDrawCount(), before + 3);
}

TEST(Random, GlobalGeneratorsExist)
{
    EXPECT_EQ(&GetGlobalRandom(), &GetGlobalRandom());
    EXPECT_NE(&GetGlobalRandom(), &GameRandom);
    EXPECT_NE(&GameRandom, &EffectRandom);
    // Only the range is checked, since this test does not seed the shared generators.
    EXPECT_LT(GameRandom.GetInt(10), 10u);
    EXPECT_LT(EffectRandom.GetInt(10), 10u);
}

}  // namespace
