// COffsetProxyFrame: moves everything drawn through it: a point p given to
// the proxy lands on the target at p - offset.
#pragma once

#include <cstdint>

#include "graphics/frames/proxies/ProxyFrame.h"

class COffsetProxyFrame : public CProxyFrame {
    DECLARE_CLASS_INFO(COffsetProxyFrame)

public:
    COffsetProxyFrame() = default;
    COffsetProxyFrame(CFrameInterface* target, int32_t x, int32_t y)
        : CProxyFrame(target)
        , m_OffsetX(x)
        , m_OffsetY(y)
    {
    }
    ~COffsetProxyFrame() override;

    void SetOffset(int32_t x, int32_t y)
    {
        m_OffsetX = x;
        m_OffsetY = y;
    }
    int32_t GetProxyOffsetX() const { return m_OffsetX; }
    int32_t GetProxyOffsetY() const { return m_OffsetY; }

    // The destination rectangle is moved in place, as the target may change
    // it anyway.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    // The renderable's position and clip rectangle are moved for the call
    // only.
    bool Render(CRenderableObject* object) override;
    void ClearRect(const CRect& rect) override;
    void FillRect(const CRect& rect, const CColor& color) override;
    // The target's rectangle in this proxy's coordinates: moved by +offset.
    void GetRect(CRect& out) const override;
    int16_t GetOffsetX() const override { return int16_t(m_OffsetX); }
    int16_t GetOffsetY() const override { return int16_t(m_OffsetY); }
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    bool GetPixelColor(int32_t x, int32_t y, CColor& out) const override;
    uint32_t GetPixel(int32_t x, int32_t y) const override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;
    bool IsPixelOpaque(int32_t x, int32_t y) const override;
    void RemapRect(const CRect& rect, const CColorTable& table) override;

private:
    int32_t m_OffsetX = 0;
    int32_t m_OffsetY = 0;
};
