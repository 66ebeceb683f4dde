// CRespectDestAlphaProxyFrame: makes everything drawn through it compose with
// the target's alpha instead of covering it, so a translucent layer drawn
// into an offscreen frame keeps that frame's transparent holes.
#pragma once

#include "graphics/frames/proxies/ProxyFrame.h"

class CRespectDestAlphaProxyFrame : public CProxyFrame {
    DECLARE_CLASS_INFO(CRespectDestAlphaProxyFrame)

public:
    CRespectDestAlphaProxyFrame() = default;
    ~CRespectDestAlphaProxyFrame() override;

    // Only renderers know the destination-alpha composition, so a blit is
    // drawn as a transformed blit with that flag; the result is its Render's.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    // The renderable's destination-alpha flag is set for the call.
    bool Render(CRenderableObject* object) override;
};
