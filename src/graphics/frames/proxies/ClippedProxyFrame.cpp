/*
 * Two frame proxies that cut drawing to a rectangle before it reaches a target, the second also
 * shifting it by an offset. The helpers at the top do the cutting against a clip in the target's
 * coordinates. The first proxy hands them its stored clip; the second subtracts its offset and
 * uses the part of the clip that the target covers. The second keeps its offset and clip in two
 * embedded proxies but calls the target itself, except in Render, which goes on through the
 * embedded clipped proxy. Setting a target resets the clip, so the target comes first, then the
 * offset, then the clip rectangle.
 */
#include "graphics/frames/proxies/ClippedProxyFrame.h"

#include <typeinfo>
#include <utility>

#include "graphics/frames/Clipping.h"
#include "graphics/frames/Frame.h"
#include "graphics/frames/RenderableObject.h"
#include "graphics/frames/StandAloneFrame.h"

DEFINE_CLASS_INFO(CClippedProxyFrame, CProxyFrame, 0.0)

BEGIN_CLASS_PROPERTIES(CClippedProxyFrame)
END_CLASS_PROPERTIES()

DEFINE_CLASS_INFO(COffsetClippedProxyFrame, CProxyFrame, 1.0)

BEGIN_CLASS_PROPERTIES(COffsetClippedProxyFrame)
END_CLASS_PROPERTIES()

// Both proxies clip the same way, one to its clip and one to its visible
// clip; these do it against any rectangle of the target's coordinates.
namespace {

// The ranges are half-open: with left 10 and right 12, x 10 and 11 pass and 12 does not. A
// collapsed or reversed clip therefore holds no point.
bool IsInside(const CRect& clip, int32_t x, int32_t y)
{
    return clip.left <= x && x < clip.right && clip.top <= y && y < clip.bottom;
}

bool BlitWithin(CFrameInterface* target, const CRect& clip, CFrameInterface* source, CRect* sourceRect,
    CRect* destRect, CBlitType* type)
{
    // Trimming comes before the target test, so the caller's rectangles can change even when there
    // is no target and the answer is false. Both rectangle pointers are dereferenced and must not
    // be null.
    if (!ClipBlitRectangles(clip, *sourceRect, *destRect))
        return false;
    return target && target->Blit(source, sourceRect, destRect, type);
}

bool RenderWithin(CFrameInterface* target, const CRect& clip, CRenderableObject* object)
{
    if (!target)
        return false;
    // The object belongs to the caller, so its clip and its flag are both put back after the call;
    // an object that came in unclipped would otherwise stay clipped to this rectangle in later
    // drawing.
    const CRect savedClip = object->m_ClipRect;
    const bool savedClipFlag = object->m_bClip;
    object->m_ClipRect = clip;
    object->m_bClip = true;
    const bool drawn = target->Render(object);
    object->m_ClipRect = savedClip;
    object->m_bClip = savedClipFlag;
    return drawn;
}

void ClearWithin(CFrameInterface* target, const CRect& clip, const CRect& rect)
{
    CRect clipped = rect;
    if (target && ClipRectangle(clip, clipped))
        target->ClearRect(clipped);
}

void FillWithin(CFrameInterface* target, const CRect& clip, const CRect& rect, const CColor& color)
{
    // The frames fill a reversed rectangle as its normal form, so it is
    // normalised before clipping; clipped as it stands, its far edges would
    // escape the clip.
    CRect clipped = rect;
    // For example, left 150 and right 50 become 50..150, which a clip of 0..100 then cuts to
    // 50..100.
    if (clipped.left > clipped.right)
        std::swap(clipped.left, clipped.right);
    if (clipped.top > clipped.bottom)
        std::swap(clipped.top, clipped.bottom);
    if (target && ClipRectangle(clip, clipped) && !clipped.IsEmpty())
        target->FillRect(clipped, color);
}

void RemapWithin(CFrameInterface* target, const CRect& clip, const CRect& rect, const CColorTable& table)
{
    CRect clipped = rect;
    if (target && ClipRectangle(clip, clipped))
        target->RemapRect(clipped, table);
}

void LineWithin(CFrameInterface* target, const CRect& clip, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
    const CColor& color)
{
    // The end points are by-value parameters, so the clipped line is drawn from them without the
    // caller's values changing.
    if (target && ClipLine(clip, x1, y1, x2, y2))
        target->DrawLine(x1, y1, x2, y2, color);
}

void LineFWithin(CFrameInterface* target, const CRect& clip, float x1, float y1, float x2, float y2,
    const CColor& color, float width)
{
    const CFRect floatClip { float(clip.left), float(clip.top), float(clip.right), float(clip.bottom) };
    if (target && ClipLineF(floatClip, x1, y1, x2, y2))
        target->DrawLineF(x1, y1, x2, y2, color, width);
}

// The frame itself when its type is exactly CFrame or CStandAloneFrame: those
// draw through CFrame's own fills and blits and report CFrame's rectangle.
// A subclass may draw or clip differently and takes the general path.
CFrame* PlainFrameOf(CFrameInterface* target)
{
    if (!target)
        return nullptr;
    // On a dereferenced pointer typeid gives the object's run-time class, and it would throw for
    // null, hence the test above. The comparison is exact, where a dynamic_cast would let
    // subclasses through.
    const std::type_info& type = typeid(*target);
    return type == typeid(CStandAloneFrame) || type == typeid(CFrame) ? static_cast<CFrame*>(target) : nullptr;
}

// What CClippedProxyFrame::GetRect answers for clip over the frame: the
// overlap, or an empty rectangle at the overlap's left and top.
CRect VisibleClipOn(const CFrame& frame, const CRect& clip)
{
    CRect bounds;
    frame.CFrame::GetRect(bounds);
    CRect visible;
    // Collapsing the rectangle leaves no width or height, so nothing can be drawn through it. This
    // must stay in step with CClippedProxyFrame::GetRect, or plain frames would be clipped
    // differently from other targets.
    if (!visible.Intersect(clip, bounds)) {
        visible.right = visible.left;
        visible.bottom = visible.top;
    }
    return visible;
}

uint16_t SizeOf(int32_t low, int32_t high)
{
    // A reversed clip has no size rather than a wrapped one.
    const int64_t size = int64_t(high) - int64_t(low);
    // The difference is taken in 64 bits so that far-apart edges cannot overflow, then held to the
    // 16-bit range: 10 to 5 gives 0, and 0 to 70000 gives 65535.
    return size <= 0 ? 0 : size >= 0xFFFF ? 0xFFFF : uint16_t(size);
}

} // namespace

