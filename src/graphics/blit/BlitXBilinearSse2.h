// The bilinear sweep's SSE2 pieces: the filter of one sample, four samples
// filtered at a time from lanes of interpolator coordinates, the
// interpolators stepped four at a time in lanes, and the plain and
// modulated rules blending four pixels at a time. Every result is the
// portable code's to the bit (BlitXBilinear.h says why the filter's sum may
// be taken row by row).
//
// Samples are kept in 16-bit lanes in the source's and the target's byte
// order (blue, green, red, alpha), two pixels to a register. The
// subpixel constants are here for both forms.
#pragma once

#include <cstdint>

namespace BlitXBilinear {

constexpr int kShift = 8; // AGG's image subpixel shift
constexpr int kScale = 1 << kShift;
constexpr int kMask = kScale - 1;
constexpr int32_t kHalf = kScale * kScale / 2;

} // namespace BlitXBilinear

#if defined(__SSE2__)

#include <agg_color_rgba.h>
#include <agg_dda_line.h>
#include <emmintrin.h>

#include <cstring>
#include <type_traits>

#include "graphics/blit/BlitXPixfmt.h"

namespace BlitXBilinear {

// One sample from a left and a right pixel of the top and of the bottom
// row (8 bytes each), as agg::rgba8.
inline agg::rgba8 FilterSse2(__m128i top, __m128i bottom, uint32_t fx, uint32_t fy)
{
    const __m128i zero = _mm_setzero_si128();
    // (256 - fx) four times, then fx four times.
    __m128i wx = _mm_cvtsi32_si128(int(fx << 16 | (kScale - fx)));
    wx = _mm_unpacklo_epi16(wx, wx);
    wx = _mm_unpacklo_epi32(wx, wx);
    __m128i t = _mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), wx);
    __m128i b = _mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wx);
    // Rows of at most 65,280, unsigned in 16-bit lanes.
    t = _mm_add_epi16(t, _mm_srli_si128(t, 8));
    b = _mm_add_epi16(b, _mm_srli_si128(b, 8));
    // pmaddwd multiplies signed lanes: the rows go in less 32768, and
    // 32768 x 256 is added back after.
    const __m128i rows = _mm_xor_si128(_mm_unpacklo_epi16(t, b), _mm_set1_epi16(int16_t(0x8000)));
    const __m128i wy = _mm_shuffle_epi32(_mm_cvtsi32_si128(int(fy << 16 | (kScale - fy))), 0);
    __m128i sum = _mm_madd_epi16(rows, wy);
    sum = _mm_add_epi32(sum, _mm_set1_epi32(32768 * kScale + kHalf));
    sum = _mm_srli_epi32(sum, 2 * kShift);
    sum = _mm_packs_epi32(sum, sum);
    // Blue, green, red, alpha to agg::rgba8's red, green, blue, alpha.
    sum = _mm_shufflelo_epi16(sum, _MM_SHUFFLE(3, 0, 1, 2));
    const uint32_t bytes = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    agg::rgba8 out;
    std::memcpy(static_cast<void*>(&out), &bytes, 4);
    return out;
}

// m steps of an agg::dda2_line_interpolator taken as one: mod += rem and
// y += lft, and where mod ends above 0 it loses count and y gains 1. With
// m x rem = q x count + r (r below count), such a step is (r, m x lft + q):
// mod stays in (-count, 0], the one carry makes up the rest. Doubling m
// doubles both and carries once more where 2 x r reaches count, so no
// division is needed.
struct SLineStride {
    int32_t m_Rem;
    uint32_t m_Lft; // wrapping, as the single steps' additions do

    // One step: its rem is in (0, count], and count itself is a carry.
    static SLineStride One(const agg::dda2_line_interpolator& line, int count)
    {
        return line.rem() >= count ? SLineStride { 0, uint32_t(line.lft()) + 1u }
                                   : SLineStride { line.rem(), uint32_t(line.lft()) };
    }

    SLineStride Doubled(int count) const
    {
        const int64_t rem = 2 * int64_t(m_Rem);
        return rem >= count ? SLineStride { int32_t(rem - count), 2u * m_Lft + 1u }
                            : SLineStride { int32_t(rem), 2u * m_Lft };
    }
};

