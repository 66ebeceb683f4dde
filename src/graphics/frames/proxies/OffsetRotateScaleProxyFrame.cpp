#include "graphics/frames/proxies/OffsetRotateScaleProxyFrame.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/math/FastMath.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/shapes/Shape2D.h"
#include "graphics/shapes/Shape2DFillRenderer.h"
#include "graphics/shapes/Shape2DOutlineRenderer.h"

DEFINE_CLASS_INFO(COffsetRotateScaleProxyFrame, CProxyFrame, 1.0)

BEGIN_CLASS_PROPERTIES(COffsetRotateScaleProxyFrame)
END_CLASS_PROPERTIES()

namespace {

// The single-precision factors the transformed blits are built with.
constexpr float kDegreesToRadians = 0.01745329238474369f;
constexpr float kRadiansToDegrees = 57.2957763671875f;

// Nearest integer, halves to even; saturates beyond the int32 range and
// gives 0 for NaN, so a wild transform cannot make an undefined conversion.
int32_t RoundToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace

COffsetRotateScaleProxyFrame::COffsetRotateScaleProxyFrame()
    : m_Color(OpaqueWhite)
{
}

COffsetRotateScaleProxyFrame::~COffsetRotateScaleProxyFrame() = default;

void COffsetRotateScaleProxyFrame::SetRotation(float degrees)
{
    m_Rotation = degrees * kDegreesToRadians;
}

void COffsetRotateScaleProxyFrame::SetOpacity(float opacity)
{
    // Clamped: an opacity outside 0..1 would otherwise wrap the byte.
    const float scaled = opacity * 255.0f;
    const uint32_t alpha = !(scaled > 0.0f) ? 0 : scaled >= 255.0f ? 255 : uint32_t(scaled);
    m_bColorInUse = true;
    m_Color.SetRGBA(m_Color.GetRed(), m_Color.GetGreen(), m_Color.GetBlue(), alpha);
}

CFPoint& COffsetRotateScaleProxyFrame::TransformPoint(CFPoint& out, const CFPoint& point) const
{
    CFPoint q { point.x - m_HotSpotX, point.y - m_HotSpotY };
    RotateVector(q, m_Rotation);
    q.x *= m_ScaleX;
    q.y *= m_ScaleY;
    out.x = q.x + m_HotSpotX + m_OffsetX;
    out.y = q.y + m_HotSpotY + m_OffsetY;
    return out;
}

CFPoint COffsetRotateScaleProxyFrame::Transformed(float x, float y) const
{
    CFPoint out;
    return TransformPoint(out, CFPoint { x, y });
}

CColor COffsetRotateScaleProxyFrame::Tinted(const CColor& color) const
{
    CColor tinted = color;
    if (m_bColorInUse)
        tinted.Multiply(m_Color);
    return tinted;
}

bool COffsetRotateScaleProxyFrame::Blit(
    CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    CBlitXParams params;
    MakeTransformedBlit(params, source, *sourceRect, *destRect, type);
    return Render(&params);
}

bool COffsetRotateScaleProxyFrame::Render(CRenderableObject* object)
{
    if (!m_pTarget)
        return false;
    const CFPoint position = Transformed(object->m_X, object->m_Y);

    if (object->IsKindOf(CBlitXParams::SGetClassInfo())) {
        CBlitXParams copy(*static_cast<CBlitXParams*>(object));
        copy.m_X = position.x;
        copy.m_Y = position.y;
        // The sum is brought once into [0, 2pi): both angles are in one turn.
        float angle = copy.m_Rotation * kDegreesToRadians + m_Rotation;
        if (angle < 0.0f)
            angle += kTwoPi;
        if (angle >= kTwoPi)
            angle -= kTwoPi;
        copy.m_Rotation = angle * kRadiansToDegrees;
        copy.m_ScaleX *= m_ScaleX;
        copy.m_ScaleY *= m_ScaleY;
        copy.m_Color = Tinted(copy.m_Color);
        return m_pTarget->Render(&copy);
    }
    // The shape renderers take one scale, so they grow by scale x only and
    // their shapes are not rotated.
    if (object->IsKindOf(CShape2DFillRenderer::SGetClassInfo())) {
        CShape2DFillRenderer copy(*static_cast<CShape2DFillRenderer*>(object));
        copy.m_X = position.x;
        copy.m_Y = position.y;
        copy.m_Scale *= m_ScaleX;
        copy.m_Color = Tinted(copy.m_Color);
        return m_pTarget->Render(&copy);
    }
    if (object->IsKindOf(CShape2DOutlineRenderer::SGetClassInfo())) {
        CShape2DOutlineRenderer copy(*static_cast<CShape2DOutlineRenderer*>(object));
        copy.m_X = position.x;
        copy.m_Y = position.y;
        copy.m_Scale *= m_ScaleX;
        copy.m_Color = Tinted(copy.m_Color);
        return m_pTarget->Render(&copy);
    }
    // A renderable of another kind cannot be copied here: it is moved for
    // the call and keeps its colour.
    const float savedX = object->m_X;
    const float savedY = object->m_Y;
    object->m_X = position.x;
    object->m_Y = position.y;
    const bool drawn = m_pTarget->Render(object);
    object->m_X = savedX;
    object->m_Y = savedY;
    return drawn;
}

void COffsetRotateScaleProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    if (!m_pTarget)
        return;
    const CFPoint topLeft = Transformed(float(rect.left), float(rect.top));
    const CFPoint bottomRight = Transformed(float(rect.right), float(rect.bottom));
    if (m_Rotation == 0.0f) {
        CRect moved;
        moved.Set(RoundToInt(topLeft.x), RoundToInt(topLeft.y), RoundToInt(bottomRight.x),
            RoundToInt(bottomRight.y));
        m_pTarget->FillRect(moved, Tinted(color));
        return;
    }
    Marolvent::CShape2D shape(1, 10);
    shape.MoveToPoint(topLeft);
    shape.LineToPoint(Transformed(float(rect.right), float(rect.top)));
    shape.LineToPoint(bottomRight);
    shape.LineToPoint(Transformed(float(rect.left), float(rect.bottom)));
    shape.Close();
    CShape2DFillRenderer renderer;
    renderer.m_pShape = &shape;
    renderer.m_Color = Tinted(color);
    m_pTarget->Render(&renderer);
}

void COffsetRotateScaleProxyFrame::DrawLine(
    int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    COffsetRotateScaleProxyFrame::DrawLineF(float(x1), float(y1), float(x2), float(y2), color, 1.0f);
}

void COffsetRotateScaleProxyFrame::DrawLineF(
    float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    if (!m_pTarget)
        return;
    const CFPoint a = Transformed(x1, y1);
    const CFPoint b = Transformed(x2, y2);
    m_pTarget->DrawLineF(a.x, a.y, b.x, b.y, Tinted(color), width);
}

void COffsetRotateScaleProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    if (!m_pTarget)
        return;
    const CFPoint p = Transformed(float(x), float(y));
    m_pTarget->SetPixel(RoundToInt(p.x), RoundToInt(p.y), Tinted(color));
}
