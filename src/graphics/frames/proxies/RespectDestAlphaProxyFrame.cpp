/*
 * Sets the destination-alpha flag on whatever is rendered through it, first turning blits into
 * renderables because a blit mode has no such flag to set.
 */
#include "graphics/frames/proxies/RespectDestAlphaProxyFrame.h"

#include "graphics/blit/BlitXParams.h"

DEFINE_CLASS_INFO(CRespectDestAlphaProxyFrame, CProxyFrame, 0.0)

BEGIN_CLASS_PROPERTIES(CRespectDestAlphaProxyFrame)
END_CLASS_PROPERTIES()

namespace {

// The renderables' blend flag: compose with the destination's alpha.
constexpr uint32_t kRespectDestAlpha = 2;

} // namespace

CRespectDestAlphaProxyFrame::~CRespectDestAlphaProxyFrame() = default;

bool CRespectDestAlphaProxyFrame::Blit(
    CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    if (!m_pTarget)
        return false;
    CBlitXParams params;
    MakeTransformedBlit(params, source, *sourceRect, *destRect, type);
    // Must follow MakeTransformedBlit, which resets the flags to 0.
    params.m_Flags = kRespectDestAlpha;
    return m_pTarget->Render(&params);
}

bool CRespectDestAlphaProxyFrame::Render(CRenderableObject* object)
{
    // The whole word is saved, so a flag the caller had already set is still set afterwards.
    const uint32_t savedFlags = object->m_Flags;
    object->m_Flags |= kRespectDestAlpha;
    const bool drawn = CProxyFrame::Render(object);
    object->m_Flags = savedFlags;
    return drawn;
}