// --- CClippedProxyFrame -------------------------------------------------------------------------

CClippedProxyFrame::CClippedProxyFrame(CFrameInterface* target)
    : CProxyFrame(target)
{
    // The base version is named because this class's own GetRect intersects with m_ClipRect, which
    // is only being set here.
    CProxyFrame::GetRect(m_ClipRect);
}

CClippedProxyFrame::~CClippedProxyFrame() = default;

void CClippedProxyFrame::SetTarget(CFrameInterface* target)
{
    // The new target is asked directly, as the base still holds the old one at this point. Without
    // a target the clip becomes empty, so no pixel test passes.
    if (target)
        target->GetRect(m_ClipRect);
    else
        m_ClipRect.Set(0, 0, 0, 0);
    CProxyFrame::SetTarget(target);
}

bool CClippedProxyFrame::Blit(CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    // The stored clip is used as it is, even where it reaches beyond the target's rectangle; only
    // GetRect narrows it to the target.
    return BlitWithin(m_pTarget, m_ClipRect, source, sourceRect, destRect, type);
}

bool CClippedProxyFrame::Render(CRenderableObject* object)
{
    return RenderWithin(m_pTarget, m_ClipRect, object);
}

void CClippedProxyFrame::ClearRect(const CRect& rect)
{
    ClearWithin(m_pTarget, m_ClipRect, rect);
}

void CClippedProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    FillWithin(m_pTarget, m_ClipRect, rect, color);
}

void CClippedProxyFrame::RemapRect(const CRect& rect, const CColorTable& table)
{
    RemapWithin(m_pTarget, m_ClipRect, rect, table);
}

void CClippedProxyFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    LineWithin(m_pTarget, m_ClipRect, x1, y1, x2, y2, color);
}

