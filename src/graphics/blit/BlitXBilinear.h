// The bilinear sweep of the transformed blit: the rasteriser's scanlines,
// each pixel sampled from the source and blended into the target at once.
// It gives exactly what AGG's renderer_scanline_aa gives with
// span_image_filter_rgba_bilinear over a clipping accessor (transparent
// black outside the source) and span_interpolator_linear, and the same
// renderer_base clipping: spans are interpolated whole, as AGG does, and
// only their part inside the clip box is drawn. What it saves is the
// accessor's checks where all four neighbours lie inside the source and the
// filter's scalar arithmetic: where the processor has SSE2, four samples are
// filtered at a time, two to a register, and the plain and modulated rules
// blend in vector lanes. A full-screen picture turned or scaled spends
// nearly all its time here (a motion-blurred timeline draws one 19 times a
// frame).
//
// The filter's sum is separable without rounding: the weights are products
// (256 - fx or fx) x (256 - fy or fy), so each channel's
// 32768 + sum(weight x pixel) equals 32768 + (256 - fy) x row0 + fy x row1,
// where rowN = (256 - fx) x left + fx x right is at most 65,280.
#pragma once

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_dda_line.h>
#include <agg_rendering_buffer.h>
#include <agg_trans_affine.h>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "graphics/blit/BlitXPixfmt.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace BlitXBilinear {

constexpr int kShift = 8; // AGG's image subpixel shift
constexpr int kScale = 1 << kShift;
constexpr int kMask = kScale - 1;
constexpr int32_t kHalf = kScale * kScale / 2;

// The portable form and the reference: one channel at a time, the weights
// as AGG forms them. Source bytes are blue, green, red, alpha.
inline agg::rgba8 FilterPortable(const uint8_t* topLeft, const uint8_t* topRight, const uint8_t* bottomLeft,
    const uint8_t* bottomRight, uint32_t fx, uint32_t fy)
{
    const uint32_t w00 = (kScale - fx) * (kScale - fy);
    const uint32_t w01 = fx * (kScale - fy);
    const uint32_t w10 = (kScale - fx) * fy;
    const uint32_t w11 = fx * fy;
    uint8_t sum[4];
    for (int i = 0; i < 4; ++i)
        sum[i] = uint8_t(
            (kHalf + w00 * topLeft[i] + w01 * topRight[i] + w10 * bottomLeft[i] + w11 * bottomRight[i])
            >> (2 * kShift));
    agg::rgba8 out;
    out.r = sum[2];
    out.g = sum[1];
    out.b = sum[0];
    out.a = sum[3];
    return out;
}

#if defined(__SSE2__)
// top and bottom each hold a left and a right pixel (8 bytes).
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
#endif

// Reads the source at interpolator coordinates (1/256 pixel, pixel
// centres at +128).
class CSampler {
public:
    explicit CSampler(const agg::rendering_buffer& source)
        : m_pStart(source.row_ptr(0))
        , m_Stride(source.stride())
        , m_Width(int(source.width()))
        , m_Height(int(source.height()))
        // Four at a time the offsets are formed in 16-bit lanes.
        , m_bFourAtATime(m_Stride > 0 && m_Stride <= 32767 && m_Height <= 32767)
    {
    }

    // Samples count pixels (at most kRun) along the interpolators, which
    // are stepped past them.
    static constexpr int kRun = 64;
    void SampleRun(agg::dda2_line_interpolator& xLine, agg::dda2_line_interpolator& yLine, agg::rgba8* out,
        int count) const
    {
        alignas(16) int32_t xs[kRun];
        alignas(16) int32_t ys[kRun];
        // Stepped as locals, so their state stays in registers.
        agg::dda2_line_interpolator xStep = xLine;
        agg::dda2_line_interpolator yStep = yLine;
        for (int i = 0; i < count; ++i, ++xStep, ++yStep) {
            xs[i] = xStep.y();
            ys[i] = yStep.y();
        }
        xLine = xStep;
        yLine = yStep;
        int i = 0;
#if defined(__SSE2__)
        if (m_bFourAtATime)
            for (; i + 4 <= count; i += 4)
                if (!SampleFour(xs + i, ys + i, out + i))
                    for (int k = i; k < i + 4; ++k)
                        out[k] = Sample(xs[k], ys[k]);
#endif
        for (; i < count; ++i)
            out[i] = Sample(xs[i], ys[i]);
    }

