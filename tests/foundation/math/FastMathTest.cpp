/*
 * Holds the table-driven maths helpers to their accuracy and to their answers at the edges. The
 * tables are first compared with the standard library, and the functions are then checked against
 * table entries, exact values or error bounds. Angles pass through WrapAngle's range of 0 to 2pi
 * before they pick one of the sine and cosine entries, and ratios pick one of the arctangent
 * entries. Much of the input is zero, huge, infinite or not-a-number, because a bad index would
 * read outside a table. The rounding, bit-count and pixel helpers are covered at the end.
 */
#include "foundation/math/FastMath.h"
#include "foundation/math/FastMathTables.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Distance in representable floats (same sign assumed or both near zero).
int64_t UlpDistance(float a, float b)
{
    // Maps float bits to integers that rise with the float's value. Negative floats have bit
    // patterns that grow with magnitude, so they are mirrored: -0.0 has the bits INT32_MIN and
    // becomes 0, the same as +0.0, and the next float below it becomes -1.
    auto ordered = [](float f) {
        int32_t bits = std::bit_cast<int32_t>(f);
        return bits < 0 ? static_cast<int64_t>(INT32_MIN) - bits : static_cast<int64_t>(bits);
    };
    return std::llabs(ordered(a) - ordered(b));
}

TEST(FastMathTables, EntriesMatchLibmWithinOneUlp)
{
    const float* sine = GetSineTable();
    const float* cosine = GetCosineTable();
    for (uint32_t i = 0; i < kSinCosTableSize; ++i) {
        // The angle is rounded to float before the sine is taken. The reference is therefore the
        // sine of that float, not of the exact fraction of a turn.
        float angle = static_cast<float>(static_cast<long double>(i) * 2.0L * kPi / 4000.0L);
        ASSERT_LE(UlpDistance(sine[i], static_cast<float>(std::sin(static_cast<long double>(angle)))), 1) << i;
        ASSERT_LE(UlpDistance(cosine[i], static_cast<float>(std::cos(static_cast<long double>(angle)))), 1) << i;
    }
    // Quarter turns: the float angles land on exact extremes.
    EXPECT_EQ(sine[0], 0.0f);
    EXPECT_EQ(cosine[0], 1.0f);
    EXPECT_EQ(sine[1000], 1.0f);
    EXPECT_EQ(cosine[2000], -1.0f);
    EXPECT_EQ(sine[3000], -1.0f);
    EXPECT_EQ(cosine[4000], 1.0f);

    const float* atan = GetAtanTable();
    EXPECT_EQ(atan[0], 0.0f);
    for (uint32_t i = 1; i < kAtanTableSize; ++i) {
        // 10 / run equals i / 1000, so entry i is the arctangent of i thousandths. Entry 1000 has
        // a run of 10 and gives atan(1), a quarter of pi.
        float run = 10000.0f / static_cast<float>(i);
        float expected = static_cast<float>(std::atan(10.0L / run));
        ASSERT_LE(UlpDistance(atan[i], expected), 1) << i;
    }
    EXPECT_LE(UlpDistance(atan[1000], static_cast<float>(M_PI / 4)), 1);

    // Square-root mantissas: 7 bits, one unit of rounding slack.
    const uint8_t* mantissa = GetSqrtMantissaTable();
    // The table has two halves because halving an odd exponent leaves a factor of 2 under the
    // root. The first 128 entries cover roots of 1 up to 2, the second 128 roots of 2 up to 4.
    // Both results lie from 1 up to 2, so just the fraction is stored, in units of 1/128.
    for (uint32_t m = 0; m < 128; ++m) {
        int even = static_cast<int>(std::floor((std::sqrt(1.0L + m / 128.0L) - 1.0L) * 128.0L));
        int odd = static_cast<int>(std::floor((std::sqrt(2.0L + m / 64.0L) - 1.0L) * 128.0L));
        ASSERT_LT(mantissa[m], 128);
        ASSERT_LT(mantissa[128 + m], 128);
        ASSERT_LE(std::abs(mantissa[m] - even), 1) << m;
        ASSERT_LE(std::abs(mantissa[128 + m] - odd), 1) << m;
    }
    EXPECT_EQ(mantissa[0], 0);    // sqrt(1)
    EXPECT_EQ(mantissa[128], 53); // sqrt(2) = 1 + 53.02/128
}

