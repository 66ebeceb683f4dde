/*
 * Measures a shape, then rasterises it and blends one solid colour through the pixel format of its
 * blend family. Render gathers the shape's path into a pipeline kept between calls, stores the
 * drawn rectangle, and goes on to the target only if the draw flag asks for it. It leaves the
 * coverage in the shared rasteriser, and FillWith sweeps it into the target, so the rasteriser
 * must be filled before FillWith runs.
 */
#include "graphics/shapes/Shape2DFillRenderer.h"

#include <agg_conv_transform.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>
#include <agg_scanline_u.h>

#include "foundation/system/PerformanceMonitor.h"
#include "graphics/frames/Clipping.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/ShapePixfmt.h"
#include "graphics/shapes/ShapeTarget.h"

DEFINE_CLASS_INFO(CShape2DFillRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShape2DFillRenderer)
END_CLASS_PROPERTIES()

namespace {


// The rasteriser clips in doubles before converting to its fixed point, so
// coordinates far outside the frame neither overflow nor cost cells.
using FillRasterizer = agg::rasterizer_scanline_aa<agg::rasterizer_sl_clip_dbl>;

struct CFillPipeline {
    agg::path_storage path;
    FillRasterizer rasterizer;
    agg::scanline_u8 scanline;
};

CFillPipeline& SharedPipeline()
{
    static CFillPipeline pipeline;
    return pipeline;
}

// Sweeps the cells the caller left in pipeline.rasterizer. The pixel format is a template
// argument, so the blend family is picked once per render and not per pixel.
template <class Pixfmt>
void FillWith(CShapeTarget& target, CFillPipeline& pipeline, const agg::rgba8& color)
{
    Pixfmt pixfmt(target.GetBuffer());
    agg::renderer_base<Pixfmt> base(pixfmt);
    const agg::rect_i& box = target.GetClipBox();
    // renderer_base takes an inclusive box and cuts off the extra pixels that the rasteriser's
    // wider clip box lets through.
    base.clip_box(box.x1, box.y1, box.x2, box.y2);
    agg::renderer_scanline_aa_solid<agg::renderer_base<Pixfmt>> renderer(base);
    renderer.color(color);
    agg::render_scanlines(pipeline.rasterizer, pipeline.scanline, renderer);
}

} // namespace

CShape2DFillRenderer::~CShape2DFillRenderer() = default;

bool CShape2DFillRenderer::Render(CFrameInterface* target)
{
    if (!m_pShape || m_pShape->GetVerbCount() == 0)
        return false;
    static CPerformanceMonitor monitor("CShape2DFill_Render", 0, 0.0f);
    CPerformanceMonitorScope timing(monitor);
    CFillPipeline& pipeline = SharedPipeline();
    pipeline.path.remove_all();
    m_pShape->AppendToPath(pipeline.path);

    agg::trans_affine matrix = MakeShapeMatrix(m_Scale, m_X, m_Y);
    CRect drawn;
    // The result is held back until after the draw flag is tested, so a call that only measures
    // returns true even for a shape that is not finite.
    const bool finite = GetTransformedPathBounds(pipeline.path, matrix, drawn);
    if (m_bClip)
        ClipRectangle(m_ClipRect, drawn);
    SetShapeDrawnRect(*this, drawn);
    if (!IsShapeDrawOn(*this)) {
        return true;
    }

    CShapeTarget shapeTarget;
    // A shape that is not finite never reaches Attach. Both failures replace the rectangle stored
    // above, as nothing was drawn.
    if (!finite || !shapeTarget.Attach(target, *this)) {
        SetShapeDrawnRect(*this, CRect());
        return false;
    }
    if (shapeTarget.IsClipBoxEmpty()) {
        return true;
    }
    // The drawn rectangle is in frame coordinates but AGG draws in buffer coordinates, so the
    // shift comes after measuring. With an offset of 10, frame x 25 becomes buffer x 15.
    if (shapeTarget.GetOffsetX() != 0 || shapeTarget.GetOffsetY() != 0)
        matrix *= agg::trans_affine_translation(-shapeTarget.GetOffsetX(), -shapeTarget.GetOffsetY());

    const agg::rect_i& box = shapeTarget.GetClipBox();
    FillRasterizer& rasterizer = pipeline.rasterizer;
    // The rasteriser is shared, so the cells of the previous render must be gone before add_path
    // adds new ones.
    rasterizer.reset();
    // One pixel of margin: AGG's clipper keeps edges on the box's border.
    rasterizer.clip_box(box.x1 - 1, box.y1 - 1, box.x2 + 2, box.y2 + 2);
    agg::conv_transform<agg::path_storage, agg::trans_affine> transformed(pipeline.path, matrix);
    rasterizer.add_path(transformed);

    const agg::rgba8 color(m_Color.GetRed(), m_Color.GetGreen(), m_Color.GetBlue(), m_Color.GetAlpha());
    switch (ChooseShapeBlend(m_Flags)) {
    case EShapeBlend::Plain:
        FillWith<CShapePixfmtPlain>(shapeTarget, pipeline, color);
        break;
    case EShapeBlend::Additive:
        FillWith<CShapePixfmtAdditive>(shapeTarget, pipeline, color);
        break;
    case EShapeBlend::AlphaOver:
        FillWith<CShapePixfmtAlphaOver>(shapeTarget, pipeline, color);
        break;
    case EShapeBlend::AlphaAdditive:
        FillWith<CShapePixfmtAlphaAdditive>(shapeTarget, pipeline, color);
        break;
    }
    return true;
}
