/*
 * Tests the pool that serves small blocks from per-size bins and passes larger requests to the
 * heap, and the base class that routes new and delete through it. A block is returned with its
 * size, which selects the bin again, so tests free with a size from the same bin. The use, carve
 * and chunk counters show which path a request took. Most tests own a pool; those on the
 * process-wide pool compare with earlier counts or run in a child process.
 */
#include "foundation/memory/PooledClassBase.h"
#include "foundation/memory/SmallBlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

int32_t TotalInUse(const CSmallBlockPool& pool)
{
    int32_t total = 0;
    for (uint32_t bin = 0; bin < pool.GetBinCount(); ++bin)
        total += pool.GetItemsInUse(bin);
    return total;
}

uint32_t TotalChunks(const CSmallBlockPool& pool)
{
    uint32_t total = 0;
    for (uint32_t bin = 0; bin < pool.GetBinCount(); ++bin)
        total += pool.GetChunkCount(bin);
    return total;
}

TEST(SmallBlockPool, SizeChoosesBinItemSizeAndItemsPerChunk)
{
    struct Case {
        uint32_t size;
        uint32_t bin;
        uint32_t itemSize;
        uint32_t itemsPerChunk;
    };
    // The bin is the size divided by four, rounded up, and a chunk holds 4000 bytes' worth of
    // items: 4000 / 12 gives 333 and 4000 / 500 gives 8. Size 0 has its own bin with 4-byte items.
    const Case cases[] = {
        { 0, 0, 4, 1000 },
        { 1, 1, 4, 1000 },
        { 4, 1, 4, 1000 },
        { 5, 2, 8, 500 },
        { 8, 2, 8, 500 },
        { 9, 3, 12, 333 },
        { 12, 3, 12, 333 },
        { 497, 125, 500, 8 },
        { 500, 125, 500, 8 },
    };
    CSmallBlockPool pool;
    EXPECT_EQ(pool.GetMaxPooledSize(), 500u);
    EXPECT_EQ(pool.GetBinCount(), 126u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        int32_t before = pool.GetItemsInUse(c.bin);
        void* block = pool.Allocate(c.size);
        EXPECT_EQ(pool.GetItemsInUse(c.bin), before + 1);
        EXPECT_EQ(pool.GetBinItemSize(c.bin), c.itemSize);
        EXPECT_EQ(pool.GetItemsPerChunk(c.bin), c.itemsPerChunk);
        // When a second size maps to the same bin it reuses the block freed before, so no second
        // chunk is carved.
        EXPECT_EQ(pool.GetItemsCarved(c.bin), c.itemsPerChunk);
        if (c.size > 0)
            std::memset(block, 0xAB, c.size);
        pool.Free(block, c.size);
        EXPECT_EQ(pool.GetItemsInUse(c.bin), before);
    }
    EXPECT_EQ(TotalInUse(pool), 0);
}

TEST(SmallBlockPool, MaximumIsRoundedUpToFourBytes)
{
    CSmallBlockPool pool(10);
    // A limit of 10 becomes 12, which gives bins 0 to 3.
    EXPECT_EQ(pool.GetMaxPooledSize(), 12u);
    EXPECT_EQ(pool.GetBinCount(), 4u);
    void* pooled = pool.Allocate(12);
    void* heap = pool.Allocate(13);
    EXPECT_EQ(pool.GetItemsInUse(3), 1);
    // The 13-byte block went to the heap and is in no counter.
    EXPECT_EQ(TotalInUse(pool), 1);
    // The size alone tells a heap block from a pooled one, so it must match the allocation.
    pool.Free(heap, 13);
    pool.Free(pooled, 12);
}

