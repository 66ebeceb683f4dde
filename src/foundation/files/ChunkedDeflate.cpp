#include "foundation/files/ChunkedDeflate.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <zlib.h>

namespace {

// Deflate looks back at most this far, so this much priming is enough.
constexpr uint32_t kWindowSize = 32u * 1024;
constexpr int kWindowBits = 15;
constexpr int kMemoryLevel = 8;  // what compress2 uses

// The two-byte zlib header compress2 writes for this level.
void WriteStreamHeader(uint8_t* out, int level)
{
    const uint32_t levelFlags = level == Z_DEFAULT_COMPRESSION ? 2 : level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
    uint32_t header = ((Z_DEFLATED + ((kWindowBits - 8) << 4)) << 8) | (levelFlags << 6);
    header += 31 - header % 31;
    out[0] = uint8_t(header >> 8);
    out[1] = uint8_t(header);
}

// Input is fed to deflate in steps of this size so that a pack over its
// limit stops early; how the input is split does not change the stream.
constexpr uint32_t kFeedStep = 16u * 1024;

constexpr uint64_t kWrapperSize = 2 + 4;  // zlib header and Adler-32 trailer

// The output of all slices so far: with the wrapper, a lower bound of the
// stream's length.
struct PackProgress {
    std::atomic<uint64_t> m_Written { 0 };
    const std::atomic<uint32_t>* m_pLimit = nullptr;
    bool IsOver() const
    {
        return m_pLimit
            && m_Written.load(std::memory_order_relaxed) + kWrapperSize > m_pLimit->load(std::memory_order_relaxed);
    }
};

// One slice's raw deflate data.
struct PackedSlice {
    std::unique_ptr<uint8_t[]> m_pBytes;
    size_t m_Size = 0;
};

// One deflate state per thread, kept between slices: setting up a state
// allocates and clears a few hundred kilobytes, more than a small slice
// costs to pack. A reset state packs exactly as a new one of its level.
class CThreadDeflater {
public:
    ~CThreadDeflater()
    {
        if (m_bReady)
            deflateEnd(&m_Stream);
    }
    // The state, ready for a new stream at the level; null on failure.
    z_stream* Start(int level)
    {
        if (m_bReady && m_Level == level && deflateReset(&m_Stream) == Z_OK)
            return &m_Stream;
        if (m_bReady)
            deflateEnd(&m_Stream);
        m_Stream = z_stream {};
        m_bReady = deflateInit2(&m_Stream, level, Z_DEFLATED, -kWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK;
        m_Level = level;
        return m_bReady ? &m_Stream : nullptr;
    }

private:
    z_stream m_Stream {};
    int m_Level = 0;
    bool m_bReady = false;
};

// Raw deflate data for data[begin, end), primed with the window before it;
// the last slice closes the deflate stream, the others end on a byte
// boundary so that the next one can follow. False on failure or when the
// stream went over its limit.
bool PackSlice(const uint8_t* data, uint32_t begin, uint32_t end, int level, bool last, PackProgress& progress,
               PackedSlice& out)
{
    thread_local CThreadDeflater deflater;
    z_stream* state = deflater.Start(level);
    if (!state)
        return false;
    z_stream& stream = *state;
    bool packed = true;
    if (begin > 0) {
        const uint32_t primed = std::min(begin, kWindowSize);
        packed = deflateSetDictionary(&stream, data + begin - primed, primed) == Z_OK;
    }
    // A flush adds a few bytes beyond the bound of the data itself. Left
    // uninitialised: deflate writes what is kept.
    const size_t capacity = deflateBound(&stream, end - begin) + 16;
    out.m_pBytes = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    stream.next_out = out.m_pBytes.get();
    stream.avail_out = uInt(capacity);
    uint32_t fed = begin;
    while (packed) {
        const uint32_t step = std::min(kFeedStep, end - fed);
        const bool final = fed + step == end;
        stream.next_in = const_cast<Bytef*>(data + fed);
        stream.avail_in = step;
        const uLong before = stream.total_out;
        const int flush = !final ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
        const int result = deflate(&stream, flush);
        fed += step;
        progress.m_Written += stream.total_out - before;
        if (final) {
            packed = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_out > 0;
            break;
        }
        packed = result == Z_OK && stream.avail_in == 0 && !progress.IsOver();
    }
    out.m_Size = capacity - stream.avail_out;
    return packed && stream.avail_in == 0;
}

} // namespace

uint32_t DeflateInSlices(uint8_t** out, const void* data, uint32_t size, int level, uint32_t threads,
                         const std::atomic<uint32_t>* limit, bool* overLimit)
{
    *out = nullptr;
    if (overLimit)
        *overLimit = false;
    PackProgress progress;
    progress.m_pLimit = limit;
    const auto* bytes = static_cast<const uint8_t*>(data);
    static const uint8_t kNothing = 0;
    if (!bytes)
        bytes = &kNothing;
    const uint32_t sliceCount = std::max<uint32_t>(1, uint32_t((uint64_t(size) + kDeflateSliceSize - 1) / kDeflateSliceSize));
    std::vector<PackedSlice> slices(sliceCount);
    std::vector<uint8_t> packed(sliceCount, 0);
    std::atomic<uint32_t> next { 0 };
    auto work = [&] {
        for (uint32_t i = next++; i < sliceCount && !progress.IsOver(); i = next++) {
            const uint32_t begin = i * kDeflateSliceSize;
            const uint32_t end = i + 1 == sliceCount ? size : begin + kDeflateSliceSize;
            packed[i] = PackSlice(bytes, begin, end, level, i + 1 == sliceCount, progress, slices[i]);
        }
    };
    // The calling thread packs too; a helper that cannot be started leaves
    // its share to the others.
    std::vector<std::thread> helpers;
    const uint32_t helperCount = std::min(std::max<uint32_t>(threads, 1), sliceCount) - 1;
    for (uint32_t i = 0; i < helperCount; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();

    uint64_t total = kWrapperSize;
    for (uint32_t i = 0; i < sliceCount; ++i)
        total += slices[i].m_Size;
    if (progress.IsOver() || (limit && total > limit->load())) {
        if (overLimit)
            *overLimit = true;
        return 0;
    }
    for (uint32_t i = 0; i < sliceCount; ++i)
        if (!packed[i])
            return 0;
    if (total > 0xFFFFFFFFu)
        return 0;
    auto* stream = static_cast<uint8_t*>(std::malloc(size_t(total)));
    if (!stream)
        return 0;
    WriteStreamHeader(stream, level);
    uint8_t* cursor = stream + 2;
    for (const PackedSlice& slice : slices) {
        std::memcpy(cursor, slice.m_pBytes.get(), slice.m_Size);
        cursor += slice.m_Size;
    }
    const uLong checksum = adler32(adler32(0, nullptr, 0), bytes, size);
    // The zlib trailer is big-endian.
    cursor[0] = uint8_t(checksum >> 24);
    cursor[1] = uint8_t(checksum >> 16);
    cursor[2] = uint8_t(checksum >> 8);
    cursor[3] = uint8_t(checksum);
    *out = stream;
    return uint32_t(total);
}
