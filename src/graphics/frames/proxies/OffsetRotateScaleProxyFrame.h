// COffsetRotateScaleProxyFrame: moves, rotates, scales and tints everything
// drawn through it. Buttons grow under the mouse through it and the overlays
// animate layouts with it. Points are transformed exactly; blits become
// transformed blits combined with the proxy's rotation and scale; filled and
// outlined shapes only move and grow (they are not rotated); the optional
// colour multiplies every colour drawn, which is how the proxy fades.
#pragma once

#include <cstdint>

#include "foundation/math/Color.h"
#include "foundation/math/Point.h"
#include "graphics/frames/proxies/ProxyFrame.h"

class COffsetRotateScaleProxyFrame : public CProxyFrame {
    DECLARE_CLASS_INFO(COffsetRotateScaleProxyFrame)

public:
    // No rotation, offset or hot spot, scale 1, no colour.
    COffsetRotateScaleProxyFrame();
    ~COffsetRotateScaleProxyFrame() override;

    void SetRotation(float degrees);
    void SetScale(float scale)
    {
        m_ScaleX = scale;
        m_ScaleY = scale;
    }
    void SetScaleXY(const CFPoint& scale)
    {
        m_ScaleX = scale.x;
        m_ScaleY = scale.y;
    }
    void SetOffset(const CFPoint& offset)
    {
        m_OffsetX = offset.x;
        m_OffsetY = offset.y;
    }
    // The centre of rotation and scaling, in this proxy's coordinates.
    void SetHotSpot(const CFPoint& hotSpot)
    {
        m_HotSpotX = hotSpot.x;
        m_HotSpotY = hotSpot.y;
    }
    // Puts the colour in use with alpha opacity x 255 (truncated, within
    // 0..255); its other channels stay.
    void SetOpacity(float opacity);

    float GetRotation() const { return m_Rotation; }
    bool IsColorInUse() const { return m_bColorInUse; }
    const CColor& GetColor() const { return m_Color; }

    // Around the hot spot: rotated (table sine and cosine), then scaled along
    // the target's axes, then moved by the offset; single precision.
    CFPoint& TransformPoint(CFPoint& out, const CFPoint& point) const;

    // Drawn as a transformed blit through this proxy's Render. A tiling
    // mode's blit keeps its pattern: moved by whole pixels, each tile is a
    // transformed blit of its piece of the source; turned or scaled, the
    // tiles are put together and drawn as one transformed blit.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    // Transformed blits and the fill and outline renderers are drawn as
    // transformed copies (the shapes only moved and scaled by scale x); any
    // other renderable is moved for the call and keeps its colour.
    bool Render(CRenderableObject* object) override;
    // Unrotated: the two corners transformed and rounded, not normalised (a
    // negative scale reverses the rectangle). Rotated: a filled four-corner
    // shape.
    void FillRect(const CRect& rect, const CColor& color) override;
    // Drawn as an anti-aliased line of width 1.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    // The width is not scaled.
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;

private:
    // A copy of the caller's colour, tinted when the colour is in use.
    CColor Tinted(const CColor& color) const;
    CFPoint Transformed(float x, float y) const;
    // The tiles of a tiling mode's blit; false (nothing drawn) when the
    // blit is left to the single transformed blit.
    bool BlitTiles(CFrameInterface* source, const CRect& sourceRect, const CRect& destRect, CBlitType* type,
        bool& drawn);
    // No rotation or scaling and a whole-pixel offset.
    bool MovesByWholePixels() const;
    // The part of this proxy's plane that can reach the target; false when
    // the transform cannot be inverted.
    bool GetVisibleArea(CRect& area) const;

    // Radians.
    float m_Rotation = 0.0f;
    // The table sine and cosine of -m_Rotation, looked up when the rotation
    // is set: every point drawn through the proxy is turned by them.
    float m_Sine = 0.0f;
    float m_Cosine = 1.0f;
    float m_OffsetX = 0.0f;
    float m_OffsetY = 0.0f;
    float m_ScaleX = 1.0f;
    float m_ScaleY = 1.0f;
    float m_HotSpotX = 0.0f;
    float m_HotSpotY = 0.0f;
    bool m_bColorInUse = false;
    CColor m_Color;
};
