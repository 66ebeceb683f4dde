/*
 * Checks the stored block format and the packing calls beneath it, with zlib as the reference.
 * Blocks are written by the code under test or built by hand in MakeBlock, then read from a CFile
 * over a memory buffer or straight from memory. A read either returns a malloc'd block that the
 * test frees, or null. The later tests feed raw zlib streams to UncompressMemoryBlock one after
 * another and require the same yes or no as uncompress gives for the same room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "foundation/files/CompressedBlock.h"
#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"

namespace {

// Even stretches of 64 bytes are noise, odd ones repeat the 12-character text. Index 64 opens the
// first text stretch and takes character 64 % 12 = 4, the 'l' of "pixel". The generator steps on
// every byte, so a shorter sample is a prefix of a longer one.
std::vector<uint8_t> SampleBytes(uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = 12345;
    for (uint32_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        // Runs of repeated text mixed with noise: packs, but not to nothing.
        bytes[i] = (i / 64) % 2 ? uint8_t("pixel layer "[i % 12]) : uint8_t(state >> 24);
    }
    return bytes;
}

// A CFile over a memory buffer holding the given bytes.
void OpenOnBytes(CFile& file, const std::vector<uint8_t>& bytes)
{
    // On the heap because the file goes on using the buffer after this helper returns.
    auto* buffer = new CMemFileBuf;
    if (!bytes.empty())
        buffer->Write(bytes.data(), uint32_t(bytes.size()));
    // Writing leaves the position behind the last byte; the file has to start at the first.
    buffer->Seek(0);
    // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not
    // the calling test.
    ASSERT_TRUE(file.AttachBuffer(buffer, kFileRead | kFileWrite));
}

std::vector<uint8_t> Contents(CFile& file)
{
    std::vector<uint8_t> bytes(file.GetSize());
    // Reads from the start whatever the position was and leaves it moved, so a caller that reads
    // on must seek first.
    file.Seek(0);
    file.Read(bytes.data(), uint32_t(bytes.size()));
    return bytes;
}

// A block's bytes as a writer would store them, from zlib directly.
std::vector<uint8_t> MakeBlock(const std::vector<uint8_t>& data, uint32_t storedSize)
{
    uLongf packedSize = compressBound(data.size());
    std::vector<uint8_t> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, data.data(), data.size(), 6), Z_OK);
    // The header takes 9 bytes: the marker 1, then the packed length and the unpacked size, four
    // bytes each with the lowest first. A size of 3000 is 0x0BB8 and is stored as B8 0B 00 00.
    // storedSize is a separate parameter so that a test can store a size that doesn't match the
    // data.
    std::vector<uint8_t> block(9 + packedSize);
    block[0] = 1;
    for (int i = 0; i < 4; ++i) {
        block[1 + i] = uint8_t(packedSize >> (8 * i));
        block[5 + i] = uint8_t(storedSize >> (8 * i));
    }
    std::copy_n(packed.begin(), packedSize, block.begin() + 9);
    return block;
}

}  // namespace

TEST(CompressedBlock, TwoBlocksAtLevelsSixAndNineReadBackInOrder)
{
    const std::vector<uint8_t> first = SampleBytes(5000);
    const std::vector<uint8_t> second = SampleBytes(70000);
    CFile file;
    OpenOnBytes(file, {});
    ASSERT_TRUE(WriteCompressedBlock(file, first.data(), uint32_t(first.size()), 6));
    // Written straight after the first block with no seek between, so the file holds the two back
    // to back.
    ASSERT_TRUE(WriteCompressedBlock(file, second.data(), uint32_t(second.size()), 9));
    std::vector<uint8_t> stored = Contents(file);
    ASSERT_EQ(stored[0], 1);
    // The top byte is widened to unsigned before the shift, because a byte of 0x80 or more moved
    // up by 24 would not fit a signed int.
    uint32_t packedSize = stored[1] | stored[2] << 8 | stored[3] << 16 | uint32_t(stored[4]) << 24;
    uint32_t unpackedSize = stored[5] | stored[6] << 8 | stored[7] << 16 | uint32_t(stored[8]) << 24;
    EXPECT_EQ(unpackedSize, first.size());
    EXPECT_LT(packedSize, first.size());
    // The stream carries zlib's header and trailer, so zlib itself reads it.
    std::vector<uint8_t> check(first.size());
    uLongf checkSize = check.size();
    ASSERT_EQ(uncompress(check.data(), &checkSize, stored.data() + 9, packedSize), Z_OK);
    EXPECT_EQ(check, first);

    file.Seek(0);
    // The second read starts wherever the first one stopped, so a reader that took too many or too
    // few bytes would miss the second block's header.
    for (const std::vector<uint8_t>* expected : { &first, &second }) {
        uint32_t size = 0;
        uint8_t* block = ReadCompressedBlock(file, &size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(size, expected->size());
        EXPECT_EQ(std::memcmp(block, expected->data(), size), 0);
        std::free(block);
    }
    // Nothing may be left over once both blocks are read.
    EXPECT_EQ(file.Tell(), file.GetSize());
}

TEST(CompressedBlock, EmptyInputRoundTrips)
{
    CFile file;
    OpenOnBytes(file, {});
    ASSERT_TRUE(WriteCompressedBlock(file, nullptr, 0, 6));
    file.Seek(0);
    // A value the call must overwrite; starting from 0 would hide a size that was never set.
    uint32_t size = 99;
    uint8_t* block = ReadCompressedBlock(file, &size);
    // Null means failure, so an empty block still has to come back as a real pointer, which the
    // caller frees.
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(size, 0u);
    std::free(block);
}

TEST(CompressedBlock, FirstByteNotOneGivesNullAfterOneByte)
{
    CFile file;
    OpenOnBytes(file, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    uint32_t size = 0;
    EXPECT_EQ(ReadCompressedBlock(file, &size), nullptr);
    // Only the marker byte is taken; the nine bytes after it stay unread for the caller.
    EXPECT_EQ(file.Tell(), 1u);

    uint32_t consumed = 0;
    const uint8_t zero[] = { 0, 1, 2 };
    EXPECT_EQ(ReadCompressedBlockFromMemory(zero, sizeof zero, &size, &consumed), nullptr);
    EXPECT_EQ(consumed, 1u);
}

TEST(CompressedBlock, DamagedBlocksGiveNull)
{
    const std::vector<uint8_t> data = SampleBytes(3000);
    std::vector<uint8_t> good = MakeBlock(data, uint32_t(data.size()));

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    // The stream is intact and unpacks to 3000 bytes, but the header declares 2999.
    cases.push_back({ "stored unpacked size too small", MakeBlock(data, uint32_t(data.size()) - 1) });
    // Ten bytes go from the end while the header keeps the full packed length, so the file ends
    // before the stream does.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    cases.push_back({ "packed bytes cut short", truncated });
    // Six of the nine header bytes remain: the marker, the whole packed length and one byte of the
    // unpacked size.
    std::vector<uint8_t> header(good.begin(), good.begin() + 6);
    cases.push_back({ "header cut short", header });
    std::vector<uint8_t> hugePacked = good;
    hugePacked[4] = 0x7F;  // packed length far beyond the file
    cases.push_back({ "packed length beyond the file", hugePacked });
    // Byte 8 is the highest of the unpacked size, so 3000 turns into 0xF0000BB8. The stream behind
    // it is untouched, which leaves the declared size as the only thing to refuse.
    std::vector<uint8_t> hugeUnpacked = good;
    hugeUnpacked[8] = 0xF0;  // about 4 GB from a few kilobytes
    cases.push_back({ "unpacked length beyond any ratio", hugeUnpacked });
    std::vector<uint8_t> corrupt = good;
    // Flipping a byte in the middle leaves both lengths right, so only unpacking, or the checksum
    // at its end, can notice.
    corrupt[good.size() / 2] ^= 0xFF;
    cases.push_back({ "corrupt stream", corrupt });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFile file;
        OpenOnBytes(file, c.bytes);
        uint32_t size = 0;
        uint8_t* block = ReadCompressedBlock(file, &size);
        EXPECT_EQ(block, nullptr);
        std::free(block);
        uint32_t consumed = 0;
        // The memory reader has to refuse the same bytes as the file reader.
        block = ReadCompressedBlockFromMemory(c.bytes.data(), uint32_t(c.bytes.size()), &size, &consumed);
        EXPECT_EQ(block, nullptr);
        std::free(block);
    }
}

TEST(CompressedBlock, MemoryBlocksReportWhatTheyConsumed)
{
    const std::vector<uint8_t> data = SampleBytes(1000);
    std::vector<uint8_t> bytes = MakeBlock(data, uint32_t(data.size()));
    const size_t blockSize = bytes.size();
    bytes.push_back(0xAA);  // whatever follows the block is left alone
    uint32_t size = 0;
    uint32_t consumed = 0;
    uint8_t* block = ReadCompressedBlockFromMemory(bytes.data(), uint32_t(bytes.size()), &size, &consumed);
    ASSERT_NE(block, nullptr);
    // Header and stream together, 9 bytes plus the packed length; the 0xAA behind them is not
    // counted.
    EXPECT_EQ(consumed, blockSize);
    EXPECT_EQ(std::memcmp(block, data.data(), data.size()), 0);
    std::free(block);

    uint8_t* packed = nullptr;
    uint32_t packedSize = CompressMemoryBlock(&packed, data.data(), uint32_t(data.size()), 9);
    ASSERT_GT(packedSize, 0u);
    uint8_t* unpacked = nullptr;
    ASSERT_TRUE(UncompressMemoryBlock(&unpacked, uint32_t(data.size()), packed, packedSize));
    EXPECT_EQ(std::memcmp(unpacked, data.data(), data.size()), 0);
    std::free(unpacked);
    // One byte too little room is a failure, not a shortened result. The pointer still holds the
    // address freed above, so the null checked next must come from this call.
    EXPECT_FALSE(UncompressMemoryBlock(&unpacked, uint32_t(data.size()) - 1, packed, packedSize));
    EXPECT_EQ(unpacked, nullptr);
    std::free(packed);
    // zlib's levels end at 9, so 42 is refused with length 0, and the old address in packed is
    // replaced by null.
    EXPECT_EQ(CompressMemoryBlock(&packed, data.data(), uint32_t(data.size()), 42), 0u);
    EXPECT_EQ(packed, nullptr);
}

// The size is 45088768 bytes. Times 101 that is 4553965568, past 2^32, and would wrap to
// 258998272, giving a bound of about 2.6 million bytes for 45 million of input.
TEST(CompressedBlock, InputsAbove42MegabytesStillPack)
{
    // size*101/100+12 in 32 bits wraps here; the bound must not.
    const uint32_t size = 43u * 1024 * 1024;
    std::vector<uint8_t> data(size, 7);
    uint8_t* packed = nullptr;
    uint32_t packedSize = CompressMemoryBlock(&packed, data.data(), size, 1);
    ASSERT_GT(packedSize, 0u);
    uint8_t* unpacked = nullptr;
    ASSERT_TRUE(UncompressMemoryBlock(&unpacked, size, packed, packedSize));
    EXPECT_EQ(unpacked[size - 1], 7);
    std::free(unpacked);
    std::free(packed);
}

TEST(CompressedBlock, PlausibleSizesFollowZlibsRatio)
{
    // For 1000 packed bytes the ratio allows 1032000 unpacked, and that figure itself is accepted;
    // 4096 more is refused.
    EXPECT_TRUE(IsPlausibleCompressedBlockSize(1000, 1000u * 1032));
    EXPECT_FALSE(IsPlausibleCompressedBlockSize(1000, 1000u * 1032 + 4096));
    // With this packed length the ratio is no obstacle, so the refusal has to come from the fixed
    // maximum.
    EXPECT_FALSE(IsPlausibleCompressedBlockSize(0xFFFFFFFFu, kMaxCompressedBlockUnpackedSize + 1));
    // Eight bytes is the length of zlib's stream for empty input, so an unpacked size of 0 must
    // pass.
    EXPECT_TRUE(IsPlausibleCompressedBlockSize(8, 0));
}

// Blocks written before packing kept its state between calls were made by
// compress2; small blocks must still come out byte for byte the same.
TEST(CompressedBlock, SmallBlocksPackAsCompress2Does)
{
    // One buffer-less size, one byte, and two sizes up to 32 KB, each at both levels in turn, so
    // state kept from one call meets a new size or level in the next.
    for (const uint32_t size : { 0u, 1u, 3000u, 32u * 1024 }) {
        for (const int level : { 6, 9 }) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", level " << level);
            const std::vector<uint8_t> data = SampleBytes(size);
            uLongf expectedSize = compressBound(size);
            std::vector<uint8_t> expected(expectedSize);
            ASSERT_EQ(compress2(expected.data(), &expectedSize, data.data(), size, level), Z_OK);
            expected.resize(expectedSize);
            uint8_t* packed = nullptr;
            const uint32_t packedSize = CompressMemoryBlock(&packed, data.data(), size, level);
            EXPECT_EQ(std::vector<uint8_t>(packed, packed + packedSize), expected);
            std::free(packed);
        }
    }
}

// Gives the bare zlib stream, without the 9-byte block header that MakeBlock adds.
std::vector<uint8_t> PackWithZlib(const std::vector<uint8_t>& bytes)
{
    uLongf size = compressBound(bytes.size());
    std::vector<uint8_t> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, bytes.data(), bytes.size(), 6), Z_OK);
    packed.resize(size);
    return packed;
}

struct UnpackCase {
    const char* what;
    // A reference, so the stream must outlive the case; the tests pass named locals for that
    // reason.
    const std::vector<uint8_t>& stream;
    uint32_t room;
};

// Each stream is accepted or refused as zlib's uncompress does for the same
// room, in one sequence, so that a state kept from a refused stream cannot
// change the next answer; what a short stream leaves unwritten is zero.
void ExpectUnpackingAsUncompress(const std::vector<UnpackCase>& cases)
{
    for (const UnpackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // At least one byte, so uncompress gets a real pointer even when room is 0; the length it
        // is told stays 0.
        std::vector<uint8_t> expected(std::max<uint32_t>(c.room, 1));
        uLongf expectedLength = c.room;
        const bool zlibAccepts =
            uncompress(expected.data(), &expectedLength, c.stream.data(), uLong(c.stream.size())) == Z_OK;
        uint8_t* unpacked = nullptr;
        const bool accepted = UncompressMemoryBlock(&unpacked, c.room, c.stream.data(), uint32_t(c.stream.size()));
        // A differing answer ends the sequence here, since the pointer checks below rely on both
        // having agreed.
        ASSERT_EQ(accepted, zlibAccepts);
        if (!accepted) {
            EXPECT_EQ(unpacked, nullptr);
            continue;
        }
        ASSERT_NE(unpacked, nullptr);
        // With room 5000 and a stream of 3000 bytes, bytes 3000 to 4999 must read as zero. The
        // resize after it drops the placeholder byte when room is 0.
        std::fill(expected.begin() + expectedLength, expected.end(), 0);
        expected.resize(c.room);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), unpacked));
        std::free(unpacked);
    }
}

TEST(CompressedBlock, UnpackingAnswersAsUncompressDoes)
{
    const std::vector<uint8_t> data = SampleBytes(3000);
    const std::vector<uint8_t> whole = PackWithZlib(data);
    const std::vector<uint8_t> oneByte = PackWithZlib({ 0x41 });
    const std::vector<uint8_t> nothing = PackWithZlib({});
    std::vector<uint8_t> corrupt = whole;
    corrupt[whole.size() / 2] ^= 0x55;
    std::vector<uint8_t> badCheck = whole;
    // The last byte belongs to the Adler-32 checksum, so all data unpacks and only the final check
    // fails.
    badCheck.back() ^= 1;
    std::vector<uint8_t> trailing = whole;
    trailing.insert(trailing.end(), { 1, 2, 3 });
    // Three of the four checksum bytes are gone: the output can be complete while the stream is
    // not.
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);
    // A stream asking for a preset dictionary (header flag set, check kept).
    const std::vector<uint8_t> presetDictionary = { 0x78, 0xBB, 0, 0, 0, 1, 3, 0 };

    // Good streams are placed after bad ones on purpose: "whole, room to spare" follows the
    // corrupt stream, and "whole again" follows the dictionary request.
    ExpectUnpackingAsUncompress({
        { "whole", whole, 3000 },
        { "corrupt", corrupt, 3000 },
        { "whole, room to spare", whole, 5000 },
        { "bad check", badCheck, 3000 },
        { "whole, one byte short of room", whole, 2999 },
        { "trailing bytes", trailing, 3000 },
        { "cut short", cut, 3000 },
        { "empty stream, no room", nothing, 0 },
        { "one byte, no room", oneByte, 0 },
        { "one byte, room for one", oneByte, 1 },
        { "whole, no room", whole, 0 },
        { "preset dictionary", presetDictionary, 100 },
        { "whole again", whole, 3000 },
    });
}

// Streams that pack far below their size unpack into output that grows as
// the data comes; the answers must not depend on where it grows, nor on
// the room a stream does not fill.
TEST(CompressedBlock, HighlyPackedStreamsAnswerAsUncompressDoes)
{
    // Long runs with a little noise: a megabyte packs to a few kilobytes.
    const auto runs = [](uint32_t size) {
        std::vector<uint8_t> bytes(size, 0x20);
        uint32_t state = 99;
        // One noise byte every 4093, which makes 245 of them in a million bytes.
        for (uint32_t i = 0; i < size; i += 4093) {
            state = state * 1103515245u + 12345u;
            bytes[i] = uint8_t(state >> 24);
        }
        return bytes;
    };
    const uint32_t size = 1000000;
    const std::vector<uint8_t> whole = PackWithZlib(runs(size));
    const uint32_t step = 256u * 1024;  // a size the output grows to on the way
    const std::vector<uint8_t> stepSized = PackWithZlib(runs(step));
    std::vector<uint8_t> lateCorrupt = whole;
    // Forty bytes from the end, so most of the output has been produced before the damage is met.
    lateCorrupt[whole.size() - 40] ^= 0x55;
    std::vector<uint8_t> badCheck = whole;
    badCheck.back() ^= 1;
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 3);

    // The rooms fall on, just above and just below 262144, up to one byte short of twice that, so
    // an error at a point of growth shows up as a differing answer or a wrong byte.
    ExpectUnpackingAsUncompress({
        { "whole", whole, size },
        // Within what zlib's ratio allows for this stream's length.
        { "whole, room to spare", whole, size + size / 5 },
        { "whole, one byte short of room", whole, size - 1 },
        { "whole, room for a fraction", whole, size / 5 },
        { "corrupt near the end", lateCorrupt, size },
        { "bad check", badCheck, size },
        { "cut short", cut, size },
        { "the size of a step", stepSized, step },
        { "the size of a step, one byte more room", stepSized, step + 1 },
        { "the size of a step, one byte short of room", stepSized, step - 1 },
        { "the size of a step, room to spare", stepSized, 2 * step - 1 },
        { "whole again", whole, size },
    });
}
