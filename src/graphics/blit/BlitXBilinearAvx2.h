// The bilinear sweep's plain and modulated rules eight pixels at a time
// with AVX2, on processors that have it (CCpuFeatures::HasAVX2, asked at
// each draw; the build itself targets plain x86-64). Each 128-bit half of a register does what
// the SSE2 code does with a whole one (BlitXBilinearSse2.h): samples 0 to 3
// in the low half, 4 to 7 in the high half, so every step is the SSE2
// step widened and the results are the same to the bit.
#pragma once

#if defined(__x86_64__) && defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))

#define DROVA_BLITX_AVX2 1

#include <agg_dda_line.h>
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "graphics/blit/BlitXBilinearSse2.h"

// Functions compiled for AVX2 inside an x86-64 build; called only when the
// processor has it.
#define BLITX_AVX2 __attribute__((target("avx2")))

namespace BlitXBilinear {

// Eight successive steps of an agg::dda2_line_interpolator in 32-bit lanes,
// stepped eight at a time (CLineLanes widened).
class CLineLanes8 {
public:
    BLITX_AVX2 CLineLanes8(const agg::dda2_line_interpolator& line, int count)
        : m_Y(_mm256_set1_epi32(line.y()))
        , m_Mod(_mm256_set1_epi32(line.mod()))
        , m_Count(_mm256_set1_epi32(count))
    {
        const SLineStride one = SLineStride::One(line, count);
        const SLineStride two = one.Doubled(count);
        const SLineStride four = two.Doubled(count);
        Step(one, _mm256_set_epi32(-1, 0, -1, 0, -1, 0, -1, 0));
        Step(two, _mm256_set_epi32(-1, -1, 0, 0, -1, -1, 0, 0));
        Step(four, _mm256_set_epi32(-1, -1, -1, -1, 0, 0, 0, 0));
        const SLineStride eight = four.Doubled(count);
        m_Rem = _mm256_set1_epi32(eight.m_Rem);
        m_Lft = _mm256_set1_epi32(int32_t(eight.m_Lft));
    }

    BLITX_AVX2 __m256i Y() const { return m_Y; }
    BLITX_AVX2 void StoreY(int32_t (&ys)[8]) const { _mm256_storeu_si256(reinterpret_cast<__m256i*>(ys), m_Y); }

    BLITX_AVX2 void Next() { Step(m_Rem, m_Lft); }

    BLITX_AVX2 void StoreFirst(agg::dda2_line_interpolator& line) const
    {
        int data[2] = { _mm_cvtsi128_si32(_mm256_castsi256_si128(m_Mod)),
            _mm_cvtsi128_si32(_mm256_castsi256_si128(m_Y)) };
        line.load(data);
    }

private:
    BLITX_AVX2 void Step(const SLineStride& stride, __m256i lanes)
    {
        Step(_mm256_and_si256(_mm256_set1_epi32(stride.m_Rem), lanes),
            _mm256_and_si256(_mm256_set1_epi32(int32_t(stride.m_Lft)), lanes));
    }

    BLITX_AVX2 void Step(__m256i rem, __m256i lft)
    {
        m_Mod = _mm256_add_epi32(m_Mod, rem);
        m_Y = _mm256_add_epi32(m_Y, lft);
        const __m256i carry = _mm256_cmpgt_epi32(m_Mod, _mm256_setzero_si256());
        m_Mod = _mm256_sub_epi32(m_Mod, _mm256_and_si256(carry, m_Count));
        m_Y = _mm256_sub_epi32(m_Y, carry);
    }

