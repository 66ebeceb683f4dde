/*
 * Tests the growable array for plain data: its growth rule, insertion and removal with index
 * limits, and where its storage comes from. Most tests build a small array, change it and compare
 * the elements up to its count with an expected vector. The storage test watches the use counter
 * of one bin in the process-wide small block pool, as the array takes, moves and returns its
 * block.
 */
#include "foundation/memory/ArrayPOD.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

template <class T> std::vector<T> Contents(const CArrayPOD<T>& array)
{
    // Copies up to the count, not the capacity, so spare slots never enter a comparison.
    return std::vector<T>(array.begin(), array.end());
}

CArrayPOD<uint32_t> MakeArray(std::initializer_list<uint32_t> values)
{
    CArrayPOD<uint32_t> array;
    // Filled by single adds, so the capacity follows the growth rule: 0, 1, 2, 4. Three or four
    // values both end with capacity 4.
    for (uint32_t v : values)
        array.Add(v);
    return array;
}

TEST(ArrayPOD, InsertionGrowsToTwiceTheCapacityOrOneMore)
{
    struct Case {
        uint32_t reserved;
        uint32_t filled;
        uint32_t capacityAfterInsert;
    };
    // Doubling no storage would give 0, so count + 1 takes over there and yields 1.
    const Case cases[] = {
        { 0, 0, 1 }, // empty, no storage: grows to count + 1
        { 4, 4, 8 }, // full: doubles
        { 4, 3, 4 }, // room left: no growth
        { 5, 5, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.reserved << " count " << c.filled);
        CArrayPOD<uint32_t> array;
        array.Reserve(c.reserved);
        // InsertAt returns the new slot for the caller to fill. The reserve covers all of these
        // inserts, so the capacity must not move yet.
        for (uint32_t i = 0; i < c.filled; ++i)
            *array.InsertAt(i) = i;
        EXPECT_EQ(array.GetCapacity(), c.reserved);
        *InsertIntoFourByteArray(array, 0) = 99;
        EXPECT_EQ(array.GetCapacity(), c.capacityAfterInsert);
        EXPECT_EQ(array.GetCount(), c.filled + 1);
        EXPECT_EQ(array[0], 99u);
        // Inserting at the front moves each earlier element up by one, also when the storage was
        // replaced.
        for (uint32_t i = 0; i < c.filled; ++i)
            EXPECT_EQ(array[i + 1], i);
    }
}

TEST(ArrayPOD, ReserveGrowsToExactlyNAndNeverShrinks)
{
    CArrayPOD<uint32_t> array = MakeArray({ 7, 8, 9 });
    // Doubling would turn the capacity of 4 into 8 or 16; an explicit reserve gives the 13 asked
    // for.
    array.Reserve(13);
    EXPECT_EQ(array.GetCapacity(), 13u);
    EXPECT_EQ(Contents(array), (std::vector<uint32_t> { 7, 8, 9 }));
    array.Reserve(2);
    EXPECT_EQ(array.GetCapacity(), 13u);
    EXPECT_EQ(array.GetCount(), 3u);
}

TEST(ArrayPOD, InsertAtClampsAndShiftsTheTail)
{
    CArrayPOD<uint32_t> array = MakeArray({ 1, 2, 3 });
    *array.InsertAt(1) = 10;
    EXPECT_EQ(Contents(array), (std::vector<uint32_t> { 1, 10, 2, 3 }));
    *array.InsertAt(1000) = 20; // past the count: appends
    EXPECT_EQ(Contents(array), (std::vector<uint32_t> { 1, 10, 2, 3, 20 }));
    *array.InsertAt(5) = 30; // at the count: appends
    EXPECT_EQ(Contents(array), (std::vector<uint32_t> { 1, 10, 2, 3, 20, 30 }));
}

TEST(ArrayPOD, RemoveAtShiftsTheTailAndIgnoresInvalidIndexes)
{
    CArrayPOD<uint32_t> array = MakeArray({ 1, 2, 3, 4 });
    array.RemoveAt(1);
    EXPECT_EQ(Contents(array), (std::vector<uint32_t> { 1, 3, 4 }));
    array.RemoveAt(2);
    EXPECT_EQ(Contents(array), (std::vector<uint32_t> { 1, 3 }));
    // Two elements are left, so index 2 is just past the end and must be ignored, like the largest
    // index after it.
    array.RemoveAt(2);
    array.RemoveAt(UINT32_MAX);
    EXPECT_EQ(Contents(array), (std::vector<uint32_t> { 1, 3 }));
    EXPECT_EQ(array.GetCapacity(), 4u);
}

TEST(ArrayPOD, AddingAnElementOfTheSameArraySurvivesGrowth)
{
    CArrayPOD<uint64_t> array;
    array.Add(0x1122334455667788u);
    // The argument refers into the array's own storage. Growth happens at counts 1, 2 and 4, so
    // the value has to be read before the old block is given up.
    for (int i = 0; i < 6; ++i)
        array.Add(array[0]);
    EXPECT_EQ(Contents(array), std::vector<uint64_t>(7, 0x1122334455667788u));
}

TEST(ArrayPOD, StorageIsOnePoolBlockOfCapacityTimesElementSize)
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    const uint32_t bin = CSmallBlockPool::BinIndexForSize(6 * sizeof(void*));
    // The process pool is shared with other code, so counts are compared with this starting value
    // rather than with zero.
    int32_t before = pool->GetItemsInUse(bin);
    {
        CArrayPOD<void*> pointers;
        pointers.Reserve(6);
        EXPECT_EQ(pool->GetItemsInUse(bin), before + 1);
        int target = 0;
        pointers.Add(&target);
        EXPECT_EQ(pointers[0], &target) << "pointers keep their full width";
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointers.GetData()) % alignof(void*), 0u);

        CArrayPOD<void*> moved = std::move(pointers);
        EXPECT_EQ(pointers.GetData(), nullptr);
        EXPECT_EQ(moved.GetCount(), 1u);
        // A move hands over the block itself, so the number of blocks in use stays the same.
        EXPECT_EQ(pool->GetItemsInUse(bin), before + 1);
        moved.FreeMemory();
        EXPECT_EQ(moved.GetCapacity(), 0u);
        EXPECT_EQ(moved.GetCount(), 0u);
        EXPECT_EQ(pool->GetItemsInUse(bin), before);
        // An array whose memory was freed can be filled again, starting from no storage.
        moved.Add(nullptr);
    }
    EXPECT_EQ(pool->GetItemsInUse(bin), before) << "the destructor gives the block back";
}

TEST(ArrayPOD, EightByteTwinReservesPairs)
{
    struct Point {
        int32_t x;
        int32_t y;
    };
    CArrayPOD<Point> points;
    // The reserve counts elements, not bytes: three points of 8 bytes give capacity 3.
    ReserveEightByteArray(points, 3);
    EXPECT_EQ(points.GetCapacity(), 3u);
    points.Add({ -1, 2 });
    points.Add({ 3, -4 });
    EXPECT_EQ(points[1].x, 3);
    EXPECT_EQ(points[1].y, -4);
}

TEST(ArrayPODDeathTest, StorageBeyondThirtyTwoBitsStopsTheProgram)
{
    CArrayPOD<uint64_t> array;
    // 0x20000000 elements of 8 bytes are exactly 2^32 bytes, which would wrap to 0 in a 32-bit
    // size. The exit is checked in a child process, so the test program itself goes on.
    EXPECT_EXIT(array.Reserve(0x20000000), testing::ExitedWithCode(255), "Array too large");
}

} // namespace