void CClippedProxyFrame::DrawLineF(float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    LineFWithin(m_pTarget, m_ClipRect, x1, y1, x2, y2, color, width);
}

void CClippedProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    if (IsInside(m_ClipRect, x, y))
        CProxyFrame::SetPixel(x, y, color);
}

uint32_t CClippedProxyFrame::GetPixel(int32_t x, int32_t y) const
{
    return IsInside(m_ClipRect, x, y) ? CProxyFrame::GetPixel(x, y) : 0;
}

bool CClippedProxyFrame::GetPixelColor(int32_t x, int32_t y, CColor& out) const
{
    return IsInside(m_ClipRect, x, y) && CProxyFrame::GetPixelColor(x, y, out);
}

bool CClippedProxyFrame::IsPixelOpaque(int32_t x, int32_t y) const
{
    return IsInside(m_ClipRect, x, y) && CProxyFrame::IsPixelOpaque(x, y);
}

void CClippedProxyFrame::GetRect(CRect& out) const
{
    CRect bounds;
    CProxyFrame::GetRect(bounds);
    if (!out.Intersect(m_ClipRect, bounds)) {
        out.right = out.left;
        out.bottom = out.top;
    }
}

uint16_t CClippedProxyFrame::GetWidth() const
{
    return SizeOf(m_ClipRect.left, m_ClipRect.right);
}

uint16_t CClippedProxyFrame::GetHeight() const
{
    return SizeOf(m_ClipRect.top, m_ClipRect.bottom);
}

// --- COffsetClippedProxyFrame -------------------------------------------------------------------

COffsetClippedProxyFrame::COffsetClippedProxyFrame(CFrameInterface* target)
{
    // Inside the constructor this runs this class's own SetTarget, which also links the embedded
    // proxies and sets m_pFrame.
    SetTarget(target);
}

COffsetClippedProxyFrame::~COffsetClippedProxyFrame() = default;

void COffsetClippedProxyFrame::SetTarget(CFrameInterface* target)
{
    m_Offset.SetTarget(&m_Clipped);
    // This also resets the clip to the target's rectangle, so a clip set earlier is lost, while
    // the offset in m_Offset is kept.
    m_Clipped.SetTarget(target);
    CProxyFrame::SetTarget(target);
    // The class test is made once per target and its result kept for the draws. m_pFrame must
    // change together with m_pTarget, or fills and blits would go to the former frame.
    m_pFrame = PlainFrameOf(target);
}

void COffsetClippedProxyFrame::SetClipRectangle(const CRect& clip)
{
    // The current offset is applied once, here, so a later SetOffset does not move the stored
    // clip. With offset (-20, -30), a clip of (0, 0, 100, 50) is kept as (20, 30, 120, 80).
    m_Clipped.SetClipRect(RectMinus(clip, OffsetX(), OffsetY()));
}

CRect COffsetClippedProxyFrame::VisibleClip() const
{
    CRect visible;
    m_Clipped.GetRect(visible);
    return visible;
}

bool COffsetClippedProxyFrame::Blit(
    CFrameInterface* source, CRect* sourceRect, CRect* destRect, CBlitType* type)
{
    *destRect = RectMinus(*destRect, OffsetX(), OffsetY());
    // The caller's rectangle is already in the target's coordinates here and stays so, even when
    // nothing is drawn; passing it in again would move it twice.
    if (CFrame* frame = m_pFrame) {
        if (!ClipBlitRectangles(VisibleClipOn(*frame, m_Clipped.GetClipRect()), *sourceRect, *destRect))
            return false;
        // Naming CFrame's version skips virtual dispatch, which is right only because PlainFrameOf
        // admits no subclass that might override it.
        return frame->CFrame::Blit(source, sourceRect, destRect, type);
    }
    return BlitWithin(m_pTarget, VisibleClip(), source, sourceRect, destRect, type);
}

bool COffsetClippedProxyFrame::Render(CRenderableObject* object)
{
    const float savedX = object->m_X;
    const float savedY = object->m_Y;
    // Only the position moves: m_Clipped replaces the object's clip with its own, which is already
    // in the target's coordinates. That is the whole clip, not just its visible part.
    object->m_X -= float(OffsetX());
    object->m_Y -= float(OffsetY());
    const bool drawn = m_Clipped.Render(object);
    object->m_X = savedX;
    object->m_Y = savedY;
    return drawn;
}