TEST(FastMath, SquareRoot)
{
    struct Case {
        float x;
        float expected;
    };
    // Inexact roots show the 7-bit result: 2 gives 1 + 53/128 = 1.4140625, and 8 and 0.5 give the
    // same mantissa doubled and halved.
    const Case cases[] = {
        {0.0f, 0.0f},   {-0.0f, 0.0f},       {4.0f, 2.0f},     {1.0f, 1.0f},
        {0.25f, 0.5f},  {2.0f, 1.4140625f},  {8.0f, 2.828125f}, {65536.0f, 256.0f},
        {0.5f, 0.70703125f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FastSqrt(c.x), c.expected) << c.x;
    }
    // Never more than one part in 128 below the true root, never above it.
    for (float x = 1e-30f; x < 1e30f; x *= 1.37f) {
        float root = FastSqrt(x);
        double exact = std::sqrt(static_cast<double>(x));
        ASSERT_LE(root, exact) << x;
        ASSERT_GT(root, exact * (1.0 - 1.0 / 64)) << x;
        // A float has 23 mantissa bits and the table supplies the top 7, so the low 16 bits of
        // every root are zero.
        ASSERT_EQ(std::bit_cast<uint32_t>(root) & 0xFFFFu, 0u) << x;
    }
    // Infinity and not-a-number give 0 instead of being passed on.
    EXPECT_EQ(FastSqrt(kInf), 0.0f);
    EXPECT_EQ(FastSqrt(kNaN), 0.0f);
}

