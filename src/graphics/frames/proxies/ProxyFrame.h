// CProxyFrame: a frame that owns no pixels and hands every drawing request to
// another frame, its target. The variants change a request on the way (move,
// clip, fade, rotate, record); proxies chain, so code that draws into "a
// frame" can be given a moved, clipped or faded view of any frame, the
// screen included. The toolkit and the overlays build them on the stack for
// one drawing pass.
//
// The target is not owned and must outlive the proxy. A proxy without a
// target draws nothing and answers 0, false or null (an empty frame).
#pragma once

#include <cstdint>

#include "graphics/frames/FrameInterface.h"

class CBlitXParams;

class CProxyFrame : public CFrameInterface {
    DECLARE_CLASS_INFO(CProxyFrame)

public:
    CProxyFrame() = default;
    explicit CProxyFrame(CFrameInterface* target)
        : m_pTarget(target)
    {
    }
    ~CProxyFrame() override;
    CProxyFrame(const CProxyFrame&) = delete;
    CProxyFrame& operator=(const CProxyFrame&) = delete;

    // --- CObject ---------------------------------------------------------------------------
    // The target's usage plus this proxy's own word.
    uint32_t GetMemoryUsage() const override;

    // --- CFrameInterface: every slot passes the call on unchanged ------------------------------
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    bool Render(CRenderableObject* object) override;
    void ClearRect(const CRect& rect) override;
    void Clear() override;
    void FillWithColor(const CColor& color) override;
    void FillWithByte(uint8_t value) override;
    void FillRect(const CRect& rect, const CColor& color) override;
    uint32_t GetBitDepth() const override;
    uint32_t GetBytesPerPixel() const override;
    uint8_t* GetPixels() const override;
    uint8_t* GetLevelPixels(uint32_t level) const override;
    uint8_t* GetLayer1Data() const override;
    uint8_t* GetLayer2Data() const override;
    uint8_t* GetLayer3Data() const override;
    uint8_t* GetLayer4Data() const override;
    // Without a target: {0, 0, 0, 0}.
    void GetRect(CRect& out) const override;
    // The last frame of the chain; the proxy itself while it has no target.
    CFrameInterface* GetTargetFrame() override;
    uint32_t GetFormatFlags() const override;
    uint16_t GetHeight() const override;
    uint32_t GetRowPitch() const override;
    uint8_t GetWidthLog2() const override;
    uint8_t GetHeightLog2() const override;
    int16_t GetOffsetX() const override;
    int16_t GetOffsetY() const override;
    uint16_t GetWidth() const override;
    uint32_t* GetRowOffsets() const override;
    uint32_t* GetLayer1Rows() const override;
    uint32_t* GetLayer2Rows() const override;
    uint32_t* GetLayer3Rows() const override;
    uint32_t* GetLayer4Rows() const override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    bool GetPixelColor(int32_t x, int32_t y, CColor& out) const override;
    uint32_t GetPixel(int32_t x, int32_t y) const override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;
    bool IsPixelOpaque(int32_t x, int32_t y) const override;
    void RemapRect(const CRect& rect, const CColorTable& table) override;

    // --- the proxy's own slot ------------------------------------------------------------------
    virtual void SetTarget(CFrameInterface* target);
    CFrameInterface* GetTarget() const { return m_pTarget; }

protected:
    // Coordinate moves wrap instead of overflowing for extreme values.
    static int32_t Plus(int32_t value, int32_t delta)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(delta));
    }
    static int32_t Minus(int32_t value, int32_t delta)
    {
        return static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(delta));
    }
    static CRect RectPlus(const CRect& rect, int32_t dx, int32_t dy)
    {
        return CRect { Plus(rect.left, dx), Plus(rect.top, dy), Plus(rect.right, dx), Plus(rect.bottom, dy) };
    }
    static CRect RectMinus(const CRect& rect, int32_t dx, int32_t dy)
    {
        return CRect { Minus(rect.left, dx), Minus(rect.top, dy), Minus(rect.right, dx), Minus(rect.bottom, dy) };
    }

    // A blit turned into a transformed blit of the whole request: the source
    // at (destination.left - source.left, destination.top - source.top),
    // unrotated, unscaled and opaque white ("Transparent Mask" passes its
    // opacity as the colour's alpha), clipped to this proxy's rectangle.
    // Proxies that must hand a blit to renderers draw it this way.
    void MakeTransformedBlit(CBlitXParams& params, CFrameInterface* source, const CRect& sourceRect,
        const CRect& destRect, CBlitType* type) const;

    CFrameInterface* m_pTarget = nullptr;
};
