/*
 * Fills a shape with a repeating or mirrored texture, using the shape's coverage as a mask. Render
 * checks its inputs, brings the texture to 32 bits, measures the path and rasterises it into a
 * shared pipeline. FillByFlags then turns the blend flags and colour into a pixel format, and
 * FillWithTexture pulls texture spans for the covered pixels and blends them. The wrap mode and
 * pixel format are template arguments, so both choices are made once per render.
 */
#include "graphics/shapes/Shape2DTexturedShapeRenderer.h"

#include <agg_conv_transform.h>
#include <agg_image_accessors.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_p.h>
#include <agg_span_allocator.h>
#include <agg_span_pattern_rgba.h>

#include "foundation/system/PerformanceMonitor.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/blit/BlitXPixfmt.h"
#include "graphics/frames/Clipping.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/ShapeTarget.h"

DEFINE_CLASS_INFO(CShape2DTexturedShapeRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShape2DTexturedShapeRenderer)
END_CLASS_PROPERTIES()

namespace {

using TextureRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

// Shared by all textured renders (they do not nest) so their blocks are
// reused.
struct CTexturePipeline {
    agg::path_storage path;
    TextureRasterizer rasterizer;
    // Packs a run of equal coverage into one value, so the fully covered inside of a shape is
    // passed on as long runs.
    agg::scanline_p8 scanline;
};

CTexturePipeline& SharedPipeline()
{
    static CTexturePipeline pipeline;
    return pipeline;
}

// Expects the shape's cells to be in pipeline.rasterizer already. The offsets are added to buffer
// coordinates to find the texture pixel.
template <class Pixfmt, class Wrap>
void FillWithTexture(CShapeTarget& target, agg::rendering_buffer& texture, uint32_t colorValue,
    uint32_t offsetX, uint32_t offsetY, CTexturePipeline& pipeline)
{
    agg::pixfmt_bgra32 texturePixfmt(texture);
    using Accessor = agg::image_accessor_wrap<agg::pixfmt_bgra32, Wrap, Wrap>;
    // Maps each coordinate outside the texture back into it, separately for x and y, so the
    // generator can ask for any position.
    Accessor accessor(texturePixfmt);
    agg::span_pattern_rgba<Accessor> generator(accessor, offsetX, offsetY);
    // The colour goes to the destination's pixel format because the generator delivers texture
    // pixels alone.
    Pixfmt pixfmt(target.GetBuffer(), colorValue);
    agg::renderer_base<Pixfmt> base(pixfmt);
    const agg::rect_i& box = target.GetClipBox();
    base.clip_box(box.x1, box.y1, box.x2, box.y2);
    // Per render, so its span buffer is freed when the render ends.
    agg::span_allocator<agg::rgba8> allocator;
    agg::renderer_scanline_aa<agg::renderer_base<Pixfmt>, agg::span_allocator<agg::rgba8>,
        decltype(generator)>
        renderer(base, allocator, generator);
    agg::render_scanlines(pipeline.rasterizer, pipeline.scanline, renderer);
}

template <class Wrap>
void FillByFlags(uint32_t flags, uint32_t colorValue, CShapeTarget& target, agg::rendering_buffer& texture,
    uint32_t offsetX, uint32_t offsetY, CTexturePipeline& pipeline)
{
    switch (ChooseShapeBlend(flags)) {
    case EShapeBlend::AlphaAdditive:
        return FillWithTexture<CBlitXPixfmtAlphaAdditive, Wrap>(
            target, texture, colorValue, offsetX, offsetY, pipeline);
    case EShapeBlend::AlphaOver:
        return FillWithTexture<CBlitXPixfmtAlphaOver, Wrap>(
            target, texture, colorValue, offsetX, offsetY, pipeline);
    case EShapeBlend::Additive:
        return FillWithTexture<CBlitXPixfmtAdditive, Wrap>(
            target, texture, colorValue, offsetX, offsetY, pipeline);
    case EShapeBlend::Plain:
        // With all four colour bytes at 255 there is nothing to modulate, so the plain format is
        // used. Any other value, such as 0x80FFFFFF, takes the modulated one.
        if (colorValue == 0xFFFFFFFFu)
            return FillWithTexture<CBlitXPixfmtPlain, Wrap>(
                target, texture, colorValue, offsetX, offsetY, pipeline);
        return FillWithTexture<CBlitXPixfmtModulated, Wrap>(
            target, texture, colorValue, offsetX, offsetY, pipeline);
    }
}

} // namespace

