// Loads and stores of four 32-bit pixels at a time for the SSE2 rows, at any
// address and on 16-byte boundaries, and of the one to three pixels a row
// may end with.
#pragma once

#if defined(__SSE2__)

#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace sse2_pixels {

inline __m128i Load4(const void* p) { return _mm_loadu_si128(static_cast<const __m128i*>(p)); }
inline void Store4(void* p, __m128i v) { _mm_storeu_si128(static_cast<__m128i*>(p), v); }

// Sixteen pixels, the wide rows' step. Walking a row by blocks and reading
// their fields costs one address step per block: the sanitized builds check
// every pointer step (each Load4(p + 4) is one) for overflow, and in loops of
// a few vector operations those checks cost more than the pixels.
struct __attribute__((__packed__, __may_alias__)) SixteenPixels {
    __m128i m_Quad0, m_Quad1, m_Quad2, m_Quad3;
};
static_assert(sizeof(SixteenPixels) == 64);

// Four of them, for rows long enough that even one step per sixteen pixels
// shows.
struct __attribute__((__packed__, __may_alias__)) SixtyFourPixels {
    SixteenPixels m_Part0, m_Part1, m_Part2, m_Part3;
};
static_assert(sizeof(SixtyFourPixels) == 256);

// Sixteen and sixty-four pixels on a 16-byte boundary, which a row of whole
// pixels reaches within its first four. The sanitized builds check an
// aligned vector access with one test and any other with two (its first and
// last byte), and in the pixel rows the tests cost more than the pixels.
struct __attribute__((__may_alias__)) AlignedSixteenPixels {
    __m128i m_Quad0, m_Quad1, m_Quad2, m_Quad3;
};
struct __attribute__((__may_alias__)) AlignedSixtyFourPixels {
    AlignedSixteenPixels m_Part0, m_Part1, m_Part2, m_Part3;
};
static_assert(sizeof(AlignedSixtyFourPixels) == 256 && alignof(AlignedSixtyFourPixels) == 16);

// The first 16-byte boundary after address: at most 16 bytes on, at least 4
// for the address of a pixel.
inline uintptr_t NextBoundary(uintptr_t address) { return (address + 16) & ~uintptr_t(15); }

// The rows that step on boundaries work out their first four pixels apart,
// one quad more than stepping from the start: rows from this length gain.
constexpr uint32_t kAlignedRowPixels = 32;

inline int LoadWord(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

inline void StoreWord(uint8_t* p, int v)
{
    const int32_t word = v;
    std::memcpy(p, &word, 4);
}

// n (1..3) pixels into the low lanes; the lanes beyond them are zero.
inline __m128i LoadPartial(const void* pixels, uint32_t n)
{
    const uint8_t* p = static_cast<const uint8_t*>(pixels);
    if (n == 1)
        return _mm_cvtsi32_si128(LoadWord(p));
    const __m128i pair = _mm_loadl_epi64(static_cast<const __m128i*>(pixels));
    return n == 2 ? pair : _mm_unpacklo_epi64(pair, _mm_cvtsi32_si128(LoadWord(p + 8)));
}

// The low n (1..3) lanes stored; nothing beyond them is written.
inline void StorePartial(void* pixels, __m128i v, uint32_t n)
{
    uint8_t* p = static_cast<uint8_t*>(pixels);
    if (n == 1) {
        StoreWord(p, _mm_cvtsi128_si32(v));
        return;
    }
    _mm_storel_epi64(static_cast<__m128i*>(pixels), v);
    if (n == 3)
        StoreWord(p + 8, _mm_cvtsi128_si32(_mm_srli_si128(v, 8)));
}

} // namespace sse2_pixels

#endif
