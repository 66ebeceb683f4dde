// The transformed blit's bilinear sweep against AGG's own pipeline
// (renderer_scanline_aa, span_image_filter_rgba_bilinear over a clipping
// accessor, span_interpolator_linear), which it replaces: identical bytes
// for every blend rule over random sources, targets, transforms, colours
// and clip boxes, in each form the processor can run, and the SSE2 filter
// and interpolator lanes identical to the portable ones.
#include <gtest/gtest.h>

#include <agg_conv_transform.h>
#include <agg_image_accessors.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>

#include <cstdint>
#include <random>
#include <vector>

#include "foundation/system/CpuFeatures.h"
#include "graphics/blit/BlitXBilinear.h"
#include "graphics/blit/BlitXPipelines.h"
#include "graphics/blit/BlitXPixfmt.h"

namespace {

struct CDrawing {
    int targetWidth, targetHeight;
    int sourceWidth, sourceHeight;
    std::vector<uint8_t> source;
    std::vector<uint8_t> target;
    agg::trans_affine matrix; // source to target
    uint32_t color;
    bool clipped;
    agg::rect_i clipBox;
};

// Small drawings, of sources read through a padded copy, in a target wider
// than the sweep's runs of 64 samples; large ones of sources read directly.
CDrawing RandomDrawing(std::mt19937& random, bool large)
{
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    auto below = [&](int n) { return int(random() % uint32_t(n)); };
    CDrawing d;
    d.targetWidth = large ? 320 : 150;
    d.targetHeight = large ? 240 : 41;
    const bool huge = large && below(2) == 0;
    d.sourceWidth = huge ? 260 + below(100) : large ? 100 + below(150) : 1 + below(60);
    d.sourceHeight = huge ? 260 + below(60) : large ? 80 + below(100) : 1 + below(30);
    d.source.resize(size_t(d.sourceWidth) * d.sourceHeight * 4);
    // Alphas of every kind: clear, opaque and between; half the pictures
    // opaque throughout, as most are.
    const bool opaque = below(2) == 0;
    for (size_t i = 0; i < d.source.size(); ++i)
        d.source[i] = i % 4 != 3 ? uint8_t(random())
            : opaque || below(3) == 0 ? uint8_t(opaque ? 255 : below(2) * 255)
                                      : uint8_t(random());
    d.target.resize(size_t(d.targetWidth) * d.targetHeight * 4);
    for (uint8_t& byte : d.target)
        byte = (below(4) == 0) ? uint8_t(below(2) * 255) : uint8_t(random());
    d.matrix = agg::trans_affine_translation(-uniform(0, d.sourceWidth), -uniform(0, d.sourceHeight));
    const double least = large ? 1.0 : 0.3;
    d.matrix *= agg::trans_affine_scaling(uniform(least, 3.0) * (below(5) == 0 ? -1 : 1), uniform(least, 3.0));
    if (below(4) != 0)
        d.matrix *= agg::trans_affine_rotation(uniform(-7.0, 7.0));
    d.matrix *= agg::trans_affine_translation(uniform(-10, d.targetWidth + 10), uniform(-10, d.targetHeight + 10));
    // White, half and nearly clear white (every rule's thresholds), random.
    const uint32_t colors[]
        = { 0xFFFFFFFFu, 0x80FFFFFFu, 0x05FFFFFFu, 0x03FFFFFFu, uint32_t(random()), uint32_t(random()) | 0xFF000000u };
    d.color = colors[below(6)];
    d.clipped = below(2) == 0;
    d.clipBox = large ? agg::rect_i(below(20), below(20), d.targetWidth - below(20), d.targetHeight - below(20))
                      : agg::rect_i(below(d.targetWidth), below(d.targetHeight), below(d.targetWidth + 20) - 10,
                          below(d.targetHeight + 20) - 10);
    return d;
}

// The transformed source rectangle, clipped with a pixel of margin as the
// transformed blit does.
void Rasterize(const CDrawing& d, BlitXRasterizer& rasterizer)
{
    agg::path_storage path;
    path.move_to(0.0, 0.0);
    path.line_to(d.sourceWidth, 0.0);
    path.line_to(d.sourceWidth, d.sourceHeight);
    path.line_to(0.0, d.sourceHeight);
    path.close_polygon();
    rasterizer.reset();
    rasterizer.clip_box(-1, -1, d.targetWidth + 1, d.targetHeight + 1);
    agg::trans_affine matrix = d.matrix;
    agg::conv_transform<agg::path_storage, agg::trans_affine> transformed(path, matrix);
    rasterizer.add_path(transformed);
}

template <class Blender> std::vector<uint8_t> DrawWithAgg(CDrawing d)
{
    agg::rendering_buffer target(
        d.target.data(), unsigned(d.targetWidth), unsigned(d.targetHeight), d.targetWidth * 4);
    agg::rendering_buffer source(d.source.data(), unsigned(d.sourceWidth), unsigned(d.sourceHeight), d.sourceWidth * 4);
    agg::pixfmt_bgra32 sourcePixfmt(source);
    using Accessor = agg::image_accessor_clip<agg::pixfmt_bgra32>;
    using Interpolator = agg::span_interpolator_linear<agg::trans_affine, 8>;
    Accessor accessor(sourcePixfmt, agg::rgba8(0, 0, 0, 0));
    agg::trans_affine inverse = d.matrix;
    inverse.invert();
    Interpolator interpolator(inverse);
    agg::span_image_filter_rgba_bilinear<Accessor, Interpolator> generator(accessor, interpolator);
    CBlitXPixfmt<Blender> pixfmt(target, d.color);
    agg::renderer_base<CBlitXPixfmt<Blender>> base(pixfmt);
    if (d.clipped)
        base.clip_box(d.clipBox.x1, d.clipBox.y1, d.clipBox.x2, d.clipBox.y2);
    agg::span_allocator<agg::rgba8> allocator;
    agg::renderer_scanline_aa<agg::renderer_base<CBlitXPixfmt<Blender>>, agg::span_allocator<agg::rgba8>,
        decltype(generator)>
        renderer(base, allocator, generator);
    BlitXRasterizer rasterizer;
    Rasterize(d, rasterizer);
    agg::scanline_u8 scanline;
    agg::render_scanlines(rasterizer, scanline, renderer);
    return d.target;
}

template <class Blender> std::vector<uint8_t> DrawWithSweep(CDrawing d)
{
    agg::rendering_buffer target(
        d.target.data(), unsigned(d.targetWidth), unsigned(d.targetHeight), d.targetWidth * 4);
    agg::rendering_buffer source(d.source.data(), unsigned(d.sourceWidth), unsigned(d.sourceHeight), d.sourceWidth * 4);
    agg::trans_affine inverse = d.matrix;
    inverse.invert();
    Blender blender;
    blender.m = CBlitXColor::FromValue(d.color);
    BlitXRasterizer rasterizer;
    Rasterize(d, rasterizer);
    agg::scanline_u8 scanline;
    std::vector<uint8_t> padded;
    SweepBlitXBilinear(
        blender, target, source, inverse, rasterizer, scanline, d.clipped ? &d.clipBox : nullptr, padded);
    return d.target;
}

template <class Blender> void ExpectSameAsAgg(uint32_t seed, bool large = false)
{
    std::mt19937 random(seed);
    for (int drawing = 0; drawing < (large ? 8 : 300); ++drawing) {
        const CDrawing d = RandomDrawing(random, large);
        ASSERT_EQ(DrawWithSweep<Blender>(d), DrawWithAgg<Blender>(d)) << "drawing " << drawing;
    }
}

// Runs check with each form the processor can run: eight pixels at a time
// (AVX2) where it has it, and the SSE2 form without it.
template <class Check> void ForEachProcessorForm(Check check)
{
    if (GetCpuFeatures().HasAVX2()) {
        SCOPED_TRACE("AVX2");
        check();
    }
    SCOPED_TRACE("without AVX2");
    CCpuFeaturesOverride withoutAvx2(GetCpuFeatures().HasMMX(), false);
    check();
}

TEST(BlitXBilinearTest, EveryBlendRuleDrawsWhatAggsPipelineDraws)
{
    ForEachProcessorForm([] {
        ExpectSameAsAgg<CBlitXBlendPlain>(1);
        ExpectSameAsAgg<CBlitXBlendModulated>(2);
        ExpectSameAsAgg<CBlitXBlendAdditive>(3);
        ExpectSameAsAgg<CBlitXBlendAlphaOver>(4);
        ExpectSameAsAgg<CBlitXBlendAlphaAdditive>(5);
    });
}

TEST(BlitXBilinearTest, LargeDrawsDrawWhatAggsPipelineDraws)
{
    ForEachProcessorForm([] {
        ExpectSameAsAgg<CBlitXBlendPlain>(21, true);
        ExpectSameAsAgg<CBlitXBlendModulated>(22, true);
    });
    ExpectSameAsAgg<CBlitXBlendAdditive>(23, true);
    ExpectSameAsAgg<CBlitXBlendAlphaOver>(24, true);
    ExpectSameAsAgg<CBlitXBlendAlphaAdditive>(25, true);
}

#if defined(__SSE2__)
// The interpolator stepped four (SSE2) or eight (AVX2) at a time in lanes
// against AGG's own, one step at a time: falling, rising and flat lines,
// short and long.
template <int kWidth, class Lanes> void ExpectLanesStepAsTheInterpolatorDoes()
{
    std::mt19937 random(11);
    for (int line = 0; line < 2000; ++line) {
        const int count = 1 + int(random() % (line % 3 == 0 ? 8 : 900));
        const int spread = line % 4 == 0 ? 3 : 1 << (random() % 24);
        const int y1 = int(random() % 2000000) - 1000000;
        const int y2 = y1 + int(random() % uint32_t(2 * spread + 1)) - spread;
        agg::dda2_line_interpolator single(y1, y2, count);
        // Lanes may start part way along, as a clipped span's do.
        for (int skipped = int(random() % 5); skipped > 0; --skipped)
            ++single;
        Lanes lanes(single, count);
        for (int group = 0; group < 12; ++group, lanes.Next()) {
            // The first lane's whole state, then every lane's position.
            agg::dda2_line_interpolator stored = single;
            lanes.StoreFirst(stored);
            ASSERT_EQ(stored.y(), single.y()) << "line " << line;
            ASSERT_EQ(stored.mod(), single.mod()) << "line " << line;
            int32_t ys[kWidth];
            lanes.StoreY(ys);
            for (int k = 0; k < kWidth; ++k, ++single)
                ASSERT_EQ(ys[k], single.y()) << "line " << line << " step " << kWidth * group + k;
        }
    }
}

TEST(BlitXBilinearTest, LanesStepAsTheInterpolatorDoes)
{
    ExpectLanesStepAsTheInterpolatorDoes<4, BlitXBilinear::CLineLanes>();
#if defined(DROVA_BLITX_AVX2)
    if (GetCpuFeatures().HasAVX2())
        ExpectLanesStepAsTheInterpolatorDoes<8, BlitXBilinear::CLineLanes8>();
#endif
}

TEST(BlitXBilinearTest, Sse2FilterMatchesThePortableOne)
{
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        uint8_t top[8], bottom[8];
        for (int k = 0; k < 8; ++k) {
            // Extremes often: the sums' limits are where lanes overflow.
            top[k] = random() % 4 == 0 ? 255 : uint8_t(random());
            bottom[k] = random() % 4 == 0 ? 255 : uint8_t(random());
        }
        const uint32_t fx = random() % 8 == 0 ? 0 : random() % 256;
        const uint32_t fy = random() % 8 == 0 ? 0 : random() % 256;
        const agg::rgba8 portable = BlitXBilinear::FilterPortable(top, top + 4, bottom, bottom + 4, fx, fy);
        const agg::rgba8 sse2 = BlitXBilinear::FilterSse2(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), fx, fy);
        ASSERT_TRUE(portable.r == sse2.r && portable.g == sse2.g && portable.b == sse2.b && portable.a == sse2.a)
            << "fx " << fx << " fy " << fy;
    }
}
#endif

} // namespace
