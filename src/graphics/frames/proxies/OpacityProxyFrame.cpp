/*
 * Fades drawing by scaling alpha on the way to the target. Blits fade through the blit mode's
 * opacity, renderables through their own colour, and fills, lines and pixels through a changed
 * copy of the colour; the call then goes on through CProxyFrame. The mode and the renderable
 * belong to the caller, so they are changed for one call and put back before returning.
 */
#include "graphics/frames/proxies/OpacityProxyFrame.h"

#include <cmath>

#include "foundation/math/Color.h"
#include "graphics/blit/BlitType.h"
#include "graphics/frames/RenderableObject.h"

DEFINE_CLASS_INFO(COpacityProxyFrame, CProxyFrame, 1.0)

BEGIN_CLASS_PROPERTIES(COpacityProxyFrame)
END_CLASS_PROPERTIES()

namespace {

// alpha x opacity in single precision, kept within 0..255 so an opacity
// above 1 cannot wrap the byte.
float ScaledAlpha(uint8_t alpha, float opacity)
{
    const float scaled = float(alpha) * opacity;
    // Written as a negated test so that NaN ends up at 0 together with zero and negative products.
    if (!(scaled > 0.0f))
        return 0.0f;
    return scaled < 255.0f ? scaled : 255.0f;
}

} // namespace

COpacityProxyFrame::~COpacityProxyFrame() = default;

CColor COpacityProxyFrame::Faded(const CColor& color) const
{
    // Rounded here but truncated in Render: alpha 255 at opacity 0.5 is 127.5, which gives 128
    // here and 127 there.
    const auto alpha = uint32_t(std::nearbyint(ScaledAlpha(color.GetAlpha(), m_Opacity)));
    CColor faded = color;
    // The copy keeps the palette the caller's colour is matched against.
    if (color.GetFlags() & CColor::UseDefaultLookup)
        faded.SetRGBA(color.GetRed(), color.GetGreen(), color.GetBlue(), alpha);
    else
        faded.SetRGBAForCurrentPalette(color.GetRed(), color.GetGreen(), color.GetBlue(), alpha);
    return faded;
}

bool COpacityProxyFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    if (IsInvisible())
        return false;
    // Without a mode there is no opacity to scale, so the blit goes on unfaded.
    if (!type)
        return CProxyFrame::Blit(source, sourceRect, destRect, type);
    // Each proxy multiplies the opacity it finds, so two chained proxies of 0.5 draw at 0.25. The
    // mode can be a shared instance, and without the restore later blits would stay faded.
    const float saved = type->GetOpacity();
    type->SetOpacity(saved * m_Opacity);
    const bool drawn = CProxyFrame::Blit(source, sourceRect, destRect, type);
    type->SetOpacity(saved);
    return drawn;
}

bool COpacityProxyFrame::Render(CRenderableObject* object)
{
    if (IsInvisible())
        return false;
    const CColor saved = object->m_Color;
    const auto alpha = uint32_t(ScaledAlpha(saved.GetAlpha(), m_Opacity));
    object->m_Color.SetRGBAForCurrentPalette(saved.GetRed(), saved.GetGreen(), saved.GetBlue(), alpha);
    const bool drawn = CProxyFrame::Render(object);
    // The whole colour is copied back, not just the alpha, because the setter above rewrote all
    // its channels.
    object->m_Color = saved;
    return drawn;
}

void COpacityProxyFrame::FillWithColor(const CColor& color)
{
    if (!IsInvisible())
        CProxyFrame::FillWithColor(Faded(color));
}

void COpacityProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    if (!IsInvisible())
        CProxyFrame::FillRect(rect, Faded(color));
}

void COpacityProxyFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    if (!IsInvisible())
        CProxyFrame::DrawLine(x1, y1, x2, y2, Faded(color));
}

void COpacityProxyFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    if (!IsInvisible())
        CProxyFrame::DrawLineF(x1, y1, x2, y2, Faded(color), width);
}

void COpacityProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    if (!IsInvisible())
        CProxyFrame::SetPixel(x, y, Faded(color));
}
