#include "foundation/files/CompressedBlock.h"
#include "foundation/memory/LittleEndian.h"

#include <algorithm>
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

// One inflate state per thread, kept between blocks: setting one up (and its
// window) for every block cost more than unpacking a small block. A reset
// state unpacks exactly as a new one.
class CThreadInflater {
public:
    ~CThreadInflater()
    {
        if (m_bReady)
            inflateEnd(&m_Stream);
    }
    // The state, ready for a new zlib stream; null on failure.
    z_stream* Start()
    {
        if (m_bReady && inflateReset(&m_Stream) == Z_OK)
            return &m_Stream;
        if (m_bReady)
            inflateEnd(&m_Stream);
        m_Stream = z_stream {};
        m_bReady = inflateInit(&m_Stream) == Z_OK;
        return m_bReady ? &m_Stream : nullptr;
    }

private:
    z_stream m_Stream {};
    bool m_bReady = false;
};

// The output starts at this size (or the packed length times
// kFirstOutputRatio when that is more) and grows kOutputGrowth-fold up to
// the stored size: a damaged stream usually fails within its first bytes,
// and a buffer of a stored size it never reaches is then never allocated
// and cleared.
constexpr uint32_t kFirstOutputBytes = 64u * 1024;
constexpr uint64_t kFirstOutputRatio = 4;
constexpr uint64_t kOutputGrowth = 4;

uint32_t FirstOutputCapacity(uint32_t capacity, uint32_t packedSize)
{
    const uint64_t guess = std::max<uint64_t>(kFirstOutputBytes, uint64_t(packedSize) * kFirstOutputRatio);
    return uint32_t(std::min<uint64_t>(guess, capacity));
}

// What uncompress answers for a destination of capacity bytes: the
// unpacked data in a new C-heap block of capacity bytes (at least one),
// cleared past the stream's end, and its length; null when the stream does
// not end within the input and the destination. A capacity of 0 still takes
// one byte of output, as uncompress takes one into its own scratch byte, so
// the same streams pass.
//
// The output is given to inflate in growing pieces: inflate decodes the
// same whether its output comes at once or in pieces, so a stream passes or
// fails exactly as it would into the whole destination.
uint8_t* InflateGrowing(uint32_t capacity, const uint8_t* packed, uint32_t packedSize, uint32_t* length)
{
    thread_local CThreadInflater inflater;
    z_stream* stream = inflater.Start();
    if (!stream)
        return nullptr;
    const uint32_t limit = capacity ? capacity : 1;
    uint32_t size = FirstOutputCapacity(limit, packedSize);
    auto* out = static_cast<uint8_t*>(std::malloc(size));
    if (!out)
        return nullptr;
    stream->next_in = const_cast<Bytef*>(packed);
    stream->avail_in = packedSize;
    stream->next_out = out;
    stream->avail_out = size;
    for (;;) {
        const int result = inflate(stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
            break;
        // Anything but a full output with room left to grow is the end:
        // damage, a dictionary the block cannot have, or input that ran out.
        if ((result != Z_OK && result != Z_BUF_ERROR) || stream->avail_out > 0 || size == limit) {
            std::free(out);
            return nullptr;
        }
        const uint32_t grown = uint32_t(std::min<uint64_t>(uint64_t(size) * kOutputGrowth, limit));
        auto* larger = static_cast<uint8_t*>(std::realloc(out, grown));
        if (!larger) {
            std::free(out);
            return nullptr;
        }
        out = larger;
        stream->next_out = out + size;
        stream->avail_out = grown - size;
        size = grown;
    }
    const uint32_t produced = uint32_t(stream->total_out);
    if (size < limit) {
        // A stream shorter than its stored size leaves a tail zlib never
        // writes. A large block comes fresh from the system already clear,
        // where clearing its tail would touch every page of it.
        auto* whole = static_cast<uint8_t*>(std::calloc(limit, 1));
        if (!whole) {
            std::free(out);
            return nullptr;
        }
        std::memcpy(whole, out, produced);
        std::free(out);
        out = whole;
    } else {
        std::memset(out + produced, 0, size - produced);
    }
    *length = capacity ? produced : 0;
    return out;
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
    // Large blocks (the pictures of the frame and sequence caches that a
    // first start writes) pack on every core; a small one is a single slice,
    // packed on this thread to exactly compress2's stream but with the
    // thread's kept deflate state instead of one set up for it.
    return DeflateInSlices(out, data, size, level, CoreCount());
}

bool UncompressMemoryBlock(uint8_t** out, uint32_t unpackedSize, const void* packed, uint32_t packedSize)
{
    *out = nullptr;
    if (!packed || !IsPlausibleCompressedBlockSize(packedSize, unpackedSize))
        return false;
    uint32_t length = 0;
    uint8_t* unpacked = InflateGrowing(unpackedSize, static_cast<const uint8_t*>(packed), packedSize, &length);
    if (!unpacked)
        return false;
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
