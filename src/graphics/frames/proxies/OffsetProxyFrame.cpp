#include "graphics/frames/proxies/OffsetProxyFrame.h"

#include "graphics/frames/RenderableObject.h"

DEFINE_CLASS_INFO(COffsetProxyFrame, CProxyFrame, 0.0)

BEGIN_CLASS_PROPERTIES(COffsetProxyFrame)
END_CLASS_PROPERTIES()

COffsetProxyFrame::~COffsetProxyFrame() = default;

bool COffsetProxyFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    *destRect = RectMinus(*destRect, m_OffsetX, m_OffsetY);
    return CProxyFrame::Blit(source, sourceRect, destRect, type);
}

bool COffsetProxyFrame::Render(CRenderableObject* object)
{
    // The clip rectangle is in the target's coordinates, so it moves with
    // the position: a clip set in front of this proxy (a clipped proxy, a
    // transformed blit clipped to GetRect) still clips the same pixels.
    const float savedX = object->m_X;
    const float savedY = object->m_Y;
    const CRect savedClip = object->m_ClipRect;
    object->m_X -= float(m_OffsetX);
    object->m_Y -= float(m_OffsetY);
    object->m_ClipRect = RectMinus(savedClip, m_OffsetX, m_OffsetY);
    const bool drawn = CProxyFrame::Render(object);
    object->m_X = savedX;
    object->m_Y = savedY;
    object->m_ClipRect = savedClip;
    return drawn;
}

void COffsetProxyFrame::ClearRect(const CRect& rect)
{
    CProxyFrame::ClearRect(RectMinus(rect, m_OffsetX, m_OffsetY));
}

void COffsetProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    CProxyFrame::FillRect(RectMinus(rect, m_OffsetX, m_OffsetY), color);
}

void COffsetProxyFrame::RemapRect(const CRect& rect, const CColorTable& table)
{
    CProxyFrame::RemapRect(RectMinus(rect, m_OffsetX, m_OffsetY), table);
}

void COffsetProxyFrame::GetRect(CRect& out) const
{
    // The points of this proxy that land on the target: point p lands at
    // p - offset, so the target's rectangle lies at +offset here. Drawing
    // code decides what is visible from this answer.
    CProxyFrame::GetRect(out);
    out = RectPlus(out, m_OffsetX, m_OffsetY);
}

void COffsetProxyFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    CProxyFrame::DrawLine(
        Minus(x1, m_OffsetX), Minus(y1, m_OffsetY), Minus(x2, m_OffsetX), Minus(y2, m_OffsetY), color);
}

void COffsetProxyFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    const float dx = float(m_OffsetX);
    const float dy = float(m_OffsetY);
    CProxyFrame::DrawLineF(x1 - dx, y1 - dy, x2 - dx, y2 - dy, color, width);
}

bool COffsetProxyFrame::GetPixelColor(int32_t x, int32_t y, CColor& out) const
{
    return CProxyFrame::GetPixelColor(Minus(x, m_OffsetX), Minus(y, m_OffsetY), out);
}

uint32_t COffsetProxyFrame::GetPixel(int32_t x, int32_t y) const
{
    return CProxyFrame::GetPixel(Minus(x, m_OffsetX), Minus(y, m_OffsetY));
}

void COffsetProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    CProxyFrame::SetPixel(Minus(x, m_OffsetX), Minus(y, m_OffsetY), color);
}

bool COffsetProxyFrame::IsPixelOpaque(int32_t x, int32_t y) const
{
    return CProxyFrame::IsPixelOpaque(Minus(x, m_OffsetX), Minus(y, m_OffsetY));
}
