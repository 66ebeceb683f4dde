/*
 * Strokes a shape's polylines by pushing them through a transform and a clipper into AGG's outline
 * rasteriser, which draws each line as it arrives. Render rejects unusable input and picks the
 * blend family; StrokeWith then measures, stores the drawn rectangle and, if the draw flag is set,
 * draws. Paths and rasterisers persist per family between calls, while the line profile is common
 * to them all.
 */
#include "graphics/shapes/Shape2DOutlineRenderer.h"

#include <agg_conv_clip_polyline.h>
#include <agg_conv_transform.h>
#include <agg_rasterizer_outline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_outline_aa.h>
#include <memory>

#include "foundation/math/FastMath.h"
#include "foundation/system/PerformanceMonitor.h"
#include "graphics/frames/Clipping.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/ShapePixfmt.h"
#include "graphics/shapes/ShapeTarget.h"

DEFINE_CLASS_INFO(CShape2DOutlineRenderer, CRenderableObject, 1.0)

BEGIN_CLASS_PROPERTIES(CShape2DOutlineRenderer)
END_CLASS_PROPERTIES()

namespace {

// AGG's outline renderer draws at most about 128 pixels wide; a wider
// profile would only cost memory (its size grows with the width).
constexpr double kMaxProfileWidth = 256.0;

uint32_t g_ProfileBuilds = 0;

// Returns the profile for a width, which the caller has checked to be above 0, so the initial -1
// never matches. The width is compared before it is limited: going from 300 to 400 builds again,
// though both give a profile of 256.
agg::line_profile_aa& SharedProfile(float width)
{
    static agg::line_profile_aa profile;
    static float rememberedWidth = -1.0f;
    if (width != rememberedWidth) {
        profile.width(width < kMaxProfileWidth ? double(width) : kMaxProfileWidth);
        rememberedWidth = width;
        ++g_ProfileBuilds;
    }
    return profile;
}

// The rasteriser's type depends on the pixel format, so each family has its own instance. It is
// held by pointer because it needs a renderer to be constructed, and none exists before the first
// stroke.
template <class Pixfmt> struct COutlinePipeline {
    using Base = agg::renderer_base<Pixfmt>;
    using Renderer = agg::renderer_outline_aa<Base>;
    using Rasterizer = agg::rasterizer_outline_aa<Renderer>;

    agg::path_storage path;
    std::unique_ptr<Rasterizer> rasterizer;

    static COutlinePipeline& Shared()
    {
        static COutlinePipeline pipeline;
        return pipeline;
    }
};

// Runs one family's pipeline; false when the path has a coordinate that is
// not finite.
template <class Pixfmt>
bool StrokeWith(CShape2DOutlineRenderer& object, CFrameInterface* target, float width)
{
    using Pipeline = COutlinePipeline<Pixfmt>;
    Pipeline& pipeline = Pipeline::Shared();
    pipeline.path.remove_all();
    object.m_pShape->AppendToPath(pipeline.path);

    agg::trans_affine matrix = MakeShapeMatrix(object.m_Scale, object.m_X, object.m_Y);
    CRect drawn;
    const bool finite = GetTransformedPathBounds(pipeline.path, matrix, drawn);
    // The bounds cover the path's points alone, while the line spreads to both sides of it. A
    // width of 2.5 grows every side by 3.
    const int32_t grow = CeilToInt(width);
    // Saturating: the bounds of far-away shapes sit at the int32 limits.
    auto growBy = [](int32_t v, int64_t d) {
        // The sum is made in 64 bits, where it cannot overflow: 2147483647 + 3 is brought back to
        // 2147483647 instead of wrapping to a negative edge.
        const int64_t r = int64_t(v) + d;
        return int32_t(r < INT32_MIN ? INT32_MIN : r > INT32_MAX ? INT32_MAX : r);
    };
    drawn.Set(growBy(drawn.left, -grow), growBy(drawn.top, -grow), growBy(drawn.right, grow),
              growBy(drawn.bottom, grow));
    if (object.m_bClip)
        ClipRectangle(object.m_ClipRect, drawn);
    SetShapeDrawnRect(object, drawn);
    // A call that only measures ends here with true, before finite is looked at.
    if (!IsShapeDrawOn(object))
        return true;

    CShapeTarget shapeTarget;
    if (!finite || !shapeTarget.Attach(target, object)) {
        SetShapeDrawnRect(object, CRect());
        return false;
    }
    if (shapeTarget.IsClipBoxEmpty())
        return true;

    Pixfmt pixfmt(shapeTarget.GetBuffer());
    typename Pipeline::Base base(pixfmt);
    const agg::rect_i& box = shapeTarget.GetClipBox();
    base.clip_box(box.x1, box.y1, box.x2, box.y2);
    typename Pipeline::Renderer renderer(base, SharedProfile(width));
    renderer.color(agg::rgba8(object.m_Color.GetRed(), object.m_Color.GetGreen(), object.m_Color.GetBlue(),
                              object.m_Color.GetAlpha()));
    if (!pipeline.rasterizer)
        pipeline.rasterizer = std::make_unique<typename Pipeline::Rasterizer>(renderer);
    typename Pipeline::Rasterizer& rasterizer = *pipeline.rasterizer;
    // The rasteriser outlives this call but keeps a pointer to the renderer, which is a local. It
    // must be attached anew on every render, and before line_join, which consults the attached
    // renderer.
    rasterizer.attach(renderer);
    rasterizer.line_join(agg::outline_miter_accurate_join);
    rasterizer.round_cap(false);

    if (shapeTarget.GetOffsetX() != 0 || shapeTarget.GetOffsetY() != 0)
        matrix *= agg::trans_affine_translation(-shapeTarget.GetOffsetX(), -shapeTarget.GetOffsetY());
    // Vertices are transformed as they are pulled, so the stored path stays in shape coordinates.
    agg::conv_transform<agg::path_storage, agg::trans_affine> transformed(pipeline.path, matrix);
    // The outline renderer converts to 24.8 fixed point and walks every
    // pixel of a line's length: polylines are cut in doubles a margin
    // outside the clip box, where no visible pixel or join changes.
    using Clipped = agg::conv_clip_polyline<agg::conv_transform<agg::path_storage, agg::trans_affine>>;
    Clipped clipped(transformed);
    const double margin = (width < kMaxProfileWidth ? double(width) : kMaxProfileWidth) + 4.0;
    // The clip box is inclusive, hence the + 1 on the far sides. For a box from 0 to 99 and a
    // width of 2, the margin is 6 and lines are cut at -6 and 106.
    clipped.clip_box(box.x1 - margin, box.y1 - margin, box.x2 + 1 + margin, box.y2 + 1 + margin);
    rasterizer.add_path(clipped);
    return true;
}

} // namespace

CShape2DOutlineRenderer::~CShape2DOutlineRenderer() = default;

uint32_t CShape2DOutlineRenderer::GetProfileBuildCount()
{
    return g_ProfileBuilds;
}

bool CShape2DOutlineRenderer::Render(CFrameInterface* target)
{
    const float width = m_LineWidth;
    // Written as a negated comparison so that a NaN width is rejected too.
    if (!(width > 0.0f) || !m_pShape || m_pShape->GetPointCount() == 0)
        return false;
    static CPerformanceMonitor monitor("CShape2DOutline_Render", 0, 0.0f);
    CPerformanceMonitorScope timing(monitor);
    switch (ChooseShapeBlend(m_Flags)) {
    case EShapeBlend::Plain:
        return StrokeWith<CShapePixfmtPlain>(*this, target, width);
    case EShapeBlend::Additive:
        return StrokeWith<CShapePixfmtAdditive>(*this, target, width);
    case EShapeBlend::AlphaOver:
        return StrokeWith<CShapePixfmtAlphaOver>(*this, target, width);
    case EShapeBlend::AlphaAdditive:
        return StrokeWith<CShapePixfmtAlphaAdditive>(*this, target, width);
    }
    return false;
}