    agg::rgba8 Sample(int xHigh, int yHigh) const
    {
        xHigh -= kScale / 2;
        yHigh -= kScale / 2;
        const int x = xHigh >> kShift;
        const int y = yHigh >> kShift;
        const uint32_t fx = uint32_t(xHigh & kMask);
        const uint32_t fy = uint32_t(yHigh & kMask);
        if (unsigned(x) < unsigned(m_Width - 1) && unsigned(y) < unsigned(m_Height - 1)) {
            const uint8_t* top = Pixel(x, y);
            const uint8_t* bottom = top + m_Stride;
#if defined(__SSE2__)
            return FilterSse2(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), fx, fy);
#else
            return FilterPortable(top, top + 4, bottom, bottom + 4, fx, fy);
#endif
        }
        return FilterPortable(PixelOrClear(x, y), PixelOrClear(x + 1, y), PixelOrClear(x, y + 1),
            PixelOrClear(x + 1, y + 1), fx, fy);
    }

private:
#if defined(__SSE2__)
    // Four samples whose neighbours all lie inside the source, two to a
    // register; false (nothing written) when one of them reads outside.
    bool SampleFour(const int32_t* xs, const int32_t* ys, agg::rgba8* out) const
    {
        const __m128i half = _mm_set1_epi32(kScale / 2);
        const __m128i x = _mm_sub_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(xs)), half);
        const __m128i y = _mm_sub_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(ys)), half);
        const __m128i column = _mm_srai_epi32(x, kShift);
        const __m128i row = _mm_srai_epi32(y, kShift);
        const __m128i zero = _mm_setzero_si128();
        const __m128i outside = _mm_or_si128(
            _mm_or_si128(_mm_cmpgt_epi32(zero, column), _mm_cmpgt_epi32(column, _mm_set1_epi32(m_Width - 2))),
            _mm_or_si128(_mm_cmpgt_epi32(zero, row), _mm_cmpgt_epi32(row, _mm_set1_epi32(m_Height - 2))));
        if (_mm_movemask_epi8(outside))
            return false;
        // column x 4 + row x stride, each below 32768.
        const __m128i packed = _mm_packs_epi32(column, row);
        const __m128i pairs = _mm_unpacklo_epi16(packed, _mm_srli_si128(packed, 8));
        alignas(16) int32_t offsets[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(offsets),
            _mm_madd_epi16(pairs, _mm_set1_epi32(int32_t(uint32_t(m_Stride) << 16 | 4u))));
        // Weights: fx four times per sample, and (256 - fy, fy) pairs.
        const __m128i mask = _mm_set1_epi32(kMask);
        const __m128i fractions = _mm_packs_epi32(_mm_and_si128(x, mask), _mm_and_si128(y, mask));
        const __m128i fxTwice = _mm_unpacklo_epi16(fractions, fractions);
        const __m128i scale = _mm_set1_epi16(kScale);
        const __m128i fx01 = _mm_unpacklo_epi32(fxTwice, fxTwice);
        const __m128i fx23 = _mm_unpackhi_epi32(fxTwice, fxTwice);
        const __m128i fy = _mm_srli_si128(fractions, 8);
        const __m128i wy = _mm_unpacklo_epi16(_mm_sub_epi16(scale, fy), fy);
        const __m128i first = FilterTwo(m_pStart + offsets[0], m_pStart + offsets[1], _mm_sub_epi16(scale, fx01),
            fx01, _mm_shuffle_epi32(wy, 0x00), _mm_shuffle_epi32(wy, 0x55));
        const __m128i second = FilterTwo(m_pStart + offsets[2], m_pStart + offsets[3], _mm_sub_epi16(scale, fx23),
            fx23, _mm_shuffle_epi32(wy, 0xAA), _mm_shuffle_epi32(wy, 0xFF));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
        return true;
    }

    // Two samples (top-left pixels a and b) as agg::rgba8 channels in
    // 16-bit lanes; weights as FilterSse2's, one sample per register half.
    __m128i FilterTwo(const uint8_t* a, const uint8_t* b, __m128i wxLeft, __m128i wxRight, __m128i wyA,
        __m128i wyB) const
    {
        const __m128i zero = _mm_setzero_si128();
        auto load = [](const uint8_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
        // Left pixels of both samples, then right pixels.
        const __m128i top = _mm_unpacklo_epi32(load(a), load(b));
        const __m128i bottom = _mm_unpacklo_epi32(load(a + m_Stride), load(b + m_Stride));
        const __m128i row0 = _mm_add_epi16(
            _mm_mullo_epi16(_mm_unpacklo_epi8(top, zero), wxLeft), _mm_mullo_epi16(_mm_unpackhi_epi8(top, zero), wxRight));
        const __m128i row1 = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(bottom, zero), wxLeft),
            _mm_mullo_epi16(_mm_unpackhi_epi8(bottom, zero), wxRight));
        const __m128i bias = _mm_set1_epi16(int16_t(0x8000));
        const __m128i round = _mm_set1_epi32(32768 * kScale + kHalf);
        const __m128i sumA = _mm_add_epi32(_mm_madd_epi16(_mm_xor_si128(_mm_unpacklo_epi16(row0, row1), bias), wyA), round);
        const __m128i sumB = _mm_add_epi32(_mm_madd_epi16(_mm_xor_si128(_mm_unpackhi_epi16(row0, row1), bias), wyB), round);
        const __m128i both = _mm_packs_epi32(_mm_srli_epi32(sumA, 2 * kShift), _mm_srli_epi32(sumB, 2 * kShift));
        // Blue, green, red, alpha to red, green, blue, alpha in each half.
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(both, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    }
#endif

    const uint8_t* Pixel(int x, int y) const { return m_pStart + int64_t(y) * m_Stride + 4 * int64_t(x); }
    // Outside the source the filter reads transparent black.
    const uint8_t* PixelOrClear(int x, int y) const
    {
        static const uint8_t kClear[4] = { 0, 0, 0, 0 };
        if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
            return kClear;
        return Pixel(x, y);
    }

    const uint8_t* m_pStart;
    int64_t m_Stride;
    int m_Width;
    int m_Height;
    bool m_bFourAtATime;
};

