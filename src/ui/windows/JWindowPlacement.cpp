// Rectangle bookkeeping, the placement codes and growing to fit.
#include "ui/input/MouseState.h"
#include "ui/windows/JWindow.h"

namespace {

// The helpers below run for every window of a tree each time it moves, so
// they are kept inline and with few branches: a checked build counts and
// reports every branch and comparison.
[[gnu::always_inline]] inline bool SameRect(const CRect& a, const CRect& b)
{
    return ((a.left ^ b.left) | (a.top ^ b.top) | (a.right ^ b.right) | (a.bottom ^ b.bottom)) == 0;
}

// What SetRect keeps as the visible part of a window at screen inside a
// parent whose visible part is visible: their overlap, or the empty
// rectangle at 0, 0 when they do not overlap.
[[gnu::always_inline]] inline CRect VisiblePartOf(const CRect& screen, const CRect& visible)
{
    CRect part;
    if (!part.Intersect(screen, visible))
        return CRect();
    return part;
}

// Where a window's content starts on the screen: its screen corner less how
// far it is scrolled.
[[gnu::always_inline]] inline CPoint ContentOrigin(const CRect& screen, const JWindowScrollData* scroll)
{
    CPoint origin { screen.left, screen.top };
    if (scroll) {
        origin.x -= scroll->m_ScrollX;
        origin.y -= scroll->m_ScrollY;
    }
    return origin;
}

[[gnu::always_inline]] inline CRect Shifted(const CRect& rect, int32_t dx, int32_t dy)
{
    return { rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy };
}

bool CodeUsesMarginOffsets(int32_t code)
{
    return (code >= kPlaceTopLeft && code <= kPlaceBottomRight) || code == kPlaceBottomLeft;
}

bool CodeHasZeroDefaultDx(int32_t code)
{
    return code == kPlaceBelowRightAligned || code == kPlaceBelowRightAlignedPrevious ||
        code == kPlaceRightOfParent || code == kPlaceAtPointer;
}

// Each code that places by a reference window has a twin that places by the
// previous sibling instead: the even one up to 18, the odd one from 20 on.
bool CodeUsesPreviousSibling(int32_t code)
{
    switch (code) {
    case kPlaceBelowPrevious:
    case kPlaceBelowRightAlignedPrevious:
    case kPlaceBelowCentredPrevious:
    case kPlaceRightOfPrevious:
    case kPlaceRightOfCentredPrevious:
    case kPlaceRightOfBottomPrevious:
    case kPlaceLeftOfPrevious:
    case kPlaceAbovePrevious:
    case kPlaceCentredOnPrevious:
        return true;
    default:
        return false;
    }
}

} // namespace

void CJWindow::SetRect(const CRect& rect)
{
    // Called for every window of a tree each time the tree moves, so the
    // arithmetic is written out here rather than through the accessors, and
    // each member is reached once, by reference: a checked build checks the
    // window's type at every access to one.
    const CRect placed = rect;
    CRect& own = m_Rect;
    CRect& screen = m_ScreenRect;
    CRect& visible = m_VisibleRect;
    const JWindowScrollData* ownScroll = m_pScroll;
    const bool resized = placed.GetWidth() != own.GetWidth() || placed.GetHeight() != own.GetHeight();
    own = placed;
    CPoint& content = m_ContentSize;
    content.x = (ownScroll && ownScroll->m_ContentWidth) ? ownScroll->m_ContentWidth : placed.GetWidth();
    content.y = (ownScroll && ownScroll->m_ContentHeight) ? ownScroll->m_ContentHeight : placed.GetHeight();
    if (const CJWindow* parent = m_pParent) {
        const CPoint origin = ContentOrigin(parent->m_ScreenRect, parent->m_pScroll);
        screen = Shifted(placed, origin.x, origin.y);
        visible = VisiblePartOf(screen, parent->m_VisibleRect);
    } else {
        screen = placed;
        visible = placed;
    }
    const CPoint contentOrigin = ContentOrigin(screen, ownScroll);
    m_LocalVisibleRect = Shifted(visible, -contentOrigin.x, -contentOrigin.y);
    if (ownScroll && ownScroll->m_bScrollingOn)
        UpdateScrollBars();
    // A child may keep to this window's size or scroll offset (a bar bound
    // to it does), so when either may have changed every child gets its
    // SetRect.
    if (resized || (ownScroll && m_pScroll)) {
        for (CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling)
            child->SetRect(child->m_Rect);
        return;
    }
    // Otherwise each window below keeps its rectangle, and its parent its
    // size; what changes is where it lands on the screen and how much of it
    // shows, which follows from its parent's alone. So they are placed again
    // here without their own SetRect, which lays out what a window holds by
    // sizes that stay. A child that lands where it was keeps the windows
    // below it as they are; a scrolled one gets its SetRect.
    const auto placeChildren = [](auto& self, CJWindow* window) -> void {
        const CPoint origin = ContentOrigin(window->m_ScreenRect, window->m_pScroll);
        const CRect& shown = window->m_VisibleRect;
        for (CJWindow* child = window->m_pFirstChild; child; child = child->m_pNextSibling) {
            const CRect& at = child->m_Rect;
            if (child->m_pScroll) {
                child->SetRect(at);
                continue;
            }
            const CRect screen = Shifted(at, origin.x, origin.y);
            const CRect visible = VisiblePartOf(screen, shown);
            CRect& oldScreen = child->m_ScreenRect;
            CRect& oldVisible = child->m_VisibleRect;
            if (SameRect(screen, oldScreen) && SameRect(visible, oldVisible))
                continue;
            oldScreen = screen;
            oldVisible = visible;
            child->m_LocalVisibleRect = Shifted(visible, -screen.left, -screen.top);
            self(self, child);
        }
    };
    placeChildren(placeChildren, this);
}