    __m256i m_Y, m_Mod, m_Count, m_Rem, m_Lft;
};

// Blends groups of eight pixels of a span while all their samples read
// inside the source (width and height at least 2, stride and height as
// CFourSampler::Fits, border as CFourSampler's). Stops before the first group that reads outside or
// when fewer than eight pixels are left; answers how many it blended, with
// the interpolators (made for lineCount steps) stepped past them.
// kModulated: the modulated rule with colour (c0, c1, c2) and alpha; else
// the plain rule.
template <bool kModulated> class CEightAtATime {
public:
    BLITX_AVX2 CEightAtATime(const uint8_t* source, int64_t stride, int width, int height, int border,
        const int32_t (&colour)[3], int32_t alpha)
        : m_pSource(source)
        , m_Stride(stride)
        , m_Half(_mm256_set1_epi32(kScale / 2 - border * kScale))
        , m_LastColumn(_mm256_set1_epi32(width - 2))
        , m_LastRow(_mm256_set1_epi32(height - 2))
        , m_StrideLanes(_mm256_set1_epi32(int32_t(stride)))
        , m_Colour(_mm256_set_epi16(0, int16_t(colour[2]), int16_t(colour[1]), int16_t(colour[0]), 0,
              int16_t(colour[2]), int16_t(colour[1]), int16_t(colour[0]), 0, int16_t(colour[2]), int16_t(colour[1]),
              int16_t(colour[0]), 0, int16_t(colour[2]), int16_t(colour[1]), int16_t(colour[0])))
        , m_Alpha(_mm256_set1_epi16(int16_t(alpha)))
    {
        const int32_t opaque = kModulated ? (255 * alpha * 255) >> 8 : 255 * 255;
        m_OpaqueRule = opaque <= 1020 ? 0 : opaque >= 64005 ? 1 : 2;
        const int16_t a = int16_t(opaque);
        m_OpaqueA = _mm256_set_epi16(0, a, a, a, 0, a, a, a, 0, a, a, a, 0, a, a, a);
    }

    BLITX_AVX2 int Blend(agg::dda2_line_interpolator& xLine, agg::dda2_line_interpolator& yLine, int lineCount,
        uint8_t* p, const uint8_t* covers, int count) const
    {
        CLineLanes8 xLanes(xLine, lineCount);
        CLineLanes8 yLanes(yLine, lineCount);
        int done = 0;
        for (; done + 8 <= count; done += 8, xLanes.Next(), yLanes.Next()) {
            __m256i s0145, s2367;
            if (!Filter(xLanes.Y(), yLanes.Y(), s0145, s2367))
                break;
            BlendEight(p + 4 * done, covers + done, s0145, s2367);
        }
        xLanes.StoreFirst(xLine);
        yLanes.StoreFirst(yLine);
        return done;
    }

private:
    BLITX_AVX2 static __m128i LoadPair(const uint8_t* a, const uint8_t* b)
    {
        return _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b)));
    }

    // Two samples in each half (top-left pixels at the offsets i, j in the
    // low half and k, l in the high half).
    BLITX_AVX2 __m256i FilterTwoPairs(const int32_t* offsets, int i, int j, int k, int l, __m256i wxLeft,
        __m256i wxRight, __m256i wyA, __m256i wyB) const
    {
        const __m256i zero = _mm256_setzero_si256();
        const uint8_t* s = m_pSource;
        const __m256i top = _mm256_inserti128_si256(_mm256_castsi128_si256(LoadPair(s + offsets[i], s + offsets[j])),
            LoadPair(s + offsets[k], s + offsets[l]), 1);
        s += m_Stride;
        const __m256i bottom = _mm256_inserti128_si256(
            _mm256_castsi128_si256(LoadPair(s + offsets[i], s + offsets[j])), LoadPair(s + offsets[k], s + offsets[l]), 1);
        const __m256i row0 = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(top, zero), wxLeft),
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(top, zero), wxRight));
        const __m256i row1 = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(bottom, zero), wxLeft),
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(bottom, zero), wxRight));
        const __m256i bias = _mm256_set1_epi16(int16_t(0x8000));
        const __m256i round = _mm256_set1_epi32(32768 * kScale + kHalf);
        const __m256i sumA = _mm256_add_epi32(
            _mm256_madd_epi16(_mm256_xor_si256(_mm256_unpacklo_epi16(row0, row1), bias), wyA), round);
        const __m256i sumB = _mm256_add_epi32(
            _mm256_madd_epi16(_mm256_xor_si256(_mm256_unpackhi_epi16(row0, row1), bias), wyB), round);
        return _mm256_packs_epi32(_mm256_srli_epi32(sumA, 2 * kShift), _mm256_srli_epi32(sumB, 2 * kShift));
    }

    // CFourSampler::Filter widened: s0145 holds samples 0, 1 | 4, 5 and
    // s2367 samples 2, 3 | 6, 7.
    BLITX_AVX2 bool Filter(__m256i xHigh, __m256i yHigh, __m256i& s0145, __m256i& s2367) const
    {
        const __m256i x = _mm256_sub_epi32(xHigh, m_Half);
        const __m256i y = _mm256_sub_epi32(yHigh, m_Half);
        const __m256i column = _mm256_srai_epi32(x, kShift);
        const __m256i row = _mm256_srai_epi32(y, kShift);
        // Unsigned: a negative column or row is far above the last.
        const __m256i inside
            = _mm256_and_si256(_mm256_cmpeq_epi32(_mm256_min_epu32(column, m_LastColumn), column),
                _mm256_cmpeq_epi32(_mm256_min_epu32(row, m_LastRow), row));
        if (_mm256_movemask_epi8(inside) != -1)
            return false;
        alignas(32) int32_t offsets[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(offsets),
            _mm256_add_epi32(_mm256_mullo_epi32(row, m_StrideLanes), _mm256_slli_epi32(column, 2)));
        const __m256i mask = _mm256_set1_epi32(kMask);
        const __m256i fractions = _mm256_packs_epi32(_mm256_and_si256(x, mask), _mm256_and_si256(y, mask));
        const __m256i fxTwice = _mm256_unpacklo_epi16(fractions, fractions);
        const __m256i scale = _mm256_set1_epi16(kScale);
        const __m256i fx01 = _mm256_unpacklo_epi32(fxTwice, fxTwice);
        const __m256i fx23 = _mm256_unpackhi_epi32(fxTwice, fxTwice);
        const __m256i fy = _mm256_srli_si256(fractions, 8);
        const __m256i wy = _mm256_unpacklo_epi16(_mm256_sub_epi16(scale, fy), fy);
        s0145 = FilterTwoPairs(offsets, 0, 1, 4, 5, _mm256_sub_epi16(scale, fx01), fx01,
            _mm256_shuffle_epi32(wy, 0x00), _mm256_shuffle_epi32(wy, 0x55));
        s2367 = FilterTwoPairs(offsets, 2, 3, 6, 7, _mm256_sub_epi16(scale, fx23), fx23,
            _mm256_shuffle_epi32(wy, 0xAA), _mm256_shuffle_epi32(wy, 0xFF));
        return true;
    }

    BLITX_AVX2 __m256i Colour(__m256i s) const
    {
        if constexpr (kModulated)
            return _mm256_srli_epi16(_mm256_mullo_epi16(s, m_Colour), 8);
        return s;
    }

    BLITX_AVX2 static __m256i Mix(__m256i target, __m256i colour, __m256i a)
    {
        const __m256i difference = _mm256_sub_epi16(colour, target);
        const __m256i moved = _mm256_add_epi16(
            _mm256_mulhi_epi16(difference, a), _mm256_and_si256(difference, _mm256_srai_epi16(a, 15)));
        return _mm256_add_epi16(target, moved);
    }

    BLITX_AVX2 static __m256i MixOrReplace(__m256i target, __m256i colour, __m256i a, __m256i replaced)
    {
        a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(a, _MM_SHUFFLE(1, 0, 0, 0)), _MM_SHUFFLE(1, 0, 0, 0));
        replaced = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(replaced, 0), 0);
        const __m256i blended = Mix(target, colour, a);
        return _mm256_or_si256(_mm256_and_si256(replaced, colour), _mm256_andnot_si256(replaced, blended));
    }

    // CBlendFour's arithmetic on eight pixels.
    BLITX_AVX2 void BlendEight(uint8_t* p, const uint8_t* covers, __m256i s0145, __m256i s2367) const
    {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i alphas = _mm256_packs_epi32(_mm256_srli_epi64(s0145, 48), _mm256_srli_epi64(s2367, 48));
        uint64_t coverBytes;
        std::memcpy(&coverBytes, covers, 8);
        __m256i* const target = reinterpret_cast<__m256i*>(p);
        if (coverBytes == ~uint64_t(0)
            && _mm256_movemask_epi8(_mm256_cmpeq_epi16(alphas, _mm256_set1_epi32(255))) == -1) {
            if (m_OpaqueRule == 0)
                return;
            s0145 = Colour(s0145);
            s2367 = Colour(s2367);
            if (m_OpaqueRule == 1)
                return _mm256_storeu_si256(target, _mm256_packus_epi16(s0145, s2367));
            const __m256i pixels = _mm256_loadu_si256(target);
            return _mm256_storeu_si256(target,
                _mm256_packus_epi16(Mix(_mm256_unpacklo_epi8(pixels, zero), s0145, m_OpaqueA),
                    Mix(_mm256_unpackhi_epi8(pixels, zero), s2367, m_OpaqueA)));
        }
        const __m256i k = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(covers)));
        __m256i a;
        if constexpr (kModulated) {
            const __m256i weighted = _mm256_mullo_epi16(alphas, m_Alpha);
            a = _mm256_or_si256(_mm256_slli_epi16(_mm256_mulhi_epu16(weighted, k), 8),
                _mm256_srli_epi16(_mm256_mullo_epi16(weighted, k), 8));
        } else {
            a = _mm256_mullo_epi16(alphas, k);
        }
        s0145 = Colour(s0145);
        s2367 = Colour(s2367);
        const __m256i kept = _mm256_cmpeq_epi16(_mm256_subs_epu16(a, _mm256_set1_epi16(1020)), zero);
        const __m256i replaced = _mm256_cmpeq_epi16(_mm256_subs_epu16(_mm256_set1_epi16(int16_t(64005)), a), zero);
        const __m256i mixed = _mm256_andnot_si256(kept, a);
        const __m256i pixels = _mm256_loadu_si256(target);
        const __m256i low = MixOrReplace(_mm256_unpacklo_epi8(pixels, zero), s0145,
            _mm256_unpacklo_epi32(mixed, mixed), _mm256_unpacklo_epi32(replaced, replaced));
        const __m256i high = MixOrReplace(_mm256_unpackhi_epi8(pixels, zero), s2367,
            _mm256_unpackhi_epi32(mixed, mixed), _mm256_unpackhi_epi32(replaced, replaced));
        _mm256_storeu_si256(target, _mm256_packus_epi16(low, high));
    }

    const uint8_t* m_pSource;
    int64_t m_Stride;
    __m256i m_Half, m_LastColumn, m_LastRow, m_StrideLanes, m_Colour, m_Alpha, m_OpaqueA;
    int m_OpaqueRule;
};

} // namespace BlitXBilinear

#endif
