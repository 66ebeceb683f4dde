/*
 * Picks a blend pipeline from the blit flags and colour, then fills the shape held by the
 * rasteriser with source pixels fetched through the inverse matrix. The Blackman pair needs two
 * steps: PremultiplyForBlackman writes a tinted copy of the source, then RunBlitXPipeline filters
 * that copy through AGG's span generator. The other five pipelines pass source and colour straight
 * to a bilinear sweep. Both routes share one static scanline, so draws must run one at a time.
 */
#include "graphics/blit/BlitXPipelines.h"

#include <agg_image_accessors.h>
#include <agg_image_filters.h>
#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>
#include <agg_span_allocator.h>
#include <agg_span_image_filter_rgba.h>
#include <agg_span_interpolator_linear.h>

#include "graphics/blit/BlitXBilinear.h"
#include "graphics/blit/BlitXPixfmt.h"

namespace {

using SourceAccessor = agg::image_accessor_clip<agg::pixfmt_bgra32>;
using Interpolator = agg::span_interpolator_linear<agg::trans_affine, 8>;

// Kept for the run so their blocks are reused from draw to draw.
struct CSharedPipeline {
    // Stores a cover for each pixel, so in Sweep the pixel format gets a cover array and goes
    // through Blend, not BlendNoCover.
    agg::scanline_u8 scanline;
    agg::span_allocator<agg::rgba8> allocator;
    std::vector<uint8_t> paddedSource;
};

CSharedPipeline& Shared()
{
    static CSharedPipeline shared;
    return shared;
}

// Calculated on the first Blackman draw.
agg::image_filter_lut& BlackmanWeights()
{
    // Radius 4 weighs 8 by 8 source pixels for each output pixel; true normalises the weights, so
    // flat areas keep their brightness.
    static agg::image_filter_lut lut(agg::image_filter_blackman(4.0), true);
    return lut;
}

template <class Pixfmt, class Generator>
void Sweep(Pixfmt& pixfmt, Generator& generator, BlitXRasterizer& rasterizer, const agg::rect_i* clipBox)
{
    agg::renderer_base<Pixfmt> base(pixfmt);
    // renderer_base starts with the whole target as its clip and intersects a given box with it,
    // so a box reaching past the edge is harmless.
    if (clipBox)
        base.clip_box(clipBox->x1, clipBox->y1, clipBox->x2, clipBox->y2);
    CSharedPipeline& shared = Shared();
    agg::renderer_scanline_aa<agg::renderer_base<Pixfmt>, agg::span_allocator<agg::rgba8>, Generator>
        renderer(base, shared.allocator, generator);
    agg::render_scanlines(rasterizer, shared.scanline, renderer);
}

// The bilinear pipelines sample and blend in one sweep (BlitXBilinear.h).
template <class Blender>
void RunBilinear(agg::rendering_buffer& target, const agg::rendering_buffer& source, uint32_t colorValue,
    const agg::trans_affine& inverse, BlitXRasterizer& rasterizer, const agg::rect_i* clipBox)
{
    Blender blender;
    // Split into pixel order: 0x80FF4020 gives c = {0x20, 0x40, 0xFF} and a = 128.
    blender.m = CBlitXColor::FromValue(colorValue);
    CSharedPipeline& shared = Shared();
    SweepBlitXBilinear(blender, target, source, inverse, rasterizer, shared.scanline, clipBox, shared.paddedSource);
}

template <class Pixfmt>
void RunBlackman(agg::rendering_buffer& target, SourceAccessor& source, Interpolator& interpolator,
    BlitXRasterizer& rasterizer, const agg::rect_i* clipBox)
{
    // White, because PremultiplyForBlackman has already folded the colour into the source.
    Pixfmt pixfmt(target, 0xFFFFFFFFu);
    agg::span_image_filter_rgba<SourceAccessor, Interpolator> generator(
        source, interpolator, BlackmanWeights());
    Sweep(pixfmt, generator, rasterizer, clipBox);
}

} // namespace