TEST(SmallBlockPool, FirstChunkServesAThousandFourByteBlocksInAscendingOrder)
{
    CSmallBlockPool pool;
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i)
        blocks.push_back(pool.Allocate(4));
    EXPECT_EQ(pool.GetChunkCount(1), 1u);
    for (size_t i = 1; i < blocks.size(); ++i)
        ASSERT_EQ(Address(blocks[i]), Address(blocks[i - 1]) + 4) << "block " << i;

    // The first chunk is used up, so this request forces a second one.
    blocks.push_back(pool.Allocate(4));
    EXPECT_EQ(pool.GetChunkCount(1), 2u);
    EXPECT_EQ(pool.GetItemsCarved(1), 2000u);
    EXPECT_EQ(pool.GetItemsInUse(1), 1001);
    uintptr_t first = Address(blocks.front());
    uintptr_t newest = Address(blocks.back());
    // The heap may place the new chunk on either side; 1000 items of 4 bytes span 4000 bytes.
    EXPECT_TRUE(newest < first || newest >= first + 4000) << "the 1001st block lies outside the first chunk";
    EXPECT_EQ(TotalChunks(pool), 2u);

    for (void* block : blocks)
        pool.Free(block, 4);
    EXPECT_EQ(pool.GetItemsInUse(1), 0);
    EXPECT_EQ(pool.GetChunkCount(1), 2u) << "chunks stay while the pool lives";
}

TEST(SmallBlockPool, ReleasedBlocksAreReusedLastInFirstOut)
{
    CSmallBlockPool pool;
    std::vector<void*> blocks;
    // One more than a chunk holds, so block 1000 is the first item of the second chunk.
    for (int i = 0; i < 1001; ++i)
        blocks.push_back(pool.Allocate(3));
    void* fromFirstChunk = blocks[10];
    void* fromSecondChunk = blocks[1000];

    pool.Free(fromFirstChunk, 3);
    EXPECT_EQ(pool.Allocate(4), fromFirstChunk) << "same bin, other size of it";

    pool.Free(fromFirstChunk, 4);
    pool.Free(fromSecondChunk, 1);
    // The block freed last comes back first, whichever chunk it belongs to.
    EXPECT_EQ(pool.Allocate(2), fromSecondChunk);
    EXPECT_EQ(pool.Allocate(2), fromFirstChunk);
    // The free list below them is intact: the next comes from fresh items.
    void* fresh = pool.Allocate(4);
    // Block 1000 opened the second chunk, so the next unused item lies 4 bytes after it.
    EXPECT_EQ(Address(fresh), Address(fromSecondChunk) + 4);
    EXPECT_EQ(pool.GetChunkCount(1), 2u);

    pool.Free(fresh, 4);
    // Both blocks freed earlier were handed out again, so each pointer in the list is in use and
    // freed exactly once.
    for (void* block : blocks)
        pool.Free(block, 4);
    EXPECT_EQ(pool.GetItemsInUse(1), 0);
}

TEST(SmallBlockPool, SizesAboveTheMaximumComeFromTheHeap)
{
    CSmallBlockPool pool;
    void* large = pool.Allocate(501);
    EXPECT_EQ(TotalInUse(pool), 0);
    EXPECT_EQ(TotalChunks(pool), 0u);
    std::memset(large, 0x5A, 501); // the sanitizer checks the whole block is ours
    pool.Free(large, 501);

    void* largest = pool.Allocate(500);
    EXPECT_EQ(pool.GetItemsInUse(125), 1);
    pool.Free(largest, 500);
}

TEST(SmallBlockPool, PointerHoldingSizesAreAligned)
{
    CSmallBlockPool pool;
    for (uint32_t size = 8; size <= 496; size += 8) {
        // Several blocks in a row test the distance between items as well as the start of the
        // chunk: with size 24, the second block is only 8-byte aligned if the first is 16-byte
        // aligned.
        void* blocks[3];
        for (void*& block : blocks) {
            block = pool.Allocate(size);
            EXPECT_EQ(Address(block) % 8, 0u) << "size " << size;
            if (size % 16 == 0) {
                EXPECT_EQ(Address(block) % 16, 0u) << "size " << size;
            }
        }
        for (void* block : blocks)
            pool.Free(block, size);
    }
}