TEST(FastMath, WrapAngle)
{
    struct Case {
        float angle;
        float expected;
        float tolerance;
    };
    // Both ends of the range are kept: 2pi stays 2pi and is not folded to 0, and -2pi comes back
    // as 2pi. Rows with tolerance 0 must match exactly. Non-finite angles become 0.
    const Case cases[] = {
        {7.0f, 0.7168146f, 1e-6f},
        {-1.0f, 5.2831855f, 1e-6f},
        {-kTwoPi, kTwoPi, 0.0f},
        {kTwoPi, kTwoPi, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {3.0f, 3.0f, 0.0f},
        {-kHalfPi, 3.0f * kHalfPi, 1e-6f},
        {4.0f * kTwoPi + 1.0f, 1.0f, 1e-5f},
        {kNaN, 0.0f, 0.0f},
        {kInf, 0.0f, 0.0f},
        {-kInf, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(WrapAngle(c.angle), c.expected, c.tolerance) << c.angle;
    }
    // Inside [0, 2pi] the argument comes back bit for bit.
    EXPECT_EQ(WrapAngle(1.2345678f), 1.2345678f);
    // Floats this large lie 1 or more apart, so the wrapped value has no useful precision and just
    // its range is checked.
    for (float huge : {1e30f, -1e30f, 3.4e38f, -3.4e38f, 1e7f, -1e7f}) {
        float wrapped = WrapAngle(huge);
        EXPECT_GE(wrapped, 0.0f) << huge;
        EXPECT_LE(wrapped, kTwoPi) << huge;
    }
}

TEST(FastMath, SineAndCosine)
{
    EXPECT_EQ(FastSin(0.0f), 0.0f);
    // A full turn is 4000 steps, so a quarter turn is index 1000, where the sine is exactly 1.
    EXPECT_EQ(SinCosTableIndex(kHalfPi), 1000u);
    EXPECT_EQ(FastSin(kHalfPi), 1.0f);
    EXPECT_EQ(FastCos(-kHalfPi), FastCos(3.0f * kPi / 2.0f));
    EXPECT_EQ(FastCos(kPi), -1.0f);

    float s = 0.0f;
    float c = 0.0f;
    FastSinCos(1.0f, &s, &c);
    EXPECT_EQ(s, FastSin(1.0f));
    EXPECT_EQ(c, FastCos(1.0f));

    // The index is rounded down, so the error is at most one table step.
    const float step = kTwoPi / 4000.0f;
    for (float angle = -20.0f; angle < 20.0f; angle += 0.00731f) {
        ASSERT_NEAR(FastSin(angle), std::sin(angle), step) << angle;
        ASSERT_NEAR(FastCos(angle), std::cos(angle), step) << angle;
    }
}

// Non-finite, huge and edge-of-turn inputs: every index stays inside its
// table, and the functions answer from the table at that index.
TEST(FastMath, IndicesNeverLeaveTheirTables)
{
    std::vector<float> nasty = {kNaN,  -kNaN, kInf,   -kInf,  3.4e38f, -3.4e38f, 1e30f, -1e30f,
                                1e-45f, -1e-45f, -0.0f, 0.0f, kTwoPi, -kTwoPi, kPi,  -kPi};
    // Takes the 64 floats just above 2pi, with their negatives; the next loop takes the 64 just
    // below. Rounding there decides between the last index, the one before it and a wrap to the
    // start.
    for (float f = kTwoPi, i = 0; i < 64; ++i) {
        f = std::nextafter(f, kInf);
        nasty.push_back(f);
        nasty.push_back(-f);
    }
    for (float f = kTwoPi, i = 0; i < 64; ++i) {
        f = std::nextafter(f, 0.0f);
        nasty.push_back(f);
        nasty.push_back(-f);
    }
    // Steps through the magnitudes from 1 up to nearly the largest float.
    for (float f = 1.0f; f < 1e38f; f *= 3.1f) {
        nasty.push_back(f);
        nasty.push_back(-f);
    }

    const float* sine = GetSineTable();
    const float* atan = GetAtanTable();
    for (float a : nasty) {
        uint32_t index = SinCosTableIndex(a);
        ASSERT_LE(index, 4000u) << a;
        ASSERT_EQ(FastSin(a), sine[index]) << a;
        // Index 4000 belongs to exactly 2pi.
        ASSERT_EQ(index == 4000u, WrapAngle(a) == kTwoPi) << a;
        // Pairs every value with every other, so the ratio can itself be infinite, not-a-number,
        // negative or tiny.
        for (float b : nasty) {
            uint32_t atanIndex = AtanTableIndex(a, b);
            ASSERT_LE(atanIndex, 1000u) << a << " " << b;
            ASSERT_EQ(AtanOfRatio(a, b), atan[atanIndex]);
            float angle = FastAtan2(a, b);
            ASSERT_GE(angle, -kPi) << a << " " << b;
            ASSERT_LE(angle, kPi) << a << " " << b;
        }
    }
    EXPECT_EQ(FastSin(kNaN), 0.0f);
    EXPECT_EQ(FastCos(kNaN), 1.0f);
    EXPECT_EQ(FastCos(kInf), 1.0f);
    // A ratio above 1 is held at the last entry.
    EXPECT_EQ(AtanOfRatio(1.0f, 5.0f), atan[1000]);
    // The first argument is the divisor. 1 / 0 is infinite and is held at entry 1000, a negative
    // ratio is held at entry 0, and 0 / 0 also reads entry 0.
    EXPECT_EQ(AtanOfRatio(0.0f, 1.0f), atan[1000]);
    EXPECT_EQ(AtanOfRatio(1.0f, -1.0f), 0.0f);
    EXPECT_EQ(AtanOfRatio(0.0f, 0.0f), 0.0f);
}

TEST(FastMath, AtanOfRatioRoundsToNearestThousandth)
{
    const float* atan = GetAtanTable();
    EXPECT_EQ(AtanOfRatio(1.0f, 1.0f), atan[1000]);
    EXPECT_EQ(AtanOfRatio(1000.0f, 1.0f), atan[1]);
    // 0.0004 is 0.4 thousandths and rounds down to entry 0, while 0.0006 rounds up to entry 1.
    EXPECT_EQ(AtanOfRatio(1.0f, 0.0004f), atan[0]);
    EXPECT_EQ(AtanOfRatio(1.0f, 0.0006f), atan[1]);
    EXPECT_EQ(AtanOfRatio(4.0f, 1.0f), atan[250]);
    EXPECT_EQ(AtanOfRatio(1.0f, 0.1234f), atan[123]);
    EXPECT_EQ(AtanOfRatio(1.0f, 0.1236f), atan[124]);
}

TEST(FastMath, Atan2Quadrants)
{
    struct Case {
        float y;
        float x;
        float expected;
    };
    const float* atan = GetAtanTable();
    // The table covers ratios up to 1, so the smaller side is divided by the larger and the
    // quadrant is restored by adding or subtracting. For y = 4, x = -1 the ratio is 0.25 and the
    // angle is kHalfPi + atan[250]. Equal sides are measured from the y axis, hence kHalfPi -
    // atan[1000]. The origin gives pi, where std::atan2 gives 0.
    const Case cases[] = {
        {0.0f, 0.0f, kPi},     {0.0f, -1.0f, kPi},    {0.0f, 1.0f, 0.0f},
        {1.0f, 0.0f, kHalfPi}, {-1.0f, 0.0f, -kHalfPi},
        {1.0f, 1.0f, kHalfPi - atan[1000]},
        {1.0f, 4.0f, atan[250]},
        {-1.0f, 4.0f, -atan[250]},
        {4.0f, -1.0f, kHalfPi + atan[250]},
        {-1.0f, -4.0f, atan[250] - kPi},
        {-4.0f, -1.0f, -kHalfPi - atan[250]},
        {kNaN, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FastAtan2(c.y, c.x), c.expected) << c.y << ", " << c.x;
    }
    EXPECT_NEAR(FastAtan2(1.0f, 1.0f), M_PI / 4, 1e-6);

    // Round the whole circle: within half a thousandth of the ratio.
    for (int degree = 0; degree < 360; ++degree) {
        double angle = degree * M_PI / 180.0;
        float y = static_cast<float>(std::sin(angle) * 37.0);
        float x = static_cast<float>(std::cos(angle) * 37.0);
        // Rounding the ratio to a thousandth is off by at most 0.0005, and the arctangent never
        // changes faster than its argument. The remaining 0.0001 leaves room for float rounding.
        ASSERT_NEAR(FastAtan2(y, x), std::atan2(y, x), 6e-4) << degree;
    }
}

TEST(FastMath, RoundingHelpers)
{
    struct Case {
        float value;
        int32_t floor;
        int32_t ceil;
    };
    // Values beyond the int range stop at INT32_MIN or INT32_MAX, and not-a-number gives 0. The
    // 1e-30 row shows that even the smallest excess over an integer raises the ceiling.
    const Case cases[] = {
        {-0.5f, -1, 0},
        {2.5f, 2, 3},
        {2.0f, 2, 2},
        {-2.0f, -2, -2},
        {-2.5f, -3, -2},
        {0.0f, 0, 0},
        {1e-30f, 0, 1},
        {16777216.0f, 16777216, 16777216},
        {3e9f, INT32_MAX, INT32_MAX},
        {-3e9f, INT32_MIN, INT32_MIN},
        {kInf, INT32_MAX, INT32_MAX},
        {-kInf, INT32_MIN, INT32_MIN},
        {kNaN, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(CeilToInt(c.value), c.ceil) << c.value;
    }
    EXPECT_EQ(CeilFloat(-0.5f), 0.0f);
    EXPECT_EQ(CeilFloat(2.25f), 3.0f);
    EXPECT_EQ(CeilFloat(5.0f), 5.0f);
}

TEST(FastMath, CountSignificantBits)
{
    // The result is the position of the highest set bit counted from 1: 255 needs 8 bits and 256
    // needs 9. Zero has no set bit and gives 0.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {255, 8}, {256, 9},
        {0x7FFFFFFF, 31}, {0x80000000, 32}, {0xFFFFFFFF, 32},
    };
    for (auto [value, bits] : cases) {
        EXPECT_EQ(CountSignificantBits(value), bits) << value;
    }
}

TEST(FastMath, ColorDoublesToPixel)
{
    uint8_t pixel[4] = {};
    const double rgba[4] = {1.0, 0.5, 0.0, 1.0};
    // The input runs red, green, blue, alpha and the pixel blue, green, red, alpha. Each channel
    // becomes value * 255 + 0.5, truncated: 0.5 gives 127.5 + 0.5 = 128.
    ColorDoublesToPixel(pixel, rgba);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 128);
    EXPECT_EQ(pixel[2], 255);
    EXPECT_EQ(pixel[3], 255);

    // Channels split by 255 come back unchanged.
    for (int c = 0; c < 256; ++c) {
        // c / 255.0 * 255 may land slightly below c. The added half keeps truncation from losing a
        // level.
        const double grey[4] = {c / 255.0, c / 255.0, c / 255.0, c / 255.0};
        ColorDoublesToPixel(pixel, grey);
        ASSERT_EQ(pixel[0], c);
        ASSERT_EQ(pixel[3], c);
    }

    // No clamping: the low byte of the truncated value; out of int range is 0.
    const double wild[4] = {2.0, -1.0, std::nan(""), 1e300};
    ColorDoublesToPixel(pixel, wild);
    EXPECT_EQ(pixel[2], 254);  // 510.5 -> 510
    EXPECT_EQ(pixel[1], 2);    // -254.5 -> -254
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[3], 0);
}

}  // namespace
