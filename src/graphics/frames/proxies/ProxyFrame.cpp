/*
 * Forwards frame calls to one target and supplies the empty answer when there is none. Derived
 * proxies change a request and then call the method here, so the null test lives in one place and
 * chained proxies each apply their change in turn. Calls a derived proxy does not override reach
 * the target as they came. MakeTransformedBlit is the exception to plain forwarding: it fills in a
 * renderable that a derived proxy then draws.
 */
#include "graphics/frames/proxies/ProxyFrame.h"

#include "foundation/math/Color.h"
#include "graphics/blit/BlitTrans.h"
#include "graphics/blit/BlitXParams.h"

DEFINE_CLASS_INFO(CProxyFrame, CFrameInterface, 1.0)

BEGIN_CLASS_PROPERTIES(CProxyFrame)
END_CLASS_PROPERTIES()

CProxyFrame::~CProxyFrame() = default;

// The target is counted in full, so adding a proxy's usage to its target's counts the target
// twice.
uint32_t CProxyFrame::GetMemoryUsage() const
{
    return (m_pTarget ? m_pTarget->GetMemoryUsage() : 0) + 4;
}

// The old target is neither deleted nor told. Null is allowed and turns the proxy back into an
// empty frame. A chain must not lead back to itself, or the forwarded calls would recurse without
// end.
void CProxyFrame::SetTarget(CFrameInterface* target)
{
    m_pTarget = target;
}

void CProxyFrame::MakeTransformedBlit(CBlitXParams& params, CFrameInterface* source, const CRect& sourceRect,
    const CRect& destRect, CBlitType* type) const
{
    params.m_pSource = source;
    // The position is the shift that carries source coordinates to destination ones: a source
    // corner at (10, 20) and a destination corner at (110, 70) give (100, 50). Only the top left
    // corners are read, and the scale stays 1 whatever the two sizes are.
    params.m_X = float(Minus(destRect.left, sourceRect.left));
    params.m_Y = float(Minus(destRect.top, sourceRect.top));
    params.m_Rotation = 0.0f;
    params.m_ScaleX = 1.0f;
    params.m_ScaleY = 1.0f;
    params.m_HotSpotX = 0.0f;
    params.m_HotSpotY = 0.0f;
    params.m_Flags = 0;
    params.m_bDraw = true;
    params.m_Color = OpaqueWhite;
    // Only the sprite mode's opacity survives the change of road; the other
    // modes draw opaque.
    if (type == &CBlitTrans::GetInstance())
        params.m_Color = CColor(255, 255, 255, type->GetOpacityIndex());
    // GetRect is virtual, so a derived proxy that reports its own rectangle is clipped to that
    // one. Without a target the clip is empty.
    GetRect(params.m_ClipRect);
    params.m_bClip = true;
}

// --- forwarding --------------------------------------------------------------------------------

bool CProxyFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    // False means either no target or the target's own answer; the caller cannot tell which.
    return m_pTarget && m_pTarget->Blit(source, sourceRect, destRect, type);
}

bool CProxyFrame::Render(CRenderableObject* object)
{
    return m_pTarget && m_pTarget->Render(object);
}

void CProxyFrame::ClearRect(const CRect& rect)
{
    if (m_pTarget)
        m_pTarget->ClearRect(rect);
}

void CProxyFrame::Clear()
{
    if (m_pTarget)
        m_pTarget->Clear();
}

// Derived proxies may pass a temporary colour, as COpacityProxyFrame does; it lives until this
// call returns.
void CProxyFrame::FillWithColor(const CColor& color)
{
    if (m_pTarget)
        m_pTarget->FillWithColor(color);
}

void CProxyFrame::FillWithByte(uint8_t value)
{
    if (m_pTarget)
        m_pTarget->FillWithByte(value);
}

void CProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    if (m_pTarget)
        m_pTarget->FillRect(rect, color);
}

// Code that divides by this or sizes rows from it must expect 0 from a proxy without a target.
uint32_t CProxyFrame::GetBitDepth() const
{
    return m_pTarget ? m_pTarget->GetBitDepth() : 0;
}

uint32_t CProxyFrame::GetBytesPerPixel() const
{
    return m_pTarget ? m_pTarget->GetBytesPerPixel() : 0;
}

// These are the target's own pixels. Writing through the pointer goes around the proxies, so
// nothing is faded, moved or clipped on the way.
uint8_t* CProxyFrame::GetPixels() const
{
    return m_pTarget ? m_pTarget->GetPixels() : nullptr;
}

