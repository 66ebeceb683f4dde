/*
 * Gives shape renderers their target and their measurements. CShapeTarget::Attach checks a frame,
 * wraps its pixels for AGG and cuts the clip box down to what the frame holds; the accessors
 * describe that frame only once Attach has returned true. Separately, MakeShapeMatrix builds a
 * transform under which GetTransformedPathBounds can measure a path, and the rectangle helpers
 * keep a result in the renderable between calls.
 */
#include "graphics/shapes/ShapeTarget.h"

#include <agg_conv_transform.h>
#include <cmath>

#include "foundation/math/FastMath.h"
#include "graphics/frames/FrameInterface.h"
#include "graphics/frames/RenderableObject.h"

// Only the two low bits count: flags 3 gives AlphaAdditive, flags 4 gives Plain.
EShapeBlend ChooseShapeBlend(uint32_t flags)
{
    const bool additive = (flags & 1) != 0;
    if (flags & 2)
        return additive ? EShapeBlend::AlphaAdditive : EShapeBlend::AlphaOver;
    return additive ? EShapeBlend::Additive : EShapeBlend::Plain;
}

bool IsShapeDrawOn(const CRenderableObject& object)
{
    return object.m_bDraw;
}

CRect GetShapeDrawnRect(const CRenderableObject& object)
{
    CRect rect;
    rect.Set(int32_t(object.m_Spare[0]), int32_t(object.m_Spare[1]), int32_t(object.m_Spare[2]),
             int32_t(object.m_Spare[3]));
    return rect;
}

// Negative edges survive the unsigned words: -5 is stored as 0xFFFFFFFB and GetShapeDrawnRect
// casts it back to -5.
void SetShapeDrawnRect(CRenderableObject& object, const CRect& rect)
{
    object.m_Spare[0] = uint32_t(rect.left);
    object.m_Spare[1] = uint32_t(rect.top);
    object.m_Spare[2] = uint32_t(rect.right);
    object.m_Spare[3] = uint32_t(rect.bottom);
}

bool GetTransformedPathBounds(agg::path_storage& path, const agg::trans_affine& matrix, CRect& out)
{
    agg::trans_affine copy(matrix); // conv_transform holds a non-const reference
    agg::conv_transform<agg::path_storage, agg::trans_affine> transformed(path, copy);
    transformed.rewind(0);
    // An empty path answers stop without touching x and y.
    double x = 0.0, y = 0.0;
    unsigned command = transformed.vertex(&x, &y);
    double minX = x, maxX = x, minY = y, maxY = y;
    bool finite = std::isfinite(x) && std::isfinite(y);
    while (!agg::is_stop(command = transformed.vertex(&x, &y))) {
        // End-of-polygon commands carry no position; counting their coordinates would pull the box
        // towards the origin.
        if (!agg::is_vertex(command))
            continue;
        // A NaN fails the comparisons below and leaves the limits unchanged, so it has to be
        // remembered here.
        finite = finite && std::isfinite(x) && std::isfinite(y);
        minX = x < minX ? x : minX;
        maxX = x > maxX ? x : maxX;
        minY = y < minY ? y : minY;
        maxY = y > maxY ? y : maxY;
    }
    out.Set(FloorToInt(float(minX)), FloorToInt(float(minY)), CeilToInt(float(maxX)), CeilToInt(float(maxY)));
    return finite;
}

agg::trans_affine MakeShapeMatrix(float scale, float x, float y)
{
    agg::trans_affine matrix;
    // Each product applies after what the matrix already holds: with scale 2 and x 5, a point at
    // 10 lands on 25, not 30.
    if (scale != 1.0f)
        matrix *= agg::trans_affine_scaling(scale);
    if (x != 0.0f || y != 0.0f)
        matrix *= agg::trans_affine_translation(x, y);
    return matrix;
}

bool CShapeTarget::Attach(CFrameInterface* frame, const CRenderableObject& object)
{
    if (!frame || !frame->GetPixels() || frame->IsCompressed() || frame->GetBitDepth() != 32 ||
        frame->GetBytesPerPixel() != 4)
        return false;
    const uint32_t width = frame->GetWidth();
    const uint32_t height = frame->GetHeight();
    // The row pitch counts pixels, hence the comparison with width and the factor 4 that makes the
    // byte stride below.
    if (width == 0 || height == 0 || frame->GetRowPitch() < width)
        return false;
    m_Buffer.attach(frame->GetPixels(), width, height, int(frame->GetRowPitch() * 4));
    m_OffsetX = frame->GetOffsetX();
    m_OffsetY = frame->GetOffsetY();
    m_ClipBox = agg::rect_i(0, 0, int(width) - 1, int(height) - 1);
    if (object.m_bClip) {
        const CRect& clip = object.m_ClipRect;
        // 64-bit so that extreme clip rectangles cannot overflow.
        auto bound = [](int64_t v) { return int(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v); };
        // Right and bottom are exclusive in the clip rectangle and inclusive in AGG: offset 10
        // with a clip from 15 to 20 gives pixels 5 to 9.
        const agg::rect_i wanted(bound(int64_t(clip.left) - m_OffsetX), bound(int64_t(clip.top) - m_OffsetY),
                                 bound(int64_t(clip.right) - m_OffsetX - 1), bound(int64_t(clip.bottom) - m_OffsetY - 1));
        // The intersection may be empty, and Attach still returns true; callers learn of it from
        // IsClipBoxEmpty.
        m_ClipBox.x1 = wanted.x1 > m_ClipBox.x1 ? wanted.x1 : m_ClipBox.x1;
        m_ClipBox.y1 = wanted.y1 > m_ClipBox.y1 ? wanted.y1 : m_ClipBox.y1;
        m_ClipBox.x2 = wanted.x2 < m_ClipBox.x2 ? wanted.x2 : m_ClipBox.x2;
        m_ClipBox.y2 = wanted.y2 < m_ClipBox.y2 ? wanted.y2 : m_ClipBox.y2;
    }
    return true;
}
