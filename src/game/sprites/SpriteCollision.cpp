// Pixel-mask collision between two sprites. Boxes first: the frames'
// rectangles at the sprites' rounded positions. Boxes that meet go to the
// pixel test over their intersection. Boxes that do not meet may still meet
// across the world's seam, when one of them crosses an edge: the own box is
// then moved by one world size toward the other and tried again.
#include "game/sprites/GameSprite.h"

#include "game/sprites/PixelOverlap.h"
#include "game/sprites/WorldBounds.h"
#include "graphics/frames/Frame.h"

namespace {

CRect Moved(const CRect& rect, int32_t dx, int32_t dy)
{
    return CRect { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

bool IsInsideWorld(const CRect& box, const CRect& world)
{
    return box.left >= 0 && box.right <= world.right && box.top >= 0 && box.bottom <= world.bottom;
}

// The pixel test over the intersection of two boxes, each given with the
// world position of its frame's hot spot.
bool TestIntersection(const CRect& overlap, CFrame* ownFrame, const CPoint& ownAt, CFPoint* ownHit,
    CFrameInterface* otherFrame, const CPoint& otherAt, CFPoint* otherHit)
{
    return TestPixelOverlap(ownFrame, Moved(overlap, -ownAt.x, -ownAt.y), otherFrame,
        Moved(overlap, -otherAt.x, -otherAt.y), ownHit, otherHit);
}

} // namespace

bool CGameSprite::CollidesWith(CFPoint* ownHit, CGameSprite* other, CFPoint* otherHit)
{
    if (!other || !IsTouchable() || !other->IsTouchable())
        return false;
    const CRect& world = GetWorldBounds();
    const int32_t worldWidth = world.right - world.left;
    const int32_t worldHeight = world.bottom - world.top;

    for (uint32_t otherPart = 0; otherPart < other->GetCollisionPartCount(); ++otherPart) {
        CFrame* otherFrame = other->GetCollisionFrame(otherPart);
        if (!otherFrame || !other->HasFlags(otherPart, kCollidable))
            continue;
        const CPoint partOffset = other->GetCollisionPartOffset(otherPart);
        const CPoint otherAt { other->m_Place.m_RoundedPosition.x + partOffset.x,
            other->m_Place.m_RoundedPosition.y + partOffset.y };
        CRect otherBox;
        otherFrame->GetRect(otherBox);
        otherBox = Moved(otherBox, otherAt.x, otherAt.y);

        for (uint32_t part = 0; part < GetCollisionPartCount(); ++part) {
            CFrame* frame = GetCollisionFrame(part);
            if (!frame || !HasFlags(part, kCollidable))
                continue;
            CRect ownBox;
            frame->GetRect(ownBox);
            ownBox = Moved(ownBox, m_Place.m_RoundedPosition.x, m_Place.m_RoundedPosition.y);

            CRect overlap;
            if (overlap.Intersect(ownBox, otherBox)) {
                if (TestIntersection(
                        overlap, frame, m_Place.m_RoundedPosition, ownHit, otherFrame, otherAt, otherHit))
                    return true;
                break;
            }
            if (IsInsideWorld(ownBox, world) && IsInsideWorld(otherBox, world))
                break;
            // One of the boxes crosses the seam: the own box's copy on the
            // other's side.
            CPoint shift {};
            if (ownBox.top > otherBox.bottom)
                shift.y = -worldHeight;
            else if (ownBox.bottom < otherBox.top)
                shift.y = worldHeight;
            if (ownBox.left > otherBox.right)
                shift.x = -worldWidth;
            else if (ownBox.right < otherBox.left)
                shift.x = worldWidth;
            if (!overlap.Intersect(Moved(ownBox, shift.x, shift.y), otherBox))
                continue;
            const CPoint shiftedAt { m_Place.m_RoundedPosition.x + shift.x, m_Place.m_RoundedPosition.y + shift.y };
            if (TestIntersection(overlap, frame, shiftedAt, ownHit, otherFrame, otherAt, otherHit))
                return true;
            break;
        }
    }
    return false;
}

namespace {

void Unite(CRect& bounds, bool& any, const CRect& box)
{
    if (!any) {
        bounds = box;
        any = true;
        return;
    }
    bounds.left = box.left < bounds.left ? box.left : bounds.left;
    bounds.top = box.top < bounds.top ? box.top : bounds.top;
    bounds.right = box.right > bounds.right ? box.right : bounds.right;
    bounds.bottom = box.bottom > bounds.bottom ? box.bottom : bounds.bottom;
}

} // namespace

bool CGameSprite::GetCollisionBoundsAsked(CRect& out)
{
    bool any = false;
    const uint32_t parts = GetCollisionPartCount();
    for (uint32_t part = 0; part < parts; ++part) {
        CFrame* frame = GetCollisionFrame(part);
        if (!frame || !HasFlags(part, kCollidable))
            continue;
        CRect box;
        frame->GetRect(box);
        Unite(out, any, box);
    }
    return any;
}

bool CGameSprite::GetCollisionBoundsAskedAbout(CRect& out)
{
    bool any = false;
    const uint32_t parts = GetCollisionPartCount();
    for (uint32_t part = 0; part < parts; ++part) {
        CFrame* frame = GetCollisionFrame(part);
        if (!frame || !HasFlags(part, kCollidable))
            continue;
        const CPoint offset = GetCollisionPartOffset(part);
        CRect box;
        frame->GetRect(box);
        Unite(out, any, Moved(box, offset.x, offset.y));
    }
    return any;
}