void COffsetClippedProxyFrame::ClearRect(const CRect& rect)
{
    ClearWithin(m_pTarget, VisibleClip(), RectMinus(rect, OffsetX(), OffsetY()));
}

void COffsetClippedProxyFrame::FillRect(const CRect& rect, const CColor& color)
{
    const CRect moved = RectMinus(rect, OffsetX(), OffsetY());
    if (CFrame* frame = m_pFrame) {
        // These are FillWithin's steps repeated for a direct call to the frame; a change to one
        // belongs in the other, so that both kinds of target are filled alike.
        CRect clipped = moved;
        if (clipped.left > clipped.right)
            std::swap(clipped.left, clipped.right);
        if (clipped.top > clipped.bottom)
            std::swap(clipped.top, clipped.bottom);
        if (ClipRectangle(VisibleClipOn(*frame, m_Clipped.GetClipRect()), clipped) && !clipped.IsEmpty())
            frame->CFrame::FillRect(clipped, color);
        return;
    }
    FillWithin(m_pTarget, VisibleClip(), moved, color);
}

void COffsetClippedProxyFrame::RemapRect(const CRect& rect, const CColorTable& table)
{
    RemapWithin(m_pTarget, VisibleClip(), RectMinus(rect, OffsetX(), OffsetY()), table);
}

void COffsetClippedProxyFrame::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CColor& color)
{
    LineWithin(m_pTarget, VisibleClip(), Minus(x1, OffsetX()), Minus(y1, OffsetY()), Minus(x2, OffsetX()),
        Minus(y2, OffsetY()), color);
}

void COffsetClippedProxyFrame::DrawLineF(
    float x1, float y1, float x2, float y2, const CColor& color, float width)
{
    const float dx = float(OffsetX());
    const float dy = float(OffsetY());
    LineFWithin(m_pTarget, VisibleClip(), x1 - dx, y1 - dy, x2 - dx, y2 - dy, color, width);
}

void COffsetClippedProxyFrame::SetPixel(int32_t x, int32_t y, const CColor& color)
{
    x = Minus(x, OffsetX());
    y = Minus(y, OffsetY());
    // The call goes straight to m_pTarget, so the null test is made here, and it comes first so
    // that the visible clip is not worked out for nothing.
    if (m_pTarget && IsInside(VisibleClip(), x, y))
        m_pTarget->SetPixel(x, y, color);
}

uint32_t COffsetClippedProxyFrame::GetPixel(int32_t x, int32_t y) const
{
    x = Minus(x, OffsetX());
    y = Minus(y, OffsetY());
    return m_pTarget && IsInside(VisibleClip(), x, y) ? m_pTarget->GetPixel(x, y) : 0;
}

bool COffsetClippedProxyFrame::GetPixelColor(int32_t x, int32_t y, CColor& out) const
{
    x = Minus(x, OffsetX());
    y = Minus(y, OffsetY());
    return m_pTarget && IsInside(VisibleClip(), x, y) && m_pTarget->GetPixelColor(x, y, out);
}

bool COffsetClippedProxyFrame::IsPixelOpaque(int32_t x, int32_t y) const
{
    x = Minus(x, OffsetX());
    y = Minus(y, OffsetY());
    return m_pTarget && IsInside(VisibleClip(), x, y) && m_pTarget->IsPixelOpaque(x, y);
}

void COffsetClippedProxyFrame::GetRect(CRect& out) const
{
    // This undoes the move made when drawing. With offset (-20, -30) and a visible clip of (20,
    // 30, 100, 60), the answer is (0, 0, 80, 30).
    out = RectPlus(VisibleClip(), OffsetX(), OffsetY());
}

int16_t COffsetClippedProxyFrame::GetOffsetX() const
{
    // The sum is narrowed to 16 bits, so it comes through unchanged only within -32768..32767.
    return int16_t(Plus(CProxyFrame::GetOffsetX(), OffsetX()));
}

int16_t COffsetClippedProxyFrame::GetOffsetY() const
{
    return int16_t(Plus(CProxyFrame::GetOffsetY(), OffsetY()));
}
