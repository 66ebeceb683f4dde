// The bilinear sweep of the transformed blit: the rasteriser's scanlines,
// each pixel sampled from the source and blended into the target at once.
// It gives exactly what AGG's renderer_scanline_aa gives with
// span_image_filter_rgba_bilinear over a clipping accessor (transparent
// black outside the source) and span_interpolator_linear, and the same
// renderer_base clipping: spans are interpolated whole, as AGG does, and
// only their part inside the clip box is drawn. What it saves is the
// accessor's checks where all four neighbours lie inside the source and the
// filter's scalar arithmetic: the plain and modulated rules, which most
// transformed blits draw with, sample and blend eight pixels at a time
// where the processor has AVX2 and four at a time with SSE2, the
// interpolators stepped in vector lanes too; the other rules filter four
// samples at a time. A full-screen picture turned or scaled spends nearly
// all its time here (a motion-blurred timeline draws one 19 times a frame),
// a line of text mostly in the spans' set-up and edges.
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
#include <optional>
#include <type_traits>
#include <vector>

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/BlitXBilinearAvx2.h"
#include "graphics/blit/BlitXBilinearSse2.h"
#include "graphics/blit/BlitXPixfmt.h"

namespace BlitXBilinear {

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

// Reads the source at interpolator coordinates (1/256 pixel, pixel
// centres at +128). A small source is read through a copy with a border of
// transparent black, what the filter reads outside it anyway: samples
// across its edges, most of a glyph's, are then filtered in lanes too.
class CSampler {
public:
    CSampler(const agg::rendering_buffer& source, std::vector<uint8_t>& padded)
        : CSampler(Pad(source, padded))
    {
    }

#if defined(__SSE2__)
    // Four samples at once where they all read inside (CFourSampler).
    bool FourAtATime() const { return m_bFourAtATime; }
    bool FilterFour(__m128i x, __m128i y, __m128i& s01, __m128i& s23) const { return m_Four.Filter(x, y, s01, s23); }
#endif
#if defined(DROVA_BLITX_AVX2)
    // Eight at once (CEightAtATime), where the processor has AVX2.
    bool EightAtATime() const
    {
        return m_bFourAtATime && m_Width >= 2 && m_Height >= 2 && GetCpuFeatures().HasAVX2();
    }
    template <bool kModulated> CEightAtATime<kModulated> MakeEight(const CBlitXColor& m) const
    {
        return CEightAtATime<kModulated>(m_pStart, m_Stride, m_Width, m_Height, m_Origin / kScale, m.c, m.a);
    }
#endif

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
            for (; i + 4 <= count; i += 4) {
                __m128i s01, s23;
                if (m_Four.Filter(_mm_load_si128(reinterpret_cast<const __m128i*>(xs + i)),
                        _mm_load_si128(reinterpret_cast<const __m128i*>(ys + i)), s01, s23))
                    StoreAsRgba(out + i, s01, s23);
                else
                    for (int k = i; k < i + 4; ++k)
                        out[k] = Sample(xs[k], ys[k]);
            }
#endif
        for (; i < count; ++i)
            out[i] = Sample(xs[i], ys[i]);
    }

