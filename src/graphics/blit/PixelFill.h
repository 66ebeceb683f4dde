// Filling and copying runs of pixels inline, for the span kernels, the run
// walks and the frames' rectangle fills. Runs are mostly short (run-length
// rows hold at most 63 pixels, window borders are a few pixels wide), so
// these never call out: a run is written with a few wide stores, the first
// and last of which may overlap the ones beside them (writing the same
// bytes twice), instead of a loop that ends in single pixels.
//
// The 16-byte stores are SSE2's where the compiler targets it; elsewhere two
// 8-byte stores do the same. The bytes written are the same either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixel_fill {

// Sixteen bytes of a repeated pixel value.
#if defined(__SSE2__)
using Pattern = __m128i;
inline Pattern Repeat8(uint32_t value) { return _mm_set1_epi8(static_cast<char>(value)); }
inline Pattern Repeat16(uint32_t value) { return _mm_set1_epi16(static_cast<short>(value)); }
inline Pattern Repeat32(uint32_t value) { return _mm_set1_epi32(static_cast<int>(value)); }
inline void Store16(uint8_t* p, Pattern v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
inline void Store8(uint8_t* p, Pattern v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
inline uint32_t Low32(Pattern v) { return static_cast<uint32_t>(_mm_cvtsi128_si32(v)); }
#else
struct Pattern {
    uint64_t m_Half;
};
inline Pattern Repeat8(uint32_t value) { return { (value & 0xFFu) * 0x0101010101010101ull }; }
inline Pattern Repeat16(uint32_t value) { return { (value & 0xFFFFu) * 0x0001000100010001ull }; }
inline Pattern Repeat32(uint32_t value) { return { value * 0x0000000100000001ull }; }
inline void Store8(uint8_t* p, Pattern v) { std::memcpy(p, &v.m_Half, 8); }
inline void Store16(uint8_t* p, Pattern v)
{
    Store8(p, v);
    Store8(p + 8, v);
}
inline uint32_t Low32(Pattern v) { return static_cast<uint32_t>(v.m_Half); }
#endif

inline void Store4(uint8_t* p, Pattern v)
{
    const uint32_t word = Low32(v);
    std::memcpy(p, &word, 4);
}

inline void Store2(uint8_t* p, Pattern v)
{
    const uint16_t half = static_cast<uint16_t>(Low32(v));
    std::memcpy(p, &half, 2);
}

// Writes bytes (a whole number of pixels) of the pattern from p, whose
// period (1, 2 or 4 bytes) is PixelBytes. Runs up to a few cache lines are
// written in 16-byte steps from p, the last step ending at the run's end;
// longer ones in aligned steps, four to a turn, between an unaligned first
// and last store. The alignment keeps the pixel phase, so it is taken only
// when p sits on a pixel boundary of the aligned address.
template <size_t PixelBytes> inline void FillPattern(uint8_t* p, size_t bytes, Pattern v)
{
    static_assert(PixelBytes == 1 || PixelBytes == 2 || PixelBytes == 4, "a period of 16 bytes");
    uint8_t* const end = p + bytes;
    if (bytes >= 128) {
        Store16(p, v);
        size_t skip = 16 - (reinterpret_cast<uintptr_t>(p) & 15);
        if (skip % PixelBytes)
            skip = 16;
        uint8_t* q = p + skip;
        for (; q + 64 <= end; q += 64) {
            Store16(q, v);
            Store16(q + 16, v);
            Store16(q + 32, v);
            Store16(q + 48, v);
        }
        for (; q + 16 < end; q += 16)
            Store16(q, v);
        Store16(end - 16, v);
    } else if (bytes >= 16) {
        for (uint8_t* q = p; q + 16 < end; q += 16)
            Store16(q, v);
        Store16(end - 16, v);
    } else if (bytes >= 8) {
        Store8(p, v);
        Store8(end - 8, v);
    } else if (bytes >= 4) {
        Store4(p, v);
        Store4(end - 4, v);
    } else if (bytes >= 2) {
        Store2(p, v);
        Store2(end - 2, v);
    } else if (bytes) {
        *p = static_cast<uint8_t>(Low32(v));
    }
}

} // namespace pixel_fill

// count 8-bit pixels set to value (its low byte). Count may be 0.
inline void FillPixels8(void* pixels, uint32_t value, uint32_t count)
{
    pixel_fill::FillPattern<1>(static_cast<uint8_t*>(pixels), count, pixel_fill::Repeat8(value));
}

// count 16-bit pixels set to value (its low 16 bits). Count may be 0.
inline void FillPixels16(void* pixels, uint32_t value, uint32_t count)
{
    pixel_fill::FillPattern<2>(static_cast<uint8_t*>(pixels), 2 * size_t { count }, pixel_fill::Repeat16(value));
}

// count 32-bit pixels set to value. Count may be 0. Rows of 2 KB and more
// go to x86-64's string store, which writes whole cache lines without
// reading them first and outruns vector stores at that length (a
// screen-wide background fill).
inline void FillPixels32(void* pixels, uint32_t value, uint32_t count)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (count >= 512) {
        void* p = pixels;
        size_t words = count;
        asm volatile("rep stosl" : "+D"(p), "+c"(words) : "a"(value) : "memory");
        return;
    }
#endif
    pixel_fill::FillPattern<4>(static_cast<uint8_t*>(pixels), 4 * size_t { count }, pixel_fill::Repeat32(value));
}

// count 24-bit pixels set to the low three bytes of value. Each pixel but
// the last is written as a word whose fourth byte is the next pixel's first.
// Count may be 0.
inline void FillPixels24(void* pixels, uint32_t value, uint32_t count)
{
    uint8_t* p = static_cast<uint8_t*>(pixels);
    if (!count)
        return;
    const uint32_t word = (value & 0x00FFFFFF) | (value << 24);
    for (uint32_t i = 1; i < count; ++i, p += 3)
        std::memcpy(p, &word, 4);
    const uint16_t low = static_cast<uint16_t>(value);
    std::memcpy(p, &low, 2);
    p[2] = static_cast<uint8_t>(value >> 16);
}

// count bytes copied from source to destination, which do not overlap.
// Count may be 0.
inline void CopyPixelBytes(void* destination, const void* source, size_t count)
{
    uint8_t* d = static_cast<uint8_t*>(destination);
    const uint8_t* s = static_cast<const uint8_t*>(source);
    if (count >= 16) {
        for (size_t i = 0; i + 16 < count; i += 16)
            std::memcpy(d + i, s + i, 16);
        std::memcpy(d + count - 16, s + count - 16, 16);
    } else if (count >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + count - 8, s + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + count - 4, s + count - 4, 4);
    } else if (count >= 2) {
        std::memcpy(d, s, 2);
        std::memcpy(d + count - 2, s + count - 2, 2);
    } else if (count) {
        *d = *s;
    }
}