uint8_t* CProxyFrame::GetLevelPixels(uint32_t level) const
{
    return m_pTarget ? m_pTarget->GetLevelPixels(level) : nullptr;
}

uint8_t* CProxyFrame::GetLayer1Data() const
{
    return m_pTarget ? m_pTarget->GetLayer1Data() : nullptr;
}

uint8_t* CProxyFrame::GetLayer2Data() const
{
    return m_pTarget ? m_pTarget->GetLayer2Data() : nullptr;
}

uint8_t* CProxyFrame::GetLayer3Data() const
{
    return m_pTarget ? m_pTarget->GetLayer3Data() : nullptr;
}

uint8_t* CProxyFrame::GetLayer4Data() const
{
    return m_pTarget ? m_pTarget->GetLayer4Data() : nullptr;
}

// The rectangle is written even without a target, so callers such as MakeTransformedBlit can pass
// one they have not set.
void CProxyFrame::GetRect(CRect& out) const
{
    if (m_pTarget)
        m_pTarget->GetRect(out);
    else
        out.Set(0, 0, 0, 0);
}

// Each proxy asks the next one, so the answer comes from the end of the chain. An empty proxy
// answers with itself, which spares callers a null result.
CFrameInterface* CProxyFrame::GetTargetFrame()
{
    return m_pTarget ? m_pTarget->GetTargetFrame() : this;
}

uint32_t CProxyFrame::GetFormatFlags() const
{
    return m_pTarget ? m_pTarget->GetFormatFlags() : 0;
}

uint16_t CProxyFrame::GetHeight() const
{
    return m_pTarget ? m_pTarget->GetHeight() : 0;
}

uint32_t CProxyFrame::GetRowPitch() const
{
    return m_pTarget ? m_pTarget->GetRowPitch() : 0;
}

uint8_t CProxyFrame::GetWidthLog2() const
{
    return m_pTarget ? m_pTarget->GetWidthLog2() : 0;
}

uint8_t CProxyFrame::GetHeightLog2() const
{
    return m_pTarget ? m_pTarget->GetHeightLog2() : 0;
}

int16_t CProxyFrame::GetOffsetX() const
{
    return m_pTarget ? m_pTarget->GetOffsetX() : 0;
}

int16_t CProxyFrame::GetOffsetY() const
{
    return m_pTarget ? m_pTarget->GetOffsetY() : 0;
}

uint16_t CProxyFrame::GetWidth() const
{
    return m_pTarget ? m_pTarget->GetWidth() : 0;
}

uint32_t* CProxyFrame::GetRowOffsets() const
{
    return m_pTarget ? m_pTarget->GetRowOffsets() : nullptr;
}

uint32_t* CProxyFrame::GetLayer1Rows() const
{
    return m_pTarget ? m_pTarget->GetLayer1Rows() : nullptr;
}

uint32_t* CProxyFrame::GetLayer2Rows() const
{
    return m_pTarget ? m_pTarget->GetLayer2Rows() : nullptr;
}

uint32_t* CProxyFrame::GetLayer3Rows() const
{
    return m_pTarget ? m_pTarget->GetLayer3Rows() : nullptr;
}

uint32_t* CProxyFrame::GetLayer4Rows() const
{
    return m_pTarget ? m_pTarget->GetLayer4Rows() : nullptr;
}

void CProxyFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    if (m_pTarget)
        m_pTarget->DrawLine(x1, y1, x2, y2, color);
}

void CProxyFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    if (m_pTarget)
        m_pTarget->DrawLineF(x1, y1, x2, y2, color, width);
}

// Without a target the colour is left untouched, so test the result before reading it.
bool CProxyFrame::GetPixelColor(int32_t x, int32_t y, CColor& out) const
{
    return m_pTarget && m_pTarget->GetPixelColor(x, y, out);
}

// A 0 can be a real pixel value or a missing target; GetPixelColor reports the difference through
// its result.
uint32_t CProxyFrame::GetPixel(int32_t x, int32_t y) const
{
    return m_pTarget ? m_pTarget->GetPixel(x, y) : 0;
}

void CProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    if (m_pTarget)
        m_pTarget->SetPixel(x, y, color);
}

bool CProxyFrame::IsPixelOpaque(int32_t x, int32_t y) const
{
    return m_pTarget && m_pTarget->IsPixelOpaque(x, y);
}

void CProxyFrame::RemapRect(const CRect& rect, const CColorTable& table)
{
    if (m_pTarget)
        m_pTarget->RemapRect(rect, table);
}