#if defined(__SSE2__)
// A sample's channels in 16-bit lanes in target order: blue, green, red,
// alpha.
inline __m128i TargetOrder(const agg::rgba8& s)
{
    uint32_t bits;
    std::memcpy(&bits, &s, 4);
    return _mm_shufflelo_epi16(
        _mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(bits)), _mm_setzero_si128()), _MM_SHUFFLE(3, 0, 1, 2));
}

inline void Store(uint8_t* p, __m128i lanes)
{
    const uint32_t bits = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    std::memcpy(p, &bits, 4);
}

// BlitXDetail::Mix16 on the colour bytes of p: p + floor((c - p) x a / 65536).
// pmaddwd takes a in two halves below 32768; alpha gets weight 0 and stays.
inline void Mix16Sse2(uint8_t* p, __m128i colour, int32_t a)
{
    const __m128i zero = _mm_setzero_si128();
    uint32_t bits;
    std::memcpy(&bits, p, 4);
    const __m128i target = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int32_t(bits)), zero);
    const __m128i difference = _mm_sub_epi16(colour, target);
    const __m128i halves = _mm_and_si128(_mm_shuffle_epi32(_mm_cvtsi32_si128((a - (a >> 1)) << 16 | (a >> 1)), 0),
        _mm_set_epi32(0, -1, -1, -1));
    const __m128i product = _mm_madd_epi16(_mm_unpacklo_epi16(difference, difference), halves);
    const __m128i mixed = _mm_add_epi32(_mm_srai_epi32(product, 16), _mm_unpacklo_epi16(target, zero));
    Store(p, _mm_packs_epi32(mixed, mixed));
}

// CBlitXBlendPlain::Blend and CBlitXBlendModulated::Blend with the channel
// arithmetic in vector lanes: the rules most transformed blits draw with.
inline void BlendCovered(const CBlitXBlendPlain&, __m128i, uint8_t* p, const agg::rgba8& s, int32_t k)
{
    const int32_t a = int32_t(s.a) * k;
    if (a <= 1020)
        return;
    if (a >= 64005)
        return Store(p, TargetOrder(s));
    Mix16Sse2(p, TargetOrder(s), a);
}

// modulation: the colour's bytes in target order and 0 for alpha, so a
// replaced pixel gets alpha 0.
inline void BlendCovered(const CBlitXBlendModulated& blender, __m128i modulation, uint8_t* p, const agg::rgba8& s,
    int32_t k)
{
    const int32_t a = (int32_t(s.a) * blender.m.a * k) >> 8;
    if (a <= 1020)
        return;
    const __m128i colour = _mm_srli_epi16(_mm_mullo_epi16(TargetOrder(s), modulation), 8);
    if (a >= 64005)
        return Store(p, colour);
    Mix16Sse2(p, colour, a);
}

