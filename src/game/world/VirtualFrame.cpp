/*
 * Keeps the scroll position of a wrap-around world and measures in it. Drawing positions go
 * through GetViewOffset, which picks the copy of a point nearest the view's centre, and
 * WorldToView, which adds the centre's place in the target; the visibility tests build on these.
 * Distances and directions between two points use WrapNear instead and do not depend on the view.
 * The wraps correct by one world size at most, so coordinates must not stray further than that.
 */
#include "game/world/VirtualFrame.h"

#include <cstdlib>

#include "foundation/math/FastMath.h"
#include "game/sprites/GameSprite.h"
#include "game/world/WorldPixels.h"
#include "graphics/frames/sequences/Sequence.h"

DEFINE_CLASS_INFO(CVirtualFrame, CFrame, 0)

BEGIN_CLASS_PROPERTIES(CVirtualFrame)
END_CLASS_PROPERTIES()

CVirtualFrame::CVirtualFrame() = default;

CVirtualFrame::CVirtualFrame(uint16_t worldWidth, uint16_t worldHeight, CFrameInterface* target)
    : m_HalfWorldWidth(worldWidth >> 1)
    , m_HalfWorldHeight(worldHeight >> 1)
    , m_pTarget(target)
{
    // The world's size without pixels: no format, so nothing draws into
    // this frame itself.
    AdoptPixels(worldWidth, worldHeight, 0, nullptr, nullptr);
    if (target)
        m_Viewport = CRect { 0, 0, target->GetWidth(), target->GetHeight() };
}

CVirtualFrame::~CVirtualFrame() = default;

// A step must be shorter than the world. In a world 1000 wide, scroll 990 plus 20 gives 1010,
// which becomes 10.
void CVirtualFrame::Scroll(float dx, float dy)
{
    const float width = float(GetWidth());
    const float height = float(GetHeight());
    float x = m_ScrollX + dx;
    if (x < 0.0f)
        x += width;
    // Tested even after the correction above: a tiny negative x plus width can round to width
    // itself, which must become 0.
    if (x >= width)
        x -= width;
    float y = m_ScrollY + dy;
    if (y < 0.0f)
        y += height;
    if (y >= height)
        y -= height;
    m_ScrollX = x;
    m_ScrollY = y;
}

// Uses the current viewport's size, so set the viewport first. The zero scroll wraps the result: x
// 100 with a half view of 320 gives -220, which is 1780 in a world 2000 wide.
void CVirtualFrame::CenterOn(float x, float y)
{
    m_ScrollX = x - float(HalfViewWidth());
    m_ScrollY = y - float(HalfViewHeight());
    Scroll(0.0f, 0.0f);
}

// The world point at the top-left corner stays, so a new size moves the world point at the view's
// centre.
void CVirtualFrame::SetViewport(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_Viewport = CRect { left, top, right, bottom };
}

void CVirtualFrame::GetViewOffset(float& x, float& y) const
{
    const float width = float(GetWidth());
    const float height = float(GetHeight());
    // With width 1000, scroll 900 and a half view of 100, x 50 gives -950, which becomes 50: right
    // of the centre, across the seam. One correction is enough for a point inside the world and a
    // view no wider than it.
    float ox = x - m_ScrollX - float(HalfViewWidth());
    float oy = y - m_ScrollY - float(HalfViewHeight());
    // Offsets end in (-W/2, W/2]: exactly half a world away is on the
    // positive side, whichever side it started on.
    if (ox > width * 0.5f)
        ox -= width;
    if (ox <= -(width * 0.5f))
        ox += width;
    if (oy > height * 0.5f)
        oy -= height;
    if (oy <= -(height * 0.5f))
        oy += height;
    x = ox;
    y = oy;
}

void CVirtualFrame::WorldToView(float& x, float& y) const
{
    GetViewOffset(x, y);
    x += float(m_Viewport.left + HalfViewWidth());
    y += float(m_Viewport.top + HalfViewHeight());
}