CShape2DTexturedShapeRenderer::~CShape2DTexturedShapeRenderer() = default;

bool CShape2DTexturedShapeRenderer::Render(CFrameInterface* target)
{
    if (!m_pTexture || !m_pShape || m_pShape->GetPointCount() == 0 || m_pShape->GetVerbCount() == 0)
        return false;
    // The wrap modes divide by the texture's size.
    if (m_pTexture->GetWidth() == 0 || m_pTexture->GetHeight() == 0)
        return false;
    static CPerformanceMonitor monitor("CShape2DTextured_Render", 0, 0.0f);
    CPerformanceMonitorScope timing(monitor);
    // Runs before the draw flag is tested, so even a call that only measures may convert the
    // texture. Failing here leaves the drawn rectangle as it was.
    if (!MakeBlitXSource32(m_pTexture))
        return false;

    CTexturePipeline& pipeline = SharedPipeline();
    pipeline.path.remove_all();
    m_pShape->AppendToPath(pipeline.path);
    // This renderer has no scale of its own: the shape is only moved.
    agg::trans_affine matrix = MakeShapeMatrix(1.0f, m_X, m_Y);
    CRect drawn;
    const bool finite = GetTransformedPathBounds(pipeline.path, matrix, drawn);
    if (m_bClip)
        ClipRectangle(m_ClipRect, drawn);
    SetShapeDrawnRect(*this, drawn);
    if (!IsShapeDrawOn(*this))
        return true;

    CShapeTarget shapeTarget;
    agg::rendering_buffer texture;
    const uint32_t textureWidth = m_pTexture->GetWidth();
    // AGG will read textureWidth pixels from each row, so a row pitch below the width would make
    // it read past the row's end.
    if (!finite || !shapeTarget.Attach(target, *this) || !m_pTexture->GetPixels()
        || m_pTexture->GetRowPitch() < textureWidth) {
        SetShapeDrawnRect(*this, CRect());
        return false;
    }
    if (shapeTarget.IsClipBoxEmpty())
        return true;
    // The frame's row pitch counts pixels and AGG's stride counts bytes, hence the factor 4: a
    // pitch of 100 gives 400.
    texture.attach(
        m_pTexture->GetPixels(), textureWidth, m_pTexture->GetHeight(), int(m_pTexture->GetRowPitch() * 4));
    if (shapeTarget.GetOffsetX() != 0 || shapeTarget.GetOffsetY() != 0)
        matrix *= agg::trans_affine_translation(-shapeTarget.GetOffsetX(), -shapeTarget.GetOffsetY());

    const agg::rect_i& box = shapeTarget.GetClipBox();
    pipeline.rasterizer.reset();
    // The target's box is inclusive, so its far edge lies at x2 + 1, and one more pixel is the
    // margin. A box from 0 to 99 gives -1 to 101.
    pipeline.rasterizer.clip_box(box.x1 - 1, box.y1 - 1, box.x2 + 2, box.y2 + 2);
    agg::conv_transform<agg::path_storage, agg::trans_affine> transformed(pipeline.path, matrix);
    pipeline.rasterizer.add_path(transformed);

    // Unsigned as AGG's pattern takes them: a negative sum wraps and is
    // brought back into range by the wrap modes' own bias.
    const uint32_t offsetX = uint32_t(int64_t(m_TextureOffsetX) + shapeTarget.GetOffsetX());
    const uint32_t offsetY = uint32_t(int64_t(m_TextureOffsetY) + shapeTarget.GetOffsetY());
    const uint32_t colorValue = m_Color.GetPixel32();
    // Flag 4 selects mirroring and is independent of the blend flags, which FillByFlags examines.
    if (m_Flags & 4)
        FillByFlags<agg::wrap_mode_reflect_auto_pow2>(
            m_Flags, colorValue, shapeTarget, texture, offsetX, offsetY, pipeline);
    else
        FillByFlags<agg::wrap_mode_repeat_auto_pow2>(
            m_Flags, colorValue, shapeTarget, texture, offsetX, offsetY, pipeline);
    return true;
}