EBlitXPipeline ChooseBlitXPipeline(uint32_t flags, uint32_t colorValue)
{
    const bool additive = (flags & 1) != 0;
    const bool destAlpha = (flags & 2) != 0;
    // Additive wins over Blackman: flags 18 give PremulAlphaOver, but 19 give AlphaAdditive.
    if ((flags & 16) && !additive)
        return destAlpha ? EBlitXPipeline::PremulAlphaOver : EBlitXPipeline::PremulOver;
    if (destAlpha)
        return additive ? EBlitXPipeline::AlphaAdditive : EBlitXPipeline::AlphaOver;
    if (additive)
        return EBlitXPipeline::Additive;
    // White gets its own pipeline because modulating by 255 is not exact: (255 * 255) >> 8 is 254.
    return colorValue == 0xFFFFFFFFu ? EBlitXPipeline::Plain : EBlitXPipeline::Modulated;
}

bool IsBlackmanPipeline(EBlitXPipeline pipeline)
{
    // True for the pipelines whose source must first go through PremultiplyForBlackman.
    return pipeline == EBlitXPipeline::PremulAlphaOver || pipeline == EBlitXPipeline::PremulOver;
}

// The returned buffer points into scratch, so scratch must stay alive and unresized until the draw
// is done, and source must not lie in it.
agg::rendering_buffer PremultiplyForBlackman(
    const agg::rendering_buffer& source, uint32_t colorValue, std::vector<uint8_t>& scratch)
{
    const unsigned width = source.width();
    const unsigned height = source.height();
    scratch.assign(size_t(width) * height * 4, 0);
    const CBlitXColor m = CBlitXColor::FromValue(colorValue);
    const bool white = colorValue == 0xFFFFFFFFu;
    for (unsigned y = 0; y < height; ++y) {
        const uint8_t* s = source.row_ptr(int(y));
        uint8_t* d = scratch.data() + size_t(y) * width * 4;
        for (unsigned x = 0; x < width; ++x, s += 4, d += 4) {
            const uint32_t a = s[3];
            if (white) {
                // Adding 255 rounds up, so 255 at alpha 255 stays 255 and no channel exceeds its
                // alpha, as the filter and the premultiplied blends expect.
                for (int i = 0; i < 3; ++i)
                    d[i] = uint8_t((s[i] * a + 255) >> 8);
                d[3] = uint8_t(a);
                continue;
            }
            // Source and colour alpha combine first: 128 with 128 gives (16384 + 255) >> 8 = 64,
            // which then scales the channels.
            const uint32_t premul = (a * uint32_t(m.a) + 255) >> 8;
            for (int i = 0; i < 3; ++i)
                d[i] = uint8_t((s[i] * uint32_t(m.c[i]) * premul + 65535) >> 16);
            d[3] = uint8_t(premul);
        }
    }
    return agg::rendering_buffer(scratch.data(), width, height, int(width * 4));
}

// For the Blackman pipelines source must be the premultiplied copy, and colorValue is not read.
void RunBlitXPipeline(EBlitXPipeline pipeline, agg::rendering_buffer& target, agg::rendering_buffer& source,
    uint32_t colorValue, const agg::trans_affine& inverse, BlitXRasterizer& rasterizer,
    const agg::rect_i* clipBox)
{
    agg::pixfmt_bgra32 sourcePixfmt(source);
    SourceAccessor accessor(sourcePixfmt, agg::rgba8(0, 0, 0, 0));
    agg::trans_affine matrix(inverse); // the interpolator holds a non-const reference
    Interpolator interpolator(matrix);
    switch (pipeline) {
    case EBlitXPipeline::PremulAlphaOver:
        return RunBlackman<CBlitXPixfmtPremulAlphaOver>(target, accessor, interpolator, rasterizer, clipBox);
    case EBlitXPipeline::PremulOver:
        return RunBlackman<CBlitXPixfmtPremulOver>(target, accessor, interpolator, rasterizer, clipBox);
    case EBlitXPipeline::AlphaAdditive:
        return RunBilinear<CBlitXBlendAlphaAdditive>(target, source, colorValue, inverse, rasterizer, clipBox);
    case EBlitXPipeline::AlphaOver:
        return RunBilinear<CBlitXBlendAlphaOver>(target, source, colorValue, inverse, rasterizer, clipBox);
    case EBlitXPipeline::Additive:
        return RunBilinear<CBlitXBlendAdditive>(target, source, colorValue, inverse, rasterizer, clipBox);
    case EBlitXPipeline::Plain:
        return RunBilinear<CBlitXBlendPlain>(target, source, colorValue, inverse, rasterizer, clipBox);
    case EBlitXPipeline::Modulated:
        return RunBilinear<CBlitXBlendModulated>(target, source, colorValue, inverse, rasterizer, clipBox);
    }
}
