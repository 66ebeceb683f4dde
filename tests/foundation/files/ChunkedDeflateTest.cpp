/*
 * Checks DeflateInSlices against zlib's own answers on generated data. Pack and Compress2 wrap the
 * two packers as calls that return a vector, so whole streams can be compared with ==. An input
 * that fits one slice must give compress2's exact bytes, and a longer one must inflate back
 * through uncompress. Thread count, size limit and an abandoned earlier stream are then varied to
 * show that they leave the bytes of a finished stream unchanged.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <zlib.h>

#include "foundation/files/ChunkedDeflate.h"

namespace {

// Delta-coded picture planes as the caches pack them: long quiet stretches
// with noise between, so matches cross slice boundaries.
std::vector<uint8_t> PlaneLikeBytes(uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = 777;
    for (uint32_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // The pattern repeats every 900 bytes: 300 of noise, then 600 that are 1 where the index
        // divides by 7 and 0 elsewhere. Index 301 is 7 * 43 and gives 1, index 302 gives 0.
        bytes[i] = (i / 300) % 3 == 0 ? uint8_t(state >> 24) : uint8_t(i % 7 == 0);
    }
    return bytes;
}

std::vector<uint8_t> Pack(const std::vector<uint8_t>& data, int level, uint32_t threads,
                          const std::atomic<uint32_t>* limit = nullptr, bool* overLimit = nullptr)
{
    // Starts null so that a call returning 0 without setting it yields an empty vector and a
    // harmless free.
    uint8_t* out = nullptr;
    const uint32_t length = DeflateInSlices(&out, data.data(), uint32_t(data.size()), level, threads, limit, overLimit);
    std::vector<uint8_t> stream(out, out + length);
    std::free(out);
    return stream;
}

std::vector<uint8_t> Compress2(const std::vector<uint8_t>& data, int level)
{
    uLongf length = compressBound(data.size());
    std::vector<uint8_t> stream(length);
    EXPECT_EQ(compress2(stream.data(), &length, data.data(), data.size(), level), Z_OK);
    stream.resize(length);
    return stream;
}

TEST(ChunkedDeflateTest, StreamsInflateBackAndDoNotDependOnTheThreadCount)
{
    constexpr uint32_t kSlice = kDeflateSliceSize;
    // The sizes sit on both sides of the slice edge; the last is five full slices and 77 bytes
    // over.
    for (const uint32_t size : { 0u, 1u, kSlice - 1, kSlice, kSlice + 1, 5 * kSlice + 77 }) {
        for (const int level : { 1, 6, 9 }) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", level " << level);
            const std::vector<uint8_t> data = PlaneLikeBytes(size);
            const std::vector<uint8_t> alone = Pack(data, level, 1);
            ASSERT_FALSE(alone.empty());
            EXPECT_EQ(Pack(data, level, 8), alone);
            // One slice is exactly compress2's stream, header and trailer
            // included.
            if (size <= kSlice) {
                EXPECT_EQ(alone, Compress2(data, level));
            }
            // The spare byte keeps the buffer non-empty for size 0. It also lets a stream that
            // inflates to one byte too many succeed here and then fail the comparison with data.
            std::vector<uint8_t> back(size + 1);
            uLongf backLength = back.size();
            ASSERT_EQ(uncompress(back.data(), &backLength, alone.data(), alone.size()), Z_OK);
            back.resize(backLength);
            EXPECT_EQ(back, data);
        }
    }
}

TEST(ChunkedDeflateTest, SlicesKeepTheRatioOfOnePass)
{
    const std::vector<uint8_t> data = PlaneLikeBytes(20 * kDeflateSliceSize);
    const double sliced = double(Pack(data, 9, 4).size());
    const double whole = double(Compress2(data, 9).size());
    // Slicing may cost less than 2 percent: if one pass gives 100000 bytes, the slices must stay
    // below 102000.
    EXPECT_LT(sliced, whole * 1.02);
}

TEST(ChunkedDeflateTest, ALimitStopsOnlyAStreamLongerThanIt)
{
    const std::vector<uint8_t> data = PlaneLikeBytes(6 * kDeflateSliceSize + 5);
    for (const uint32_t threads : { 1u, 8u }) {
        const std::vector<uint8_t> full = Pack(data, 9, threads);
        const uint32_t length = uint32_t(full.size());
        struct Case {
            uint32_t limit;
            bool over;
        };
        // The limit is inclusive: a stream of exactly limit bytes is kept, one byte more is
        // refused.
        for (const Case& c : { Case { length, false }, Case { length + 1000, false }, Case { length - 1, true },
                 Case { length / 10, true }, Case { 0, true } }) {
            SCOPED_TRACE(testing::Message() << "threads " << threads << ", limit " << c.limit << " of " << length);
            const std::atomic<uint32_t> limit { c.limit };
            // Set to the opposite of the expected answer, so a call that never writes the flag
            // fails in both kinds of case.
            bool overLimit = !c.over;
            const std::vector<uint8_t> stream = Pack(data, 9, threads, &limit, &overLimit);
            EXPECT_EQ(overLimit, c.over);
            if (c.over)
                EXPECT_TRUE(stream.empty());
            else
                EXPECT_EQ(stream, full);
        }
    }
}

// Each thread keeps its packing state between streams; one given up part
// way through must not change the next stream packed on that thread.
TEST(ChunkedDeflateTest, AStreamGivenUpPartWayLeavesTheNextOneAsCompress2Makes)
{
    // Five bytes under a slice, so the stream must still equal compress2's.
    const std::vector<uint8_t> data = PlaneLikeBytes(kDeflateSliceSize - 5);
    const std::vector<uint8_t> other = PlaneLikeBytes(777);
    for (const int level : { 9, 6 }) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        const std::atomic<uint32_t> tiny { 16 };
        bool overLimit = false;
        EXPECT_TRUE(Pack(data, level, 1, &tiny, &overLimit).empty());
        EXPECT_TRUE(overLimit);
        EXPECT_EQ(Pack(data, level, 1), Compress2(data, level));
        // The short input runs between two long ones, so leftovers of a longer stream would show
        // in its bytes.
        EXPECT_EQ(Pack(other, level, 1), Compress2(other, level));
        EXPECT_EQ(Pack(data, level, 1), Compress2(data, level));
    }
}

}  // namespace
