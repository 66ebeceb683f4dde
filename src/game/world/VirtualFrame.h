// CVirtualFrame: the wrap-around playfield. The world is a torus: what
// leaves at the right edge comes back at the left, and everything is drawn
// and measured as if the world repeated in every direction. This frame has
// the world's size and no pixels of its own; it holds a scroll position and
// forwards every drawing call to a target frame (the screen), after moving
// world coordinates to the copy of the point nearest the centre of the view.
// Code that draws into the world uses ordinary frame calls on it; code that
// steers and aims asks it for wrap-aware differences, directions and
// distances.
//
// The view: a viewport rectangle in target coordinates (the whole target at
// first) and the world position shown at its top-left corner. Offsets from
// the view's centre lie in (-W/2, W/2]: a point exactly half a world away is
// drawn on the positive side.
#pragma once

#include <cstdint>

#include "foundation/math/Point.h"
#include "foundation/math/Rect.h"
#include "graphics/frames/Frame.h"

class CGameSprite;

class CVirtualFrame : public CFrame {
    DECLARE_CLASS_INFO(CVirtualFrame)

public:
    // An empty world without a target, for the class factory.
    CVirtualFrame();
    // A world of the given size over target (not owned), viewing all of it.
    CVirtualFrame(uint16_t worldWidth, uint16_t worldHeight, CFrameInterface* target);
    ~CVirtualFrame() override;

    // --- the view ------------------------------------------------------------------------------
    // Moves the scroll position, bringing it back into the world with one
    // correction each way.
    void Scroll(float dx, float dy);
    // The view's centre on (x, y).
    void CenterOn(float x, float y);
    // In target coordinates; the scroll position is kept.
    void SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom);
    const CRect& GetViewport() const { return m_Viewport; }
    float GetScrollX() const { return m_ScrollX; }
    float GetScrollY() const { return m_ScrollY; }
    CFrameInterface* GetTarget() const { return m_pTarget; }
    // Draws into another frame of the target's size from now on (the exit
    // gate's warp frame); the view stays as it is.
    void SetTarget(CFrameInterface* target) { m_pTarget = target; }

    // --- mapping and measuring -------------------------------------------------------------------
    // The point's offset from the view's centre, to its nearest copy.
    void GetViewOffset(float& x, float& y) const;
    // Where the point lands in the target.
    void WorldToView(float& x, float& y) const;
    // Moves point by one world size where that brings it nearer reference;
    // a difference of exactly half the world is left alone.
    void WrapNear(const CFPoint& reference, CFPoint& point) const;
    // to (its copy nearest from) minus from.
    void GetWrappedDelta(CFPoint& out, const CFPoint& from, const CFPoint& to) const;
    float GetDistanceSquared(const CFPoint& from, const CFPoint& to) const;
    // The smaller of the two wrapped axis distances; a quick bound for
    // searches.
    uint32_t GetAxisDistance(const CPoint& a, const CPoint& b) const;
    // The world's sizes as GetAxisDistance reads them, taken once for a
    // search over many sprites, and the same distance from them.
    struct CAxisWrap {
        uint32_t m_HalfWidth;
        uint32_t m_Width;
        uint32_t m_HalfHeight;
        uint32_t m_Height;
    };
    CAxisWrap GetAxisWrap() const;
    static uint32_t GetAxisDistance(const CAxisWrap& wrap, const CPoint& a, const CPoint& b);
    // The direction from "from" to the nearest copy of "to", in radians by
    // the table arctangent; the squared distance too when asked.
    float GetDirectionAndDistance(const CFPoint& from, const CFPoint& to, float* squaredDistance) const;
    // Inside the viewport once mapped.
    bool IsPointVisible(const CFPoint& point) const;
    // Whether the bounds of the sprite's sequence, at the sprite's mapped
    // position, meet the viewport. False without a sequence.
    bool IsSpriteVisible(const CGameSprite& sprite) const;

    // --- drawing, forwarded to the target --------------------------------------------------------
    // The destination moves into the view and is written back. A source
    // smaller than half the world draws once, clipped to the viewport; a
    // larger one draws as up to four copies so that the world's seams are
    // covered.
    bool Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type) override;
    // Only transformed blits are drawn: a copy at the mapped position is
    // rendered into the target. Anything else draws nothing and answers
    // false.
    bool Render(CRenderableObject* object) override;
    // Moved as for Blit and clipped to the viewport.
    void ClearRect(const CRect& rect) override;
    uint32_t GetBytesPerPixel() const override;
    uint8_t* GetPixels() const override;
    uint32_t GetRowPitch() const override;
    // Each end mapped on its own, without clipping: the target clips.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color) override;
    void DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width) override;
    // Drawn only inside the viewport.
    void SetPixel(int32_t x, int32_t y, const CColor& color) override;

private:
    // The view's half sizes and centre in target coordinates.
    int32_t HalfViewWidth() const
    {
        return int32_t((uint32_t(m_Viewport.right) - uint32_t(m_Viewport.left)) >> 1);
    }
    int32_t HalfViewHeight() const
    {
        return int32_t((uint32_t(m_Viewport.bottom) - uint32_t(m_Viewport.top)) >> 1);
    }
    // The rectangle's top-left corner mapped into the view; its size kept.
    CRect MapRect(const CRect& rect) const;

    CRect m_Viewport;
    float m_ScrollX = 0.0f;
    float m_ScrollY = 0.0f;
    int32_t m_HalfWorldWidth = 0;
    int32_t m_HalfWorldHeight = 0;
    CFrameInterface* m_pTarget = nullptr;
};