// Four successive steps of an agg::dda2_line_interpolator, one to a 32-bit
// lane, stepped four at a time (SLineStride). The lanes start from the
// interpolator's state with 1 and 2 steps taken where their index has
// that bit.
class CLineLanes {
public:
    CLineLanes(const agg::dda2_line_interpolator& line, int count)
        : m_Y(_mm_set1_epi32(line.y()))
        , m_Mod(_mm_set1_epi32(line.mod()))
        , m_Count(_mm_set1_epi32(count))
    {
        const SLineStride one = SLineStride::One(line, count);
        const SLineStride two = one.Doubled(count);
        Step(one, _mm_set_epi32(-1, 0, -1, 0));
        Step(two, _mm_set_epi32(-1, -1, 0, 0));
        const SLineStride four = two.Doubled(count);
        m_Rem = _mm_set1_epi32(four.m_Rem);
        m_Lft = _mm_set1_epi32(int32_t(four.m_Lft));
    }

    __m128i Y() const { return m_Y; }
    void StoreY(int32_t (&ys)[4]) const { _mm_storeu_si128(reinterpret_cast<__m128i*>(ys), m_Y); }

    void Next() { Step(m_Rem, m_Lft); }

    // The interpolator at the first lane's step.
    void StoreFirst(agg::dda2_line_interpolator& line) const
    {
        int data[2] = { _mm_cvtsi128_si32(m_Mod), _mm_cvtsi128_si32(m_Y) };
        line.load(data);
    }

private:
    void Step(const SLineStride& stride, __m128i lanes)
    {
        Step(_mm_and_si128(_mm_set1_epi32(stride.m_Rem), lanes),
            _mm_and_si128(_mm_set1_epi32(int32_t(stride.m_Lft)), lanes));
    }

    // A lane given rem 0 keeps its mod at or below 0, so it does not carry.
    void Step(__m128i rem, __m128i lft)
    {
        m_Mod = _mm_add_epi32(m_Mod, rem);
        m_Y = _mm_add_epi32(m_Y, lft);
        const __m128i carry = _mm_cmpgt_epi32(m_Mod, _mm_setzero_si128());
        m_Mod = _mm_sub_epi32(m_Mod, _mm_and_si128(carry, m_Count));
        m_Y = _mm_sub_epi32(m_Y, carry);
    }

    __m128i m_Y, m_Mod, m_Count, m_Rem, m_Lft;
};

// Reads four samples at once where all their neighbours lie inside a
// source of positive stride below 32768 and height below 32768, so
// offsets form in 16-bit lanes. border: pixels of transparent black around
// the source's own (a padded copy), by which coordinates are moved.
class CFourSampler {
public:
    CFourSampler(const uint8_t* start, int64_t stride, int width, int height, int border)
        : m_pStart(start)
        , m_Stride(stride)
        , m_Half(_mm_set1_epi32(kScale / 2 - border * kScale))
        , m_LastColumn(_mm_set1_epi32(width - 2))
        , m_LastRow(_mm_set1_epi32(height - 2))
        , m_OffsetWeights(_mm_set1_epi32(int32_t(uint32_t(stride) << 16 | 4u)))
    {
    }

    static bool Fits(int64_t stride, int height) { return stride > 0 && stride <= 32767 && height <= 32767; }

    // x and y: interpolator coordinates (1/256 pixel, pixel centres at
    // +128). False, with nothing written, when a sample reads outside;
    // else s01 holds samples 0 and 1, s23 samples 2 and 3.
    bool Filter(__m128i xHigh, __m128i yHigh, __m128i& s01, __m128i& s23) const
    {
        const __m128i x = _mm_sub_epi32(xHigh, m_Half);
        const __m128i y = _mm_sub_epi32(yHigh, m_Half);
        const __m128i column = _mm_srai_epi32(x, kShift);
        const __m128i row = _mm_srai_epi32(y, kShift);
        const __m128i zero = _mm_setzero_si128();
        const __m128i outside
            = _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(zero, column), _mm_cmpgt_epi32(column, m_LastColumn)),
                _mm_or_si128(_mm_cmpgt_epi32(zero, row), _mm_cmpgt_epi32(row, m_LastRow)));
        if (_mm_movemask_epi8(outside))
            return false;
        // column x 4 + row x stride.
        const __m128i packed = _mm_packs_epi32(column, row);
        const __m128i pairs = _mm_unpacklo_epi16(packed, _mm_srli_si128(packed, 8));
        alignas(16) int32_t offsets[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(offsets), _mm_madd_epi16(pairs, m_OffsetWeights));
        // Weights: fx four times per sample, and (256 - fy, fy) pairs.
        const __m128i mask = _mm_set1_epi32(kMask);
        const __m128i fractions = _mm_packs_epi32(_mm_and_si128(x, mask), _mm_and_si128(y, mask));
        const __m128i fxTwice = _mm_unpacklo_epi16(fractions, fractions);
        const __m128i scale = _mm_set1_epi16(kScale);
        const __m128i fx01 = _mm_unpacklo_epi32(fxTwice, fxTwice);
        const __m128i fx23 = _mm_unpackhi_epi32(fxTwice, fxTwice);
        const __m128i fy = _mm_srli_si128(fractions, 8);
        const __m128i wy = _mm_unpacklo_epi16(_mm_sub_epi16(scale, fy), fy);
        s01 = FilterTwo(m_pStart + offsets[0], m_pStart + offsets[1], _mm_sub_epi16(scale, fx01), fx01,
            _mm_shuffle_epi32(wy, 0x00), _mm_shuffle_epi32(wy, 0x55));
        s23 = FilterTwo(m_pStart + offsets[2], m_pStart + offsets[3], _mm_sub_epi16(scale, fx23), fx23,
            _mm_shuffle_epi32(wy, 0xAA), _mm_shuffle_epi32(wy, 0xFF));
        return true;
    }