    agg::rgba8 Sample(int xHigh, int yHigh) const
    {
        xHigh -= kScale / 2 - m_Origin;
        yHigh -= kScale / 2 - m_Origin;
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
    struct SSource {
        const uint8_t* m_pStart;
        int64_t m_Stride;
        int m_Width;
        int m_Height;
        int m_Border;
    };

    static constexpr int kBorder = 2;
    // Up to this many pixels a source is copied: a glyph's copy costs
    // little beside its edge samples, read one at a time without it.
    static constexpr int64_t kPaddedPixels = 64 * 64;

    // Two pixels of border hold every neighbour of a sample within a pixel
    // of the source, which is all the rasteriser's covered pixels reach
    // unless the source is drawn reduced.
    static SSource Pad(const agg::rendering_buffer& source, std::vector<uint8_t>& padded)
    {
        const int width = int(source.width());
        const int height = int(source.height());
        if (int64_t(width) * height > kPaddedPixels || source.stride() <= 0)
            return { source.row_ptr(0), source.stride(), width, height, 0 };
        const int paddedWidth = width + 2 * kBorder;
        const int paddedHeight = height + 2 * kBorder;
        padded.assign(size_t(paddedWidth) * size_t(paddedHeight) * 4, 0);
        for (int y = 0; y < height; ++y)
            std::memcpy(padded.data() + (size_t(y + kBorder) * size_t(paddedWidth) + kBorder) * 4, source.row_ptr(y),
                size_t(width) * 4);
        return { padded.data(), int64_t(paddedWidth) * 4, paddedWidth, paddedHeight, kBorder };
    }

    explicit CSampler(const SSource& source)
        : m_pStart(source.m_pStart)
        , m_Stride(source.m_Stride)
        , m_Width(source.m_Width)
        , m_Height(source.m_Height)
        , m_Origin(source.m_Border * kScale)
#if defined(__SSE2__)
        , m_Four(m_pStart, m_Stride, m_Width, m_Height, source.m_Border)
        , m_bFourAtATime(CFourSampler::Fits(m_Stride, m_Height))
#endif
    {
    }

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
    // Where the source's own first pixel lies, in interpolator units.
    int m_Origin;
#if defined(__SSE2__)
    CFourSampler m_Four;
    bool m_bFourAtATime;
#endif
};

// Blends the spans of one draw: the rule, the source, and what the vector
// forms keep for the whole draw.
template <class Blender> class CSpanBlender {
public:
    CSpanBlender(const Blender& blender, const CSampler& sampler)
        : m_Blender(blender)
        , m_Sampler(sampler)
#if defined(__SSE2__)
        , m_Four(blender)
        , m_bInLanes(kBlendsFour<Blender> && sampler.FourAtATime())
#endif
    {
#if defined(DROVA_BLITX_AVX2)
        if constexpr (kBlendsFour<Blender>) {
            if (m_bInLanes && sampler.EightAtATime())
                m_Eight.emplace(sampler.MakeEight<kModulated>(blender.m));
        }
#endif
    }

    // Blends count samples along a span into p, starting at the
    // interpolators' current step (they were made for lineCount steps);
    // covers null means one cover for all.
    void Blend(agg::dda2_line_interpolator& xLine, agg::dda2_line_interpolator& yLine, int lineCount, uint8_t* p,
        int count, const uint8_t* covers, uint8_t cover) const
    {
#if defined(__SSE2__)
        if (m_bInLanes && covers)
            return BlendInLanes(xLine, yLine, lineCount, p, count, covers);
#endif
        agg::rgba8 samples[CSampler::kRun];
        while (count > 0) {
            const int run = count < CSampler::kRun ? count : CSampler::kRun;
            m_Sampler.SampleRun(xLine, yLine, samples, run);
            if (covers) {
                for (int i = 0; i < run; ++i, p += 4)
                    m_Blender.Blend(p, samples[i], covers[i]);
                covers += run;
            } else if (cover == agg::cover_full) {
                for (int i = 0; i < run; ++i, p += 4)
                    m_Blender.BlendNoCover(p, samples[i]);
            } else {
                for (int i = 0; i < run; ++i, p += 4)
                    m_Blender.Blend(p, samples[i], cover);
            }
            count -= run;
        }
    }

private:
    static constexpr bool kModulated = std::is_same_v<Blender, CBlitXBlendModulated>;

#if defined(__SSE2__)
    // The plain and modulated rules with covers: eight pixels at a time
    // with AVX2, then four at a time, where all their samples read inside
    // the source, else one at a time.
    void BlendInLanes(agg::dda2_line_interpolator& xLine, agg::dda2_line_interpolator& yLine, int lineCount,
        uint8_t* p, int count, const uint8_t* covers) const
    {
        int i = 0;
#if defined(DROVA_BLITX_AVX2)
        if (m_Eight && count >= 8) {
            for (;;) {
                i += m_Eight->Blend(xLine, yLine, lineCount, p + 4 * i, covers + i, count - i);
                if (count - i < 8)
                    break;
                // Eight pixels of which one reads outside: one at a time.
                for (const int end = i + 8; i < end; ++i, ++xLine, ++yLine)
                    BlendOne(xLine, yLine, p + 4 * i, covers[i]);
            }
        }
#endif
        if (count - i >= 4) {
            CLineLanes xLanes(xLine, lineCount);
            CLineLanes yLanes(yLine, lineCount);
            for (; i + 4 <= count; i += 4, xLanes.Next(), yLanes.Next()) {
                __m128i s01, s23;
                if (m_Sampler.FilterFour(xLanes.Y(), yLanes.Y(), s01, s23)) {
                    m_Four(p + 4 * i, covers + i, s01, s23);
                    continue;
                }
                int32_t xs[4];
                int32_t ys[4];
                xLanes.StoreY(xs);
                yLanes.StoreY(ys);
                for (int k = 0; k < 4; ++k)
                    m_Blender.Blend(p + 4 * (i + k), m_Sampler.Sample(xs[k], ys[k]), covers[i + k]);
            }
            xLanes.StoreFirst(xLine);
            yLanes.StoreFirst(yLine);
        }
        for (; i < count; ++i, ++xLine, ++yLine)
            BlendOne(xLine, yLine, p + 4 * i, covers[i]);
    }

    void BlendOne(const agg::dda2_line_interpolator& xLine, const agg::dda2_line_interpolator& yLine, uint8_t* p,
        uint8_t cover) const
    {
        m_Blender.Blend(p, m_Sampler.Sample(xLine.y(), yLine.y()), cover);
    }
#endif

    const Blender& m_Blender;
    const CSampler& m_Sampler;
#if defined(__SSE2__)
    CBlendFour<Blender> m_Four;
    bool m_bInLanes;
#endif
#if defined(DROVA_BLITX_AVX2)
    std::optional<CEightAtATime<kModulated>> m_Eight;
#endif
};

} // namespace BlitXBilinear

// Sweeps the rasteriser's scanlines into target, each pixel's colour read
// from source through inverse and blended by blender. clipBox (inclusive)
// or null for the whole target; padded keeps a small source's padded copy
// (CSampler), its storage reused from draw to draw.
template <class Blender, class Rasterizer, class Scanline>
void SweepBlitXBilinear(const Blender& blender, agg::rendering_buffer& target, const agg::rendering_buffer& source,
    const agg::trans_affine& inverse, Rasterizer& rasterizer, Scanline& scanline, const agg::rect_i* clipBox,
    std::vector<uint8_t>& padded)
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
    const CSampler sampler(source, padded);
    const CSpanBlender<Blender> spanBlender(blender, sampler);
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
                    spanBlender.Blend(xLine, yLine, length, target.row_ptr(y) + 4 * int64_t(x), count, covers, cover);
            }
            if (--spans == 0)
                break;
        }
    }
}
