// FreeType's memory: a large freed block comes back for the requests it
// holds down to half its size, the smallest such block first; small ones are
// never kept, a reallocation keeps the bytes, and the kept blocks stay
// within their limits with the newest kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/fonts/FreeTypeMemory.h"

namespace {

// Sizes no font in another test asks for, so kept blocks of theirs never
// answer these requests.
constexpr long kLarge = 100003;
constexpr long kOtherLarge = 100019;
constexpr long kSmall = 4099;
// A size of its own for each run of a test in one process: the blocks an
// earlier run left kept never answer a later run's first request.
long SizeOfThisRun(long base)
{
    static long s_Runs = 0;
    return base + 1024 * ++s_Runs;
}

TEST(FreeTypeMemory, LargeBlocksComeBackForTheRequestsTheyHold)
{
    FT_Memory memory = GetFreeTypeMemory();
    ReleaseKeptFreeTypeBlocks();
    ASSERT_EQ(GetKeptFreeTypeBlockCount(), 0u);
    const long largeSize = SizeOfThisRun(2 * kLarge);
    const long largerSize = largeSize + largeSize / 4;
    void* large = memory->alloc(memory, largeSize);
    void* larger = memory->alloc(memory, largerSize);
    ASSERT_NE(large, nullptr);
    ASSERT_NE(larger, nullptr);
    std::memset(large, 0x5A, size_t(largeSize));
    memory->free(memory, large);
    memory->free(memory, larger);

    // Each request, and the kept block that answers it (null: a new one).
    const struct {
        long size;
        void* from;
    } requests[] = {
        { largerSize + 16, nullptr },   // more than any kept block holds
        { largeSize / 2 - 16, nullptr }, // under half of the smallest
        { largeSize - 100, large },      // the smallest that holds it
        { largeSize + 16, larger },
    };
    std::vector<void*> taken;
    for (const auto& request : requests) {
        void* block = memory->alloc(memory, request.size);
        ASSERT_NE(block, nullptr);
        if (request.from)
            EXPECT_EQ(block, request.from) << request.size;
        else
            EXPECT_TRUE(block != large && block != larger) << request.size;
        // All of the request is there to write.
        std::memset(block, 0, size_t(request.size));
        taken.push_back(block);
    }
    for (void* block : taken)
        memory->free(memory, block);

    const size_t keptNow = GetKeptFreeTypeBlockCount();
    const size_t bytesNow = GetKeptFreeTypeBytes();
    void* small = memory->alloc(memory, kSmall);
    ASSERT_NE(small, nullptr);
    memory->free(memory, small);
    EXPECT_EQ(GetKeptFreeTypeBlockCount(), keptNow);
    EXPECT_EQ(GetKeptFreeTypeBytes(), bytesNow);
    EXPECT_EQ(memory->alloc(memory, 0), nullptr);
    memory->free(memory, nullptr);
}

TEST(FreeTypeMemory, ReallocationKeepsTheBytes)
{
    FT_Memory memory = GetFreeTypeMemory();
    const struct {
        long from, to;
    } cases[] = { { 16, 40000 }, { 40000, 16 }, { kLarge, kOtherLarge }, { kOtherLarge, kLarge }, { 100, 100 } };
    for (const auto& c : cases) {
        auto* block = static_cast<uint8_t*>(memory->alloc(memory, c.from));
        ASSERT_NE(block, nullptr);
        for (long i = 0; i < c.from; ++i)
            block[i] = uint8_t(i * 7 + 3);
        auto* moved = static_cast<uint8_t*>(memory->realloc(memory, c.from, c.to, block));
        ASSERT_NE(moved, nullptr);
        const long common = c.from < c.to ? c.from : c.to;
        for (long i = 0; i < common; ++i)
            ASSERT_EQ(moved[i], uint8_t(i * 7 + 3)) << c.from << " to " << c.to << " at " << i;
        // The new part is there to write.
        std::memset(moved, 0, size_t(c.to));
        memory->free(memory, moved);
    }
    auto* fresh = static_cast<uint8_t*>(memory->realloc(memory, 0, 64, nullptr));
    ASSERT_NE(fresh, nullptr);
    memory->free(memory, fresh);
}

TEST(FreeTypeMemory, KeptBlocksStayWithinTheLimitsNewestFirst)
{
    FT_Memory memory = GetFreeTypeMemory();
    ReleaseKeptFreeTypeBlocks();
    // More large blocks than are ever kept, each of its own size.
    std::vector<void*> blocks;
    for (long i = 0; i < 64; ++i)
        blocks.push_back(memory->alloc(memory, kLarge + 2 * (i + 1)));
    for (void* block : blocks)
        memory->free(memory, block);
    const size_t kept = GetKeptFreeTypeBlockCount();
    EXPECT_GT(kept, 0u);
    EXPECT_LT(kept, blocks.size());
    EXPECT_LE(GetKeptFreeTypeBytes(), size_t(64) << 20);
    // The last freed comes back; the first freed were let go, so the
    // smallest block that answers the smallest request is the oldest kept.
    EXPECT_EQ(memory->alloc(memory, kLarge + 2 * 64), blocks.back());
    void* smallest = memory->alloc(memory, kLarge + 2);
    EXPECT_EQ(smallest, blocks[blocks.size() - kept]);
    EXPECT_EQ(GetKeptFreeTypeBlockCount(), kept - 2);
    memory->free(memory, smallest);
    memory->free(memory, blocks.back());

    // A block larger than all that may be kept is never kept.
    const size_t before = GetKeptFreeTypeBlockCount();
    void* huge = memory->alloc(memory, long(65) << 20);
    ASSERT_NE(huge, nullptr);
    memory->free(memory, huge);
    EXPECT_LE(GetKeptFreeTypeBlockCount(), before);
    EXPECT_LE(GetKeptFreeTypeBytes(), size_t(64) << 20);
}

} // namespace