private:
    // Two samples (top-left pixels a and b); weights as FilterSse2's, one
    // sample per register half.
    __m128i FilterTwo(
        const uint8_t* a, const uint8_t* b, __m128i wxLeft, __m128i wxRight, __m128i wyA, __m128i wyB) const
    {
        const __m128i zero = _mm_setzero_si128();
        auto load = [](const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
        // Left pixels of both samples, then right pixels.
        const __m128i top = _mm_unpacklo_epi32(load(a), load(b));
        const __m128i bottom = _mm_unpacklo_epi32(load(a + m_Stride), load(b + m_Stride));
        const __m128i row0 = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), wxLeft),
            _mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), wxRight));
        const __m128i row1 = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wxLeft),
            _mm_mullo_epi16(_mm_unpackhi_epi8(bottom, zero), wxRight));
        const __m128i bias = _mm_set1_epi16(int16_t(0x8000));
        const __m128i round = _mm_set1_epi32(32768 * kScale + kHalf);
        const __m128i sumA
            = _mm_add_epi32(_mm_madd_epi16(_mm_xor_si128(_mm_unpacklo_epi16(row0, row1), bias), wyA), round);
        const __m128i sumB
            = _mm_add_epi32(_mm_madd_epi16(_mm_xor_si128(_mm_unpackhi_epi16(row0, row1), bias), wyB), round);
        return _mm_packs_epi32(_mm_srli_epi32(sumA, 2 * kShift), _mm_srli_epi32(sumB, 2 * kShift));
    }

    const uint8_t* m_pStart;
    int64_t m_Stride;
    __m128i m_Half, m_LastColumn, m_LastRow, m_OffsetWeights;
};

// Four samples as agg::rgba8 (red, green, blue, alpha).
inline void StoreAsRgba(agg::rgba8* out, __m128i s01, __m128i s23)
{
    const auto swap = [](__m128i s) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(swap(s01), swap(s23)));
}

// The plain and modulated rules on four pixels with their covers, as their
// Blend does one at a time: a = alpha x cover (x the colour's alpha / 256
// when modulated); at most 1020 keeps the pixel, from 64005 on the colour
// replaces it, between the colour bytes move by floor((c - p) x a / 65536).
template <class Blender> constexpr bool kBlendsFour
    = std::is_same_v<Blender, CBlitXBlendPlain> || std::is_same_v<Blender, CBlitXBlendModulated>;