template <class Blender>
constexpr bool kHasCoveredSse2
    = std::is_same_v<Blender, CBlitXBlendPlain> || std::is_same_v<Blender, CBlitXBlendModulated>;
#endif

// Blends count samples along a span into p, starting at the interpolators'
// current step; covers null means one cover for all.
template <class Blender>
void BlendSpan(const Blender& blender, const CSampler& sampler, agg::dda2_line_interpolator& xLine,
    agg::dda2_line_interpolator& yLine, uint8_t* p, int count, const uint8_t* covers, uint8_t cover)
{
    agg::rgba8 samples[CSampler::kRun];
    while (count > 0) {
        const int run = count < CSampler::kRun ? count : CSampler::kRun;
        sampler.SampleRun(xLine, yLine, samples, run);
        if (covers) {
#if defined(__SSE2__)
            if constexpr (kHasCoveredSse2<Blender>) {
                const __m128i modulation = _mm_set_epi16(0, 0, 0, 0, 0, int16_t(blender.m.c[2]),
                    int16_t(blender.m.c[1]), int16_t(blender.m.c[0]));
                for (int i = 0; i < run; ++i, p += 4)
                    BlendCovered(blender, modulation, p, samples[i], covers[i]);
            } else
#endif
            {
                for (int i = 0; i < run; ++i, p += 4)
                    blender.Blend(p, samples[i], covers[i]);
            }
            covers += run;
        } else if (cover == agg::cover_full) {
            for (int i = 0; i < run; ++i, p += 4)
                blender.BlendNoCover(p, samples[i]);
        } else {
            for (int i = 0; i < run; ++i, p += 4)
                blender.Blend(p, samples[i], cover);
        }
        count -= run;
    }
}

} // namespace BlitXBilinear

// Sweeps the rasteriser's scanlines into target, each pixel's colour read
// from source through inverse and blended by blender. clipBox (inclusive)
// or null for the whole target.
template <class Blender, class Rasterizer, class Scanline>
void SweepBlitXBilinear(const Blender& blender, agg::rendering_buffer& target, const agg::rendering_buffer& source,
    const agg::trans_affine& inverse, Rasterizer& rasterizer, Scanline& scanline, const agg::rect_i* clipBox)
{
    using namespace BlitXBilinear;
    // renderer_base's clip box: normalised and held to the target.
    agg::rect_i box(0, 0, int(target.width()) - 1, int(target.height()) - 1);
    if (clipBox) {
        agg::rect_i wanted = *clipBox;
        wanted.normalize();
        if (!wanted.clip(box))
            return;
        box = wanted;
    }
    if (!rasterizer.rewind_scanlines())
        return;
    scanline.reset(rasterizer.min_x(), rasterizer.max_x());
    const CSampler sampler(source);
    while (rasterizer.sweep_scanline(scanline)) {
        const int y = scanline.y();
        unsigned spans = scanline.num_spans();
        auto span = scanline.begin();
        for (;; ++span) {
            int x = span->x;
            const int length = span->len < 0 ? -span->len : span->len;
            if (y >= box.y1 && y <= box.y2) {
                // The whole span is interpolated, from pixel centres.
                double tx = x + 0.5;
                double ty = y + 0.5;
                inverse.transform(&tx, &ty);
                const int x1 = agg::iround(tx * kScale);
                const int y1 = agg::iround(ty * kScale);
                tx = x + 0.5 + length;
                ty = y + 0.5;
                inverse.transform(&tx, &ty);
                agg::dda2_line_interpolator xLine(x1, agg::iround(tx * kScale), length);
                agg::dda2_line_interpolator yLine(y1, agg::iround(ty * kScale), length);
                const uint8_t* covers = span->len < 0 ? nullptr : span->covers;
                const uint8_t cover = *span->covers;
                int count = length;
                if (x < box.x1) {
                    const int skipped = box.x1 - x;
                    count -= skipped;
                    if (covers)
                        covers += skipped;
                    for (int i = 0; i < skipped && i < length; ++i) {
                        ++xLine;
                        ++yLine;
                    }
                    x = box.x1;
                }
                if (count > 0 && x + count > box.x2)
                    count = box.x2 - x + 1;
                if (count > 0)
                    BlendSpan(blender, sampler, xLine, yLine, target.row_ptr(y) + 4 * int64_t(x), count, covers,
                        cover);
            }
            if (--spans == 0)
                break;
        }
    }
}
