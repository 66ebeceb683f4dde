// The playfield's drawing: every call is moved from world coordinates into
// the view and handed to the target frame.
#include "game/world/VirtualFrame.h"

#include "game/world/WorldPixels.h"
#include "graphics/blit/BlitXParams.h"
#include "graphics/frames/Clipping.h"

// Positions go through WorldToView and then to m_pTarget, with whole-pixel calls cutting the
// result toward zero with TruncatedPixel. Blits, clears and single pixels are also held to
// m_Viewport here, while lines and rendered objects go on unclipped. Without a target, drawing
// does nothing or returns false, and the getters give 0 or null. MapRect maps only the top left
// corner and keeps the size, so rounding can't stretch a rectangle.
CRect CVirtualFrame::MapRect(const CRect& rect) const
{
    float x = float(rect.left);
    float y = float(rect.top);
    WorldToView(x, y);
    const int32_t left = TruncatedPixel(x);
    const int32_t top = TruncatedPixel(y);
    return CRect { left, top, left + rect.GetWidth(), top + rect.GetHeight() };
}

bool CVirtualFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    if (!m_pTarget || !source || !sourceRect || !destRect)
        return false;
    *destRect = MapRect(*destRect);
    const uint32_t width = GetWidth();
    const uint32_t height = GetHeight();
    // Both sides must be under half: in a 1000 x 800 world a 499 x 399 source passes, a 500 x 100
    // one does not.
    if (source->GetWidth() < (width >> 1) && source->GetHeight() < (height >> 1)) {
        // Only the nearest copy of a small source can show.
        if (!ClipBlitRectangles(m_Viewport, *sourceRect, *destRect))
            return false;
        return m_pTarget->Blit(source, sourceRect, destRect, type);
    }
    // A source of half the world or more may show on both sides of a seam:
    // the copy itself, and its neighbours across each seam and across both.
    const int32_t moveX = destRect->left < 0 ? int32_t(width) : -int32_t(width);
    const int32_t moveY = destRect->top < 0 ? int32_t(height) : -int32_t(height);
    const CPoint moves[4] = { { 0, 0 }, { moveX, 0 }, { 0, moveY }, { moveX, moveY } };
    for (const CPoint& move : moves) {
        // Clipping trims both rectangles, so each move starts again from the untrimmed ones.
        CRect pieceSource = *sourceRect;
        CRect pieceDest { destRect->left + move.x, destRect->top + move.y, destRect->right + move.x,
            destRect->bottom + move.y };
        if (ClipBlitRectangles(m_Viewport, pieceSource, pieceDest))
            m_pTarget->Blit(source, &pieceSource, &pieceDest, type);
    }
    return true;
}

bool CVirtualFrame::Render(CRenderableObject* object)
{
    auto* blit = dynamic_cast<CBlitXParams*>(object);
    if (!blit || !m_pTarget)
        return false;
    // The move is made on a copy, so the caller's object keeps its world position.
    CBlitXParams placed(*blit);
    WorldToView(placed.m_X, placed.m_Y);
    return m_pTarget->Render(&placed);
}

void CVirtualFrame::ClearRect(const CRect& rect)
{
    if (!m_pTarget)
        return;
    CRect placed = MapRect(rect);
    if (ClipRectangle(m_Viewport, placed))
        m_pTarget->ClearRect(placed);
}

uint32_t CVirtualFrame::GetBytesPerPixel() const
{
    return m_pTarget ? m_pTarget->GetBytesPerPixel() : 0;
}

uint8_t* CVirtualFrame::GetPixels() const
{
    return m_pTarget ? m_pTarget->GetPixels() : nullptr;
}

uint32_t CVirtualFrame::GetRowPitch() const
{
    return m_pTarget ? m_pTarget->GetRowPitch() : 0;
}

void CVirtualFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    if (!m_pTarget)
        return;
    float ax = float(x1), ay = float(y1), bx = float(x2), by = float(y2);
    WorldToView(ax, ay);
    WorldToView(bx, by);
    m_pTarget->DrawLine(
        TruncatedPixel(ax), TruncatedPixel(ay), TruncatedPixel(bx), TruncatedPixel(by), color);
}

void CVirtualFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    if (!m_pTarget)
        return;
    // The parameters are the function's own copies, and their fractions reach the target uncut.
    WorldToView(x1, y1);
    WorldToView(x2, y2);
    m_pTarget->DrawLineF(x1, y1, x2, y2, color, width);
}

void CVirtualFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    if (!m_pTarget)
        return;
    float fx = float(x), fy = float(y);
    WorldToView(fx, fy);
    const CPoint point { TruncatedPixel(fx), TruncatedPixel(fy) };
    if (Contains(m_Viewport, point))
        m_pTarget->SetPixel(point.x, point.y, color);
}