TEST(SmallBlockPool, ReleasingNullDoesNothing)
{
    CSmallBlockPool pool;
    void* block = pool.Allocate(4);
    pool.Free(nullptr, 4);
    pool.Free(nullptr, 0);
    pool.Free(nullptr, 501);
    EXPECT_EQ(pool.GetItemsInUse(1), 1);
    void* next = pool.Allocate(4);
    // Had a null been put on the free list, it would have come back here instead of the next item.
    EXPECT_EQ(next, static_cast<char*>(block) + 4) << "free list untouched";
    pool.Free(next, 4);
    pool.Free(block, 4);
}

// Reachable from here so the leak checker sees each kept chunk as owned,
// also when the test runs again in the same process. Never destroyed: the
// leak check runs after the program's static destructors.
std::vector<void*>* const g_pBlocksOutlivingTheirPools = new std::vector<void*>;

TEST(SmallBlockPool, DestroyKeepsChunksOfBinsStillInUse)
{
    auto* pool = new CSmallBlockPool;
    // Still held when the pool is deleted, which is what keeps its chunk alive.
    void* kept = pool->Allocate(16);
    void* released = pool->Allocate(8);
    pool->Free(released, 8);
    delete pool; // frees the 8-byte bin's chunk, keeps the 16-byte bin's

    // A use-after-free here would be reported by the address sanitizer.
    std::memset(kept, 0x11, 16);
    g_pBlocksOutlivingTheirPools->push_back(kept);
}

TEST(SmallBlockPool, ProcessPoolIsCreatedOnceWithTheDefaultMaximum)
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(GetSmallBlockPool(), pool);
    EXPECT_EQ(pool->GetMaxPooledSize(), 500u);
    EXPECT_EQ(pool->GetBinCount(), 126u);
}

// The 24-byte block is still in use, so its chunk outlives the pool and may be written. The child
// reports through its exit code whether the pool pointer is null, and _Exit ends it without
// running static destructors.
TEST(SmallBlockPoolDeathTest, ProcessPoolIsGoneAfterDestroy)
{
    // Runs in a child process: the rest of this program keeps its pool.
    EXPECT_EXIT(
        {
            void* block = GetSmallBlockPool()->Allocate(24);
            DestroySmallBlockPool();
            std::memset(block, 0, 24);
            std::_Exit(GetSmallBlockPool() == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

struct PooledShape : CPooledClassBase {
    // Being virtual, it makes delete through a base pointer pass the size of the real object to
    // the class's operator delete.
    virtual ~PooledShape() = default;
    int32_t m_Kind = 1;
};

struct PooledPolygon : PooledShape {
    // Nine doubles add 72 bytes, which puts the derived class in another bin than its base.
    double m_Points[9] = {};
};

TEST(PooledClassBase, ObjectsComeFromThePoolAndReturnWithTheMostDerivedSize)
{
    CSmallBlockPool* pool = GetSmallBlockPool();
    const uint32_t baseBin = CSmallBlockPool::BinIndexForSize(sizeof(PooledShape));
    const uint32_t derivedBin = CSmallBlockPool::BinIndexForSize(sizeof(PooledPolygon));
    // With a shared bin the counters could not show which size was used.
    ASSERT_NE(baseBin, derivedBin);
    int32_t baseBefore = pool->GetItemsInUse(baseBin);
    int32_t derivedBefore = pool->GetItemsInUse(derivedBin);

    PooledShape* shape = new PooledPolygon;
    EXPECT_EQ(pool->GetItemsInUse(derivedBin), derivedBefore + 1);
    EXPECT_EQ(Address(shape) % alignof(PooledPolygon), 0u);
    delete shape;
    EXPECT_EQ(pool->GetItemsInUse(derivedBin), derivedBefore);
    // A delete that passed the base size would lower this counter instead of the derived one.
    EXPECT_EQ(pool->GetItemsInUse(baseBin), baseBefore);

    // The class-level new must not hide placement construction.
    alignas(PooledShape) unsigned char storage[sizeof(PooledShape)];
    PooledShape* placed = new (storage) PooledShape;
    EXPECT_EQ(placed->m_Kind, 1);
    // The storage is on the stack, so only the destructor may run; delete would hand the address
    // to the pool.
    placed->~PooledShape();
}

} // namespace
