// Compressed blocks are read from files on disk: the caches and compressed
// data files. A damaged block must give null, never a crash, a hang or an
// allocation its bytes cannot justify; a block that reads must pack again
// and read back the same (blocks up to kMaxRoundTripBytes: a larger one packs
// through the same kinds of slice, only more of them, and packing again the
// megabytes a few kilobytes of input unpack to took most of a run's time),
// and the file and memory readers must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "foundation/files/ChunkedDeflate.h"
#include "foundation/files/CompressedBlock.h"
#include "foundation/files/File.h"
#include "foundation/files/MemFileBuf.h"

namespace {

// Three slices of the packer's: the first packed alone, a middle one primed
// with the slice before and flushed for the next, and the last primed and
// finished, every way a slice is packed.
constexpr uint32_t kMaxRoundTripBytes = 3 * kDeflateSliceSize;

bool SameBlock(const uint8_t* a, uint32_t aSize, const uint8_t* b, uint32_t bSize)
{
    if (!a || !b)
        return a == b;
    return aSize == bSize && std::memcmp(a, b, aSize) == 0;
}

void CheckRoundTrip(const uint8_t* block, uint32_t size)
{
    if (size > kMaxRoundTripBytes)
        return;
    uint8_t* packed = nullptr;
    uint32_t packedSize = CompressMemoryBlock(&packed, block, size, 6);
    if (packedSize == 0)
        __builtin_trap();
    uint8_t* unpacked = nullptr;
    if (!UncompressMemoryBlock(&unpacked, size, packed, packedSize) || std::memcmp(unpacked, block, size) != 0)
        __builtin_trap();
    std::free(unpacked);
    std::free(packed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;

    // The same bytes as a file: blocks one after the other, as the caches
    // store them, until one does not read.
    CFile file;
    auto* buffer = new CMemFileBuf(const_cast<uint8_t*>(data), uint32_t(size), false);
    if (!file.AttachBuffer(buffer, kFileRead))
        return 0;
    uint32_t offset = 0;
    for (int blocks = 0; blocks < 16 && offset < size; ++blocks) {
        uint32_t fromMemorySize = 0;
        uint32_t consumed = 0;
        uint8_t* fromMemory =
            ReadCompressedBlockFromMemory(data + offset, uint32_t(size) - offset, &fromMemorySize, &consumed);
        file.Seek(offset);
        uint32_t fromFileSize = 0;
        uint8_t* fromFile = ReadCompressedBlock(file, &fromFileSize);
        if (!SameBlock(fromMemory, fromMemorySize, fromFile, fromFileSize))
            __builtin_trap();
        if (fromFile && file.Tell() != offset + consumed)
            __builtin_trap();
        if (fromMemory)
            CheckRoundTrip(fromMemory, fromMemorySize);
        std::free(fromMemory);
        std::free(fromFile);
        if (!fromMemory)
            break;
        offset += consumed;
    }
    file.Close();

    // The bare stream with sizes taken from the first bytes.
    if (size >= 4) {
        uint32_t unpackedSize = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16;
        uint8_t* unpacked = nullptr;
        if (UncompressMemoryBlock(&unpacked, unpackedSize, data + 3, uint32_t(size) - 3))
            CheckRoundTrip(unpacked, unpackedSize);
        std::free(unpacked);
    }
    return 0;
}
