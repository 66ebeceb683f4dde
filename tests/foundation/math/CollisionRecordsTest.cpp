/*
 * Checks the small records used for polygon collision: a direction built from two points, a
 * segment, the shared point buffer and scratch table, and three registered performance monitors.
 * The direction and segment tests use local objects, while the others read process-wide state. The
 * shared-buffer test therefore needs those globals to be unused when it runs, and the pool test
 * measures usage as a difference from a starting count.
 */
#include "foundation/math/CollisionRecords.h"
#include "foundation/memory/SmallBlockPool.h"
#include "foundation/system/PerformanceMonitorList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(CollisionRecords, LineDirectionHasUnitVectorAndLength)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        CFPoint from;
        CFPoint to;
        bool result;
        float length;
        float ux;
        float uy;
    } cases[] = {
        { { 1, 1 }, { 4, 5 }, true, 5.0f, 0.6f, 0.8f },
        { { 2, 0 }, { -1, 0 }, true, 3.0f, -1.0f, 0.0f },
        // The library root, not the table one (which gives 1.4140625).
        { { 0, 0 }, { 1, 1 }, true, std::sqrt(2.0f), 1.0f / std::sqrt(2.0f), 1.0f / std::sqrt(2.0f) },
        { { 3, 7 }, { 3, 7 }, false, 0.0f, 0.0f, 0.0f },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.to.x << ", " << k.to.y);
        CLineDirection line;
        EXPECT_EQ(line.SetFromPoints(k.from, k.to), k.result);
        EXPECT_EQ(line.m_Dx, k.to.x - k.from.x);
        EXPECT_EQ(line.m_Dy, k.to.y - k.from.y);
        // Comparisons are exact rather than approximate. From (1,1) to (4,5) the vector is (3,4),
        // so the length is 5 and the unit vector is 3/5, 4/5.
        EXPECT_EQ(line.m_Length, k.length);
        EXPECT_EQ(line.m_Ux, k.ux);
        EXPECT_EQ(line.m_Uy, k.uy);
    }

    // A NaN length is not above 0: the unit vector keeps the raw vector.
    CLineDirection line;
    EXPECT_FALSE(line.SetFromPoints({ 0, 0 }, { nan, 2 }));
    EXPECT_TRUE(std::isnan(line.m_Ux));
    EXPECT_EQ(line.m_Uy, 2.0f);

    // Normalize works from the stored vector alone.
    line.m_Dx = 0;
    line.m_Dy = -2;
    // The record still holds NaN from the call above, so this also shows that the length and both
    // unit components are overwritten: (0,-2) has length 2 and becomes (0,-1).
    EXPECT_TRUE(line.Normalize());
    EXPECT_EQ(line.m_Length, 2.0f);
    EXPECT_EQ(line.m_Ux, 0.0f);
    EXPECT_EQ(line.m_Uy, -1.0f);
}

TEST(CollisionRecords, SegmentSetKeepsTheCollisionWords)
{
    CCollisionSegment segment;
    // The words are filled with a non-zero mark first, so a Set that cleared or wrote them would
    // show up in the last loop.
    for (uint32_t& word : segment.m_Words)
        word = 7;
    segment.Set({ 1.5f, -2.0f }, 1.0f, 0.1f, 0.0f, 0.1f);
    EXPECT_EQ(segment.m_Point.x, 1.5f);
    EXPECT_EQ(segment.m_Point.y, -2.0f);
    EXPECT_EQ(segment.m_A, 1.0f);
    EXPECT_EQ(segment.m_B, 0.1f);
    EXPECT_EQ(segment.m_C, 0.0f);
    EXPECT_EQ(segment.m_D, 0.1f);
    for (uint32_t word : segment.m_Words)
        EXPECT_EQ(word, 7u);
}

TEST(CollisionRecords, SharedBuffersStartEmpty)
{
    EXPECT_EQ(g_polygon2DPointBuffer.m_Count, 0u);
    for (const CFPoint& point : g_polygon2DPointBuffer.m_Points)
        EXPECT_TRUE(point.x == 0 && point.y == 0);

    for (const CPolygon2DScratchEntry& entry : g_polygon2DScratchTable) {
        for (const CPolygon2DWork& polygon : entry.m_Polygons) {
            EXPECT_EQ(polygon.m_Points.GetCount(), 0u);
            EXPECT_EQ(polygon.m_Triples.GetCount(), 0u);
            for (uint32_t word : polygon.m_Words)
                EXPECT_EQ(word, 0u);
            EXPECT_EQ(polygon.m_Values[0], 0.0f);
            EXPECT_EQ(polygon.m_Values[1], 0.0f);
        }
    }
}

int64_t PoolItemsInUse()
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    int64_t total = 0;
    // Summing over all bins keeps the result independent of which bin serves a given array size.
    for (uint32_t bin = 0; bin < pool->GetBinCount(); ++bin)
        total += pool->GetItemsInUse(bin);
    return total;
}

TEST(CollisionRecords, ScratchEntryGivesItsArraysBack)
{
    int64_t before = PoolItemsInUse();
    {
        CPolygon2DScratchEntry entry;
        for (CPolygon2DWork& polygon : entry.m_Polygons) {
            for (int i = 0; i < 9; ++i) {
                polygon.m_Points.Add({ float(i), 1.0f });
                polygon.m_Triples.Add({ 1.0f, 2.0f, float(i) });
            }
        }
        // Without this check the equality after the scope would also hold if the arrays never drew
        // on the pool.
        EXPECT_GT(PoolItemsInUse(), before);
    }
    // The entry has been destroyed at the end of the inner scope, so its items must be back by
    // now.
    EXPECT_EQ(PoolItemsInUse(), before);
}

TEST(CollisionRecords, CollisionMonitorsAreRegistered)
{
    CPerformanceMonitorList* list = GetPerformanceMonitorList();
    for (const char* name : { "Polygon2D_CollideCircle", "Polygon2D_CollideLine", "Polygon2D_Collide" }) {
        int32_t index = list->Find(name, -1);
        // -1 is the fallback passed to Find. Stopping here keeps it from being cast to a huge
        // unsigned index below.
        ASSERT_NE(index, -1) << name;
        EXPECT_EQ(list->GetAt(static_cast<uint32_t>(index))->GetLimit(), 1000.0f) << name;
    }
    EXPECT_STREQ(g_polygon2DCollideMonitor.GetName(), "Polygon2D_Collide");
}

} // namespace