// The moved point may lie outside the world, which is what makes plain subtraction work
// afterwards: in a width of 1000, point 20 near reference 950 becomes 1020, and the difference is
// 70.
void CVirtualFrame::WrapNear(const CFPoint& reference, CFPoint& point) const
{
    const float halfWidth = float(m_HalfWorldWidth);
    const float halfHeight = float(m_HalfWorldHeight);
    if (point.x - reference.x > halfWidth)
        point.x -= float(GetWidth());
    else if (reference.x - point.x > halfWidth)
        point.x += float(GetWidth());
    if (point.y - reference.y > halfHeight)
        point.y -= float(GetHeight());
    else if (reference.y - point.y > halfHeight)
        point.y += float(GetHeight());
}

void CVirtualFrame::GetWrappedDelta(CFPoint& out, const CFPoint& from, const CFPoint& to) const
{
    CFPoint near = to;
    WrapNear(from, near);
    out.x = near.x - from.x;
    out.y = near.y - from.y;
}

float CVirtualFrame::GetDistanceSquared(const CFPoint& from, const CFPoint& to) const
{
    CFPoint near = to;
    WrapNear(from, near);
    const float dx = from.x - near.x;
    const float dy = from.y - near.y;
    return dx * dx + dy * dy;
}

uint32_t CVirtualFrame::GetAxisDistance(const CPoint& a, const CPoint& b) const
{
    return GetAxisDistance(GetAxisWrap(), a, b);
}

CVirtualFrame::CAxisWrap CVirtualFrame::GetAxisWrap() const
{
    return { uint32_t(m_HalfWorldWidth), GetWidth(), uint32_t(m_HalfWorldHeight), GetHeight() };
}

// The smaller axis distance never exceeds the straight distance, so a result above a search radius
// rules a point out; a small result does not prove it near.
uint32_t CVirtualFrame::GetAxisDistance(const CAxisWrap& wrap, const CPoint& a, const CPoint& b)
{
    // In 32-bit arithmetic throughout, compared unsigned.
    auto axis = [](int32_t from, int32_t to, uint32_t half, uint32_t size) {
        const int32_t difference = int32_t(uint32_t(to) - uint32_t(from));
        uint32_t distance = difference < 0 ? 0u - uint32_t(difference) : uint32_t(difference);
        if (distance > half) {
            // In a width of 1000, from 950 to 20 is 930 apart, more than 500; 930 - 1000 is -70,
            // so the distance is 70.
            const int32_t beyond = int32_t(distance - size);
            distance = beyond < 0 ? 0u - uint32_t(beyond) : uint32_t(beyond);
        }
        return distance;
    };
    const uint32_t ax = axis(a.x, b.x, wrap.m_HalfWidth, wrap.m_Width);
    const uint32_t ay = axis(a.y, b.y, wrap.m_HalfHeight, wrap.m_Height);
    return ax < ay ? ax : ay;
}

float CVirtualFrame::GetDirectionAndDistance(
    const CFPoint& from, const CFPoint& to, float* squaredDistance) const
{
    CFPoint delta;
    GetWrappedDelta(delta, from, to);
    if (squaredDistance)
        *squaredDistance = delta.x * delta.x + delta.y * delta.y;
    return FastAtan2(delta.y, delta.x);
}

bool CVirtualFrame::IsPointVisible(const CFPoint& point) const
{
    float x = point.x;
    float y = point.y;
    WorldToView(x, y);
    // The right and bottom edges are outside, so a point on the border of two adjoining viewports
    // belongs to one.
    return float(m_Viewport.left) <= x && x < float(m_Viewport.right) && float(m_Viewport.top) <= y
        && y < float(m_Viewport.bottom);
}

bool CVirtualFrame::IsSpriteVisible(const CGameSprite& sprite) const
{
    const CSequence* sequence = sprite.GetSequence();
    if (!sequence)
        return false;
    float fx = sprite.GetPositionValue().x;
    float fy = sprite.GetPositionValue().y;
    WorldToView(fx, fy);
    const int32_t x = TruncatedPixel(fx);
    const int32_t y = TruncatedPixel(fy);
    // The bounds are relative to the sprite's position. Merely touching an edge does not count:
    // with a viewport from 0 and a right bound of 16, x -16 is hidden and x -15 passes that test.
    CRect bounds;
    sequence->GetBounds(bounds);
    // 64 bits: a sequence without frames has bounds of about a million.
    return int64_t(bounds.right) + x > m_Viewport.left && m_Viewport.right > int64_t(bounds.left) + x
        && int64_t(bounds.top) + y < m_Viewport.bottom && m_Viewport.top < int64_t(bounds.bottom) + y;
}
