// The box test across the seams of the wrap-around world: every small run
// pair, on worlds of either sign and of no size, against the plain reading
// of "overlap directly or with one run moved by one world size either way".
#include <gtest/gtest.h>

#include <cstdint>

#include "game/sprites/CollisionBounds.h"

namespace {

bool MeetsByDefinition(int64_t low, int64_t high, int64_t otherLow, int64_t otherHigh, int64_t size)
{
    for (const int64_t shift : { int64_t(0), -size, size }) {
        if (low + shift < otherHigh && otherLow < high + shift)
            return true;
    }
    return false;
}

TEST(CollisionBoundsTest, RunsMeetExactlyWhenAShiftOfNoneOrOneWorldMakesThemOverlap)
{
    // Empty and reversed runs included: neither ever meets anything.
    for (const int64_t size : { int64_t(0), int64_t(5), int64_t(8), int64_t(-8) }) {
        uint32_t meetings = 0;
        for (int64_t low = -9; low <= 9; ++low)
            for (int64_t high = -9; high <= 9; ++high)
                for (int64_t otherLow = -9; otherLow <= 9; ++otherLow)
                    for (int64_t otherHigh = -9; otherHigh <= 9; ++otherHigh) {
                        const bool expected = MeetsByDefinition(low, high, otherLow, otherHigh, size);
                        ASSERT_EQ(RunsMeetAcrossSeam(low, high, otherLow, otherHigh, size), expected)
                            << "[" << low << ", " << high << ") and [" << otherLow << ", " << otherHigh
                            << ") on a world of " << size;
                        meetings += expected ? 1 : 0;
                    }
        EXPECT_GT(meetings, 0u);
    }
}

TEST(CollisionBoundsTest, BoundsMeetAcrossTheSeamOnBothAxes)
{
    const CRect world { 0, 0, 100, 80 };
    const CRect box { -4, -4, 4, 4 };
    struct Case {
        CPoint a, b;
        bool meet;
    };
    const Case cases[] = {
        { { 50, 40 }, { 55, 44 }, true },
        { { 50, 40 }, { 58, 40 }, false },   // edges touch: half-open runs
        { { 2, 40 }, { 97, 40 }, true },     // across the left and right seam
        { { 50, 1 }, { 50, 78 }, true },     // across the top and bottom seam
        { { 2, 1 }, { 97, 78 }, true },      // across both at the corner
        { { 2, 40 }, { 90, 40 }, false },
        { { -150, 40 }, { 50, 40 }, false }, // two worlds away is not tried
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollisionBoundsMeet(box, c.a, box, c.b, world), c.meet) << c.a.x << "," << c.a.y << " and " << c.b.x
                                                                          << "," << c.b.y;
}

} // namespace
