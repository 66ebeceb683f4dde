// COpacityProxyFrame: fades everything drawn through it by one opacity. The
// toolkit draws translucent windows through it.
#pragma once

#include "graphics/frames/proxies/ProxyFrame.h"

class COpacityProxyFrame : public CProxyFrame {
    DECLARE_CLASS_INFO(COpacityProxyFrame)

public:
    COpacityProxyFrame() = default;
    COpacityProxyFrame(CFrameInterface* target, float opacity)
        : CProxyFrame(target)
        , m_Opacity(opacity)
    {
    }
    ~COpacityProxyFrame() override;

    // 1.0 leaves everything unchanged; 0 or less draws nothing.
    void SetOpacity(float opacity) { m_Opacity = opacity; }
    float GetOpacity() const { return m_Opacity; }

    // The blit mode's opacity is multiplied for the call.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    // The renderable's alpha is multiplied and truncated for the call.
    bool Render(CRenderableObject* object) override;
    // These get a copy of the colour whose alpha is multiplied and rounded
    // (halves to even).
    void FillWithColor(const CColor& color) override;
    void FillRect(const CRect& rect, const CColor& color) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;

private:
    bool IsInvisible() const { return !(m_Opacity > 0.0f); }
    CColor Faded(const CColor& color) const;

    float m_Opacity = 1.0f;
};
