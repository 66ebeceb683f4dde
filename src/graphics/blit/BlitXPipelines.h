// The pixel pipelines of the transformed blit: the rasteriser, loaded with
// the transformed source rectangle, is swept through an image filter (over
// the inverse matrix) into one of the BlitXPixfmt formats.
#pragma once

#include <agg_rasterizer_scanline_aa.h>
#include <agg_rendering_buffer.h>
#include <agg_trans_affine.h>
#include <cstdint>
#include <vector>

// Clips in doubles, so huge scales neither overflow its fixed point nor
// cost cells outside the target.
using BlitXRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

enum class EBlitXPipeline {
    PremulAlphaOver,
    PremulOver,
    AlphaAdditive,
    AlphaOver,
    Additive,
    Plain,
    Modulated
};

// Blit flags: 1 additive, 2 destination alpha, 16 Blackman filter (ignored
// with 1). colorValue is 0xAARRGGBB.
EBlitXPipeline ChooseBlitXPipeline(uint32_t flags, uint32_t colorValue);
bool IsBlackmanPipeline(EBlitXPipeline pipeline);

// Writes source into scratch (same size, tightly packed) premultiplied by
// alpha and, unless colorValue is opaque white, modulated by the colour;
// returns a buffer over it. The Blackman filter reads premultiplied colours.
agg::rendering_buffer PremultiplyForBlackman(
    const agg::rendering_buffer& source, uint32_t colorValue, std::vector<uint8_t>& scratch);

// Sweeps the rasteriser into target, reading source (outside it: transparent
// black) through inverse. clipBox (inclusive, target pixels) or null for the
// whole target.
void RunBlitXPipeline(EBlitXPipeline pipeline, agg::rendering_buffer& target, agg::rendering_buffer& source,
    uint32_t colorValue, const agg::trans_affine& inverse, BlitXRasterizer& rasterizer,
    const agg::rect_i* clipBox);
