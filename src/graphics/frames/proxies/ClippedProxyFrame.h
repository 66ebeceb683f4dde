// The clipping proxies. CClippedProxyFrame keeps everything drawn through it
// inside a rectangle of its target; COffsetClippedProxyFrame adds a move and
// is what the toolkit draws a child window through: the window draws at its
// own origin and stays inside its own rectangle.
#pragma once

#include <cstdint>

#include "graphics/frames/proxies/OffsetProxyFrame.h"
#include "graphics/frames/proxies/ProxyFrame.h"

class CFrame;

class CClippedProxyFrame : public CProxyFrame {
    DECLARE_CLASS_INFO(CClippedProxyFrame)

public:
    // No target and an empty clip: a target or a clip must be set before it
    // draws.
    CClippedProxyFrame() = default;
    // The clip is the target's whole rectangle.
    explicit CClippedProxyFrame(CFrameInterface* target);
    ~CClippedProxyFrame() override;

    // In the target's coordinates.
    void SetClipRect(const CRect& clip) { m_ClipRect = clip; }
    const CRect& GetClipRect() const { return m_ClipRect; }

    // Resets the clip to the new target's rectangle.
    void SetTarget(CFrameInterface* target) override;

    // Both rectangles are clipped in place; false without drawing when
    // nothing is left.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    // The renderable is clipped to the clip for the call (its own clip is
    // replaced, not intersected, and restored afterwards).
    bool Render(CRenderableObject* object) override;
    void ClearRect(const CRect& rect) override;
    void FillRect(const CRect& rect, const CColor& color) override;
    void RemapRect(const CRect& rect, const CColorTable& table) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    // Outside the clip: nothing, 0, false (the out colour untouched).
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;
    uint32_t GetPixel(int32_t x, int32_t y) const override;
    bool GetPixelColor(int32_t x, int32_t y, CColor& out) const override;
    bool IsPixelOpaque(int32_t x, int32_t y) const override;
    // The clip inside the target's rectangle; an empty overlap collapses to
    // right = left and bottom = top.
    void GetRect(CRect& out) const override;
    // The clip's size, whatever part of it the target covers.
    uint16_t GetWidth() const override;
    uint16_t GetHeight() const override;

private:
    CRect m_ClipRect;
};

class COffsetClippedProxyFrame : public CProxyFrame {
    DECLARE_CLASS_INFO(COffsetClippedProxyFrame)

public:
    // The embedded proxies are not chained until a target is set.
    COffsetClippedProxyFrame() = default;
    // Offset (0, 0), clipped to the target's rectangle.
    explicit COffsetClippedProxyFrame(CFrameInterface* target);
    ~COffsetClippedProxyFrame() override;

    void SetOffset(int32_t x, int32_t y) { m_Offset.SetOffset(x, y); }
    // clip in this proxy's coordinates; kept in the target's.
    void SetClipRectangle(const CRect& clip);
    // The clip in the target's coordinates.
    const CRect& GetClipRect() const { return m_Clipped.GetClipRect(); }

    // Chains offset proxy -> clipped proxy -> target and resets the clip to
    // the target's rectangle.
    void SetTarget(CFrameInterface* target) override;

    // Each operation moves by -offset, clips to the visible clip (the clip
    // inside the target's rectangle) and draws on the target directly. The
    // destination rectangle of a blit is changed in place.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    bool Render(CRenderableObject* object) override;
    void ClearRect(const CRect& rect) override;
    void FillRect(const CRect& rect, const CColor& color) override;
    void RemapRect(const CRect& rect, const CColorTable& table) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;
    uint32_t GetPixel(int32_t x, int32_t y) const override;
    bool GetPixelColor(int32_t x, int32_t y, CColor& out) const override;
    bool IsPixelOpaque(int32_t x, int32_t y) const override;
    // The visible clip moved into this proxy's coordinates.
    void GetRect(CRect& out) const override;
    // The target's offset plus this proxy's.
    int16_t GetOffsetX() const override;
    int16_t GetOffsetY() const override;
    uint16_t GetWidth() const override { return m_Clipped.GetWidth(); }
    uint16_t GetHeight() const override { return m_Clipped.GetHeight(); }

private:
    int32_t OffsetX() const { return m_Offset.GetProxyOffsetX(); }
    int32_t OffsetY() const { return m_Offset.GetProxyOffsetY(); }
    // The clip inside the target's rectangle, in the target's coordinates.
    CRect VisibleClip() const;

    COffsetProxyFrame m_Offset;
    CClippedProxyFrame m_Clipped;
    // The target when it is a plain frame (one whose fills and blits are
    // CFrame's own), else null. Windows draw hundreds of small fills and
    // blits a pass through this proxy: on such a target they are clipped
    // and drawn without the chain of virtual hops through the embedded
    // proxies.
    CFrame* m_pFrame = nullptr;
};
