/*
 * Checks MulDiv on a table of a * b / c with the exact results expected.
 */
#include "platform/IntegerMath.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(IntegerMath, MulDivRoundsHalfAwayFromZeroAndFlagsOverflow)
{
    struct Case {
        int32_t a, b, c, expected;
    };
    // The quotient has to fit, not the product: INT_MIN * 2 / 2 is fine, while 2^30 * 4 / 2 = 2^31
    // gives -1. A -1 can also be a true result, as for -2 * 1 / 3, so it does not prove a failure.
    const Case cases[] = {
        {3, 256, 4, 192},
        {10, 1, 4, 3},     // 2.5 -> 3
        {-10, 1, 4, -3},   // -2.5 -> -3
        {10, -1, 4, -3},
        {-10, -1, 4, 3},
        {10, 1, -4, -3},   // a negative divisor flips the sign only
        {9, 1, 4, 2},      // 2.25 -> 2
        {11, 1, 4, 3},     // 2.75 -> 3
        {2, 1, 3, 1},      // 0.67 -> 1
        {1, 1, 3, 0},      // 0.33 -> 0
        {-2, 1, 3, -1},
        {0, 5, 7, 0},
        {5, 7, 0, -1},     // divisor 0
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // needs the 64-bit intermediate
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {INT_MIN, 1, -1, -1},                 // 2^31 does not fit
        {INT_MAX, 2, 1, -1},
        {INT_MIN, 2, 2, INT_MIN},
        {1 << 30, 4, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

}  // namespace
