#include "foundation/files/CompressedBlock.h"
#include "foundation/memory/LittleEndian.h"

#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "foundation/files/ChunkedDeflate.h"
#include "foundation/files/File.h"
#include "platform/CoreCount.h"

namespace {

constexpr uint32_t kBlockFlag = 1;
constexpr uint32_t kHeaderAfterFlag = 8;  // u32 packed length, u32 unpacked length

// zlib's deflate cannot expand better than about 1032:1; a stream of zero
// bytes still unpacks to nothing, so a little slack covers tiny streams.
constexpr uint64_t kMaxRatio = 1032;
constexpr uint64_t kRatioSlack = 1024;

// Read once: the affinity mask does not change while the caches are built.
uint32_t CoreCount()
{
    static const uint32_t s_Cores = platform::GetUsableCoreCount();
    return s_Cores;
}

}  // namespace

bool IsPlausibleCompressedBlockSize(uint32_t packedSize, uint32_t unpackedSize)
{
    if (unpackedSize > kMaxCompressedBlockUnpackedSize)
        return false;
    if (packedSize > compressBound(kMaxCompressedBlockUnpackedSize))
        return false;
    return uint64_t(unpackedSize) <= uint64_t(packedSize) * kMaxRatio + kRatioSlack;
}

uint32_t CompressMemoryBlock(uint8_t** out, const void* data, uint32_t size, int level)
{
    *out = nullptr;
    // Large blocks (the pictures of the frame and sequence caches that a
    // first start writes) pack on every core; small ones are not worth a
    // thread.
    if (size > kDeflateSliceSize)
        return DeflateInSlices(out, data, size, level, CoreCount());
    // compressBound in 64-bit arithmetic: the 32-bit size*101/100+12 wraps
    // above 42 MB.
    uLong capacity = compressBound(uLong(size));
    if (capacity > 0xFFFFFFFFu)
        return 0;
    auto* packed = static_cast<uint8_t*>(std::malloc(capacity));
    if (!packed)
        return 0;
    uLongf packedLength = capacity;
    static const uint8_t kNothing = 0;
    int result = compress2(packed, &packedLength, size ? static_cast<const Bytef*>(data) : &kNothing,
                           uLong(size), level);
    if (result != Z_OK || packedLength == 0) {
        std::free(packed);
        return 0;
    }
    *out = packed;
    return uint32_t(packedLength);
}

bool UncompressMemoryBlock(uint8_t** out, uint32_t unpackedSize, const void* packed, uint32_t packedSize)
{
    *out = nullptr;
    if (!packed || !IsPlausibleCompressedBlockSize(packedSize, unpackedSize))
        return false;
    // One byte at least, so an empty block still gives a pointer to own.
    auto* unpacked = static_cast<uint8_t*>(std::malloc(unpackedSize ? unpackedSize : 1));
    if (!unpacked)
        return false;
    uLongf length = unpackedSize;
    int result = uncompress(unpacked, &length, static_cast<const Bytef*>(packed), uLong(packedSize));
    if (result != Z_OK) {
        std::free(unpacked);
        return false;
    }
    // A stream shorter than its stored size leaves a tail zlib never wrote;
    // clear it rather than hand out stale heap bytes.
    if (length < unpackedSize)
        std::memset(unpacked + length, 0, unpackedSize - length);
    *out = unpacked;
    return true;
}

uint8_t* ReadCompressedBlockFromMemory(const uint8_t* data, uint32_t size, uint32_t* unpackedSize,
                                       uint32_t* consumed)
{
    *consumed = 0;
    if (size < 1)
        return nullptr;
    *consumed = 1;
    if (data[0] != kBlockFlag)
        return nullptr;
    if (size - 1 < kHeaderAfterFlag) {
        *consumed = size;
        return nullptr;
    }
    uint32_t packedSize = LoadLittleU32(data + 1);
    uint32_t storedSize = LoadLittleU32(data + 5);
    *consumed = 1 + kHeaderAfterFlag;
    if (unpackedSize)
        *unpackedSize = storedSize;
    if (packedSize > size - *consumed)
        return nullptr;
    uint8_t* unpacked = nullptr;
    if (!UncompressMemoryBlock(&unpacked, storedSize, data + *consumed, packedSize))
        return nullptr;
    *consumed += packedSize;
    return unpacked;
}

bool WritePackedBlock(CFile& file, const uint8_t* packed, uint32_t packedSize, uint32_t size)
{
    uint8_t header[1 + kHeaderAfterFlag];
    header[0] = kBlockFlag;
    StoreLittleU32(header + 1, packedSize);
    StoreLittleU32(header + 5, size);
    return file.Write(header, sizeof header) == sizeof header && file.Write(packed, packedSize) == packedSize;
}

bool WriteCompressedBlock(CFile& file, const void* data, uint32_t size, int level)
{
    uint8_t* packed = nullptr;
    uint32_t packedSize = CompressMemoryBlock(&packed, data, size, level);
    if (packedSize == 0) {
        std::free(packed);
        return false;
    }
    const bool written = WritePackedBlock(file, packed, packedSize, size);
    std::free(packed);
    return written;
}

uint32_t CompressMemoryBlockWithin(uint8_t** out, const void* data, uint32_t size, int level,
                                   const std::atomic<uint32_t>& maxPackedSize, bool* tooLong)
{
    // One slice packs as compress2 does, so small blocks match
    // CompressMemoryBlock's too.
    return DeflateInSlices(out, data, size, level, CoreCount(), &maxPackedSize, tooLong);
}

uint8_t* ReadCompressedBlock(CFile& file, uint32_t* unpackedSize)
{
    uint8_t flag = 0;
    if (file.Read(&flag, 1) != 1 || flag != kBlockFlag)
        return nullptr;
    uint8_t header[kHeaderAfterFlag];
    if (file.Read(header, sizeof header) != sizeof header)
        return nullptr;
    uint32_t packedSize = LoadLittleU32(header);
    uint32_t storedSize = LoadLittleU32(header + 4);
    if (unpackedSize)
        *unpackedSize = storedSize;

    // The packed bytes must be in the file; only then are they worth a buffer.
    uint32_t position = file.Tell();
    uint32_t fileSize = file.GetSize();
    if (position == 0xFFFFFFFFu || position > fileSize || packedSize > fileSize - position)
        return nullptr;
    if (!IsPlausibleCompressedBlockSize(packedSize, storedSize))
        return nullptr;

    auto* packed = static_cast<uint8_t*>(std::malloc(packedSize ? packedSize : 1));
    if (!packed)
        return nullptr;
    uint8_t* unpacked = nullptr;
    if (file.Read(packed, packedSize) == packedSize)
        UncompressMemoryBlock(&unpacked, storedSize, packed, packedSize);
    std::free(packed);
    return unpacked;
}