void CJWindow::SetSize(int32_t width, int32_t height)
{
    SetRect({ m_Rect.left, m_Rect.top, m_Rect.left + width, m_Rect.top + height });
}

void CJWindow::SetPositionAndSize(int32_t x, int32_t y, int32_t width, int32_t height)
{
    SetRect({ x, y, x + width, y + height });
}

void CJWindow::MoveTo(int32_t x, int32_t y)
{
    SetRect({ x, y, x + GetWidth(), y + GetHeight() });
}

void CJWindow::SetLeft(int32_t x)
{
    SetRect({ x, m_Rect.top, x + GetWidth(), m_Rect.bottom });
}

void CJWindow::SetTop(int32_t y)
{
    SetRect({ m_Rect.left, y, m_Rect.right, y + GetHeight() });
}

int32_t CJWindow::GetClientWidth()
{
    return GetWidth() - ((m_pScroll && m_pScroll->m_pVerticalBar) ? kScrollBarSize : 0) - GetClientLeft();
}

int32_t CJWindow::GetClientHeight()
{
    return GetHeight() - ((m_pScroll && m_pScroll->m_pHorizontalBar) ? kScrollBarSize : 0) - GetClientTop();
}

void CJWindow::Place(int32_t code, CJWindow* reference, int32_t dx, int32_t dy, uint32_t flags)
{
    CJWindow* parent = m_pParent;
    flags |= m_DefaultPlacementFlags;
    if (code == kPlaceNone || !parent)
        return;
    if (code == kPlaceBelowPrevious && !m_pPreviousSibling)
        code = kPlaceTopLeft;

    if (dx == kDefaultOffset)
        dx = CodeUsesMarginOffsets(code) ? parent->m_Margin
            : CodeHasZeroDefaultDx(code) ? 0
                                         : parent->m_HorizontalSpacing;
    else if (!(flags & kPlacePixelOffsets))
        dx *= GetDialogUnit();
    if (dy == kDefaultOffset)
        dy = CodeUsesMarginOffsets(code) ? parent->m_Margin : parent->m_VerticalSpacing;
    else if (!(flags & kPlacePixelOffsets))
        dy *= GetDialogUnit();

    if (CodeUsesPreviousSibling(code))
        reference = m_pPreviousSibling;
    const CRect& own = m_Rect;
    const CRect& parentRect = parent->m_Rect;
    const CRect& parentVisible = parent->m_VisibleRect;
    const int32_t width = own.GetWidth();
    const int32_t height = own.GetHeight();
    const int32_t parentWidth = parentRect.GetWidth();
    const int32_t parentHeight = parentRect.GetHeight();
    const int32_t visibleWidth = parentVisible.GetWidth();
    const int32_t visibleHeight = parentVisible.GetHeight();
    // Codes that need a reference and got none keep the window where it is.
    const CRect ref = reference ? reference->m_Rect : own;
    int32_t x = own.left;
    int32_t y = own.top;

    switch (code) {
    case kPlaceTopLeft:
    case kPlaceAtOffset:
        x = parent->GetClientLeft() + dx;
        y = parent->GetClientTop() + dy;
        if (code == kPlaceAtOffset && (flags & kPlaceKeepInside)) {
            x = width >= parentWidth ? 0 : (x < 0 ? 0 : (x > parentWidth - width ? parentWidth - width : x));
            y = height >= parentHeight ? 0 : (y < 0 ? 0 : (y > parentHeight - height ? parentHeight - height : y));
        }
        break;
    case kPlaceTopRight:
        x = parentWidth - width - dx;
        y = parent->GetClientTop() + dy;
        break;
    case kPlaceTopRightIgnoringClient:
        x = parentWidth - width - dx;
        y = dy;
        break;
    case kPlaceBottomRight:
        x = parentWidth - width - dx;
        y = parentHeight - height - dy;
        break;
    case kPlaceCentred:
        x = (visibleWidth - width) / 2;
        y = (visibleHeight - height) / 2;
        if (y + height > visibleHeight)
            y = visibleHeight - height;
        break;
    case kPlaceBelow:
    case kPlaceBelowPrevious:
        x = ref.left;
        y = ref.bottom + dy;
        break;
    case kPlaceBelowRightAligned:
    case kPlaceBelowRightAlignedPrevious:
        x = ref.right - width + dx;
        y = ref.bottom + dy;
        break;
    case kPlaceBelowCentred:
    case kPlaceBelowCentredPrevious:
        x = (visibleWidth - width) / 2;
        y = ref.bottom + dy;
        break;
    case kPlaceRightOf:
    case kPlaceRightOfPrevious:
        x = ref.right + dx;
        y = ref.top;
        break;
    case kPlaceRightOfCentred:
    case kPlaceRightOfCentredPrevious:
        x = ref.right + dx;
        y = ref.top - (height - ref.GetHeight()) / 2;
        break;
    case kPlaceRightOfBottom:
    case kPlaceRightOfBottomPrevious:
        x = ref.right + dx;
        y = ref.bottom - height;
        break;
    case kPlaceRightOfParent:
        SetHeight(parentHeight);
        x = parentWidth;
        y = 0;
        break;
    case kPlaceLeftOf:
    case kPlaceLeftOfPrevious:
        x = ref.left - width - dx;
        y = ref.top;
        break;
    case kPlaceAtPointer:
        PlaceAtPointer(dx, dy, x, y);
        break;
    case kPlaceBottomLeft:
        x = dx;
        y = parentHeight - height - dy;
        break;
    case kPlaceAbove:
    case kPlaceAbovePrevious:
        x = ref.left + (ref.GetWidth() - width) / 2;
        y = ref.top - height - dy;
        break;
    case kPlaceCentredOn:
    case kPlaceCentredOnPrevious:
        x = ref.left + (ref.GetWidth() - width) / 2;
        y = ref.top + (ref.GetHeight() - height) / 2;
        break;
    default:
        // It keeps its place, seen afresh from its parent.
        break;
    }
    SetRect({ x, y, x + own.GetWidth(), y + own.GetHeight() });
    if (!(flags & kPlaceNoGrow))
        parent->ExpandToFitChild(this, (flags & kPlaceGrowWithoutMargin) ? 0 : kDefaultOffset);
}

