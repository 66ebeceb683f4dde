/*
 * Tests a byte fill that takes a 32-bit pattern and a byte copy. Buffers are first filled with a
 * guard value, then compared as raw memory, so bytes written outside the requested range are
 * noticed too. Fixed expected bytes show how the fill pattern is laid out, while memset and memcpy
 * serve as the reference over many offsets and lengths.
 */
#include "foundation/memory/ByteRoutines.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint8_t kGuard = 0xEE;

// A word-aligned buffer, so offsets give known alignments.
struct alignas(16) Buffer {
    // The furthest access below is offset 3 plus 19 bytes, so guard bytes remain behind the range.
    uint8_t bytes[48];
};

TEST(ByteRoutines, FillSplitsIntoHeadWordsAndTail)
{
    // 1 past a word boundary, 7 bytes: 3 head bytes then one whole word.
    Buffer buffer;
    std::memset(buffer.bytes, kGuard, sizeof buffer.bytes);
    FillBytes(buffer.bytes + 1, 0x44332211, 7);
    // Bytes before the word boundary repeat the low byte 0x11; the whole word follows in
    // little-endian order as 11 22 33 44.
    const uint8_t expected[] = {kGuard, 0x11, 0x11, 0x11, 0x11, 0x22, 0x33, 0x44, kGuard};
    EXPECT_EQ(std::memcmp(buffer.bytes, expected, sizeof expected), 0);

    // Aligned, with a tail of 2 low bytes.
    std::memset(buffer.bytes, kGuard, sizeof buffer.bytes);
    FillBytes(buffer.bytes + 4, 0x44332211, 6);
    // The tail repeats the low byte as well: after one whole word come 11 11, not 11 22.
    const uint8_t expected2[] = {kGuard, kGuard, kGuard, kGuard, 0x11, 0x22,
                                 0x33,   0x44,   0x11,   0x11,   kGuard};
    EXPECT_EQ(std::memcmp(buffer.bytes, expected2, sizeof expected2), 0);
}

TEST(ByteRoutines, RepeatedByteFillMatchesMemset)
{
    for (size_t offset = 0; offset < 4; ++offset) {
        // Short counts matter: offset 1 with 2 bytes ends before the first word boundary, and
        // count 0 must write nothing.
        for (size_t count = 0; count < 20; ++count) {
            Buffer ours, reference;
            std::memset(ours.bytes, kGuard, sizeof ours.bytes);
            std::memset(reference.bytes, kGuard, sizeof reference.bytes);
            // All four pattern bytes are equal, so the split into head, words and tail cannot
            // affect the result and memset is a fair reference.
            FillBytes(ours.bytes + offset, 0x5A5A5A5A, count);
            std::memset(reference.bytes + offset, 0x5A, count);
            ASSERT_EQ(std::memcmp(ours.bytes, reference.bytes, sizeof ours.bytes), 0)
                << "offset " << offset << " count " << count;
        }
    }
}

TEST(ByteRoutines, CopyMatchesMemcpyAtEveryAlignment)
{
    Buffer source;
    // The 48 values all differ and none equals the guard, so a shifted or skipped byte cannot pass
    // unnoticed.
    for (size_t i = 0; i < sizeof source.bytes; ++i)
        source.bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    // Source and target offsets vary independently, which includes pairs that can never both be
    // word-aligned.
    for (size_t to = 0; to < 4; ++to) {
        for (size_t from = 0; from < 4; ++from) {
            for (size_t count = 0; count < 20; ++count) {
                Buffer ours, reference;
                std::memset(ours.bytes, kGuard, sizeof ours.bytes);
                std::memset(reference.bytes, kGuard, sizeof reference.bytes);
                CopyBytes(ours.bytes + to, source.bytes + from, count);
                std::memcpy(reference.bytes + to, source.bytes + from, count);
                ASSERT_EQ(std::memcmp(ours.bytes, reference.bytes, sizeof ours.bytes), 0)
                    << "to " << to << " from " << from << " count " << count;
            }
        }
    }
}

}  // namespace