template <class Blender> class CBlendFour {
    static constexpr bool kModulated = std::is_same_v<Blender, CBlitXBlendModulated>;

public:
    // Modulated: the colour's bytes in target order with 0 for alpha, so a
    // replaced pixel gets alpha 0.
    explicit CBlendFour(const Blender& blender)
        : m_Colour(_mm_set_epi16(0, int16_t(blender.m.c[2]), int16_t(blender.m.c[1]), int16_t(blender.m.c[0]), 0,
              int16_t(blender.m.c[2]), int16_t(blender.m.c[1]), int16_t(blender.m.c[0])))
        , m_Alpha(_mm_set1_epi16(int16_t(blender.m.a)))
    {
        // An opaque sample under full cover has the same a everywhere: the
        // inside of a picture without alpha is blended with it throughout.
        const int32_t opaque = kModulated ? (255 * blender.m.a * 255) >> 8 : 255 * 255;
        m_OpaqueRule = opaque <= 1020 ? ERule::Keep : opaque >= 64005 ? ERule::Replace : ERule::Mix;
        const int16_t a = int16_t(opaque);
        m_OpaqueA = _mm_set_epi16(0, a, a, a, 0, a, a, a);
    }

    void operator()(uint8_t* p, const uint8_t* covers, __m128i s01, __m128i s23) const
    {
        const __m128i zero = _mm_setzero_si128();
        // The four alphas in the even 16-bit lanes.
        const __m128i alphas = _mm_packs_epi32(_mm_srli_epi64(s01, 48), _mm_srli_epi64(s23, 48));
        uint32_t coverBytes;
        std::memcpy(&coverBytes, covers, 4);
        if (coverBytes == 0xFFFFFFFFu
            && _mm_movemask_epi8(_mm_cmpeq_epi16(alphas, _mm_set_epi16(0, 255, 0, 255, 0, 255, 0, 255))) == 0xFFFF)
            return BlendOpaque(p, s01, s23);
        const __m128i k = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(coverBytes)), zero), zero);
        __m128i a;
        if constexpr (kModulated) {
            // (alpha x colour alpha, below 65,026) x cover / 256: the
            // product's high and low halves give its bits 8 to 23.
            const __m128i weighted = _mm_mullo_epi16(alphas, m_Alpha);
            a = _mm_or_si128(_mm_slli_epi16(_mm_mulhi_epu16(weighted, k), 8),
                _mm_srli_epi16(_mm_mullo_epi16(weighted, k), 8));
        } else {
            a = _mm_mullo_epi16(alphas, k);
        }
        s01 = Colour(s01);
        s23 = Colour(s23);
        const __m128i kept = _mm_cmpeq_epi16(_mm_subs_epu16(a, _mm_set1_epi16(1020)), zero);
        const __m128i replaced = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_set1_epi16(int16_t(64005)), a), zero);
        const __m128i mixed = _mm_andnot_si128(kept, a);
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = MixOrReplace(_mm_unpacklo_epi8(target, zero), s01, _mm_unpacklo_epi32(mixed, mixed),
            _mm_unpacklo_epi32(replaced, replaced));
        const __m128i high = MixOrReplace(_mm_unpackhi_epi8(target, zero), s23, _mm_unpackhi_epi32(mixed, mixed),
            _mm_unpackhi_epi32(replaced, replaced));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
    }

private:
    enum class ERule { Keep, Replace, Mix };

    __m128i Colour(__m128i s) const
    {
        if constexpr (kModulated)
            return _mm_srli_epi16(_mm_mullo_epi16(s, m_Colour), 8);
        return s;
    }

    void BlendOpaque(uint8_t* p, __m128i s01, __m128i s23) const
    {
        if (m_OpaqueRule == ERule::Keep)
            return;
        s01 = Colour(s01);
        s23 = Colour(s23);
        if (m_OpaqueRule == ERule::Replace)
            return _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(s01, s23));
        const __m128i zero = _mm_setzero_si128();
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i low = Mix(_mm_unpacklo_epi8(target, zero), s01, m_OpaqueA);
        const __m128i high = Mix(_mm_unpackhi_epi8(target, zero), s23, m_OpaqueA);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(low, high));
    }

    // Two pixels: a and replaced hold each pixel's value in lanes 0 and 4.
    static __m128i MixOrReplace(__m128i target, __m128i colour, __m128i a, __m128i replaced)
    {
        // a on the colour bytes, 0 on alpha, which stays.
        a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, _MM_SHUFFLE(1, 0, 0, 0)), _MM_SHUFFLE(1, 0, 0, 0));
        replaced = _mm_shufflehi_epi16(_mm_shufflelo_epi16(replaced, 0), 0);
        const __m128i blended = Mix(target, colour, a);
        return _mm_or_si128(_mm_and_si128(replaced, colour), _mm_andnot_si128(replaced, blended));
    }

    // target + floor((colour - target) x a / 65536) in each lane, a below
    // 65536. pmulhw takes a from 32768 on as a - 65536, which lowers the
    // product's high half by the difference itself: added back.
    static __m128i Mix(__m128i target, __m128i colour, __m128i a)
    {
        const __m128i difference = _mm_sub_epi16(colour, target);
        const __m128i moved
            = _mm_add_epi16(_mm_mulhi_epi16(difference, a), _mm_and_si128(difference, _mm_srai_epi16(a, 15)));
        return _mm_add_epi16(target, moved);
    }

    __m128i m_Colour;
    __m128i m_Alpha;
    ERule m_OpaqueRule;
    __m128i m_OpaqueA;
};

} // namespace BlitXBilinear

#endif