void CJWindow::PlaceAtPointer(int32_t dx, int32_t dy, int32_t& x, int32_t& y)
{
    CMouseState* mouse = GetMouseState();
    CPoint pointer = mouse ? mouse->GetPositionPoint() : CPoint();
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    if (CJWindow* screen = GetScreenWindow()) {
        if (screen->GetWidth() < pointer.x + width && pointer.x - width >= 0)
            pointer.x -= width;
        if (screen->GetHeight() < pointer.y + height && pointer.y - height >= 0)
            pointer.y -= height;
    }
    x = pointer.x + dx;
    y = pointer.y + dy;
    const int32_t placedX = x;
    const int32_t placedY = y;
    if (m_pParent) {
        if (x + width > m_pParent->GetWidth())
            x = m_pParent->GetWidth() - width;
        if (y + height > m_pParent->GetHeight())
            y = m_pParent->GetHeight() - height;
        if (x < 0)
            x = 0;
        if (y < 0)
            y = 0;
    }
    // The pointer keeps its place on the window.
    if ((x != placedX || y != placedY) && mouse) {
        const CPoint now = mouse->GetPositionPoint();
        mouse->SetPosition(now.x + (x - placedX), now.y + (y - placedY));
    }
}

void CJWindow::ExpandToFitChild(CJWindow* child, int32_t margin)
{
    const int32_t m = margin == kDefaultOffset ? m_Margin : margin * GetDialogUnit();
    const CRect& own = m_Rect;
    const CRect& at = child->m_Rect;
    int32_t width = own.GetWidth();
    int32_t height = own.GetHeight();
    bool grew = false;
    if (at.right + m > width) {
        width = at.right + m;
        grew = true;
    }
    if (at.bottom + m > height) {
        height = at.bottom + m;
        grew = true;
    }
    if (!grew)
        return;
    SetSize(width, height);
    if (m_pParent && !(m_DefaultPlacementFlags & kPlaceNoGrow))
        m_pParent->ExpandToFitChild(this, kDefaultOffset);
}

bool CJWindow::IsRectTaken(const CRect& screenRect, const CJWindow* except) const
{
    for (const CJWindow* child = m_pFirstChild; child; child = child->m_pNextSibling) {
        if (child != except) {
            const CRect& r = child->m_ScreenRect;
            if (r.left == screenRect.left && r.top == screenRect.top && r.right == screenRect.right &&
                r.bottom == screenRect.bottom)
                return true;
        }
        if (child->m_pFirstChild && child->IsRectTaken(screenRect, except))
            return true;
    }
    return false;
}
