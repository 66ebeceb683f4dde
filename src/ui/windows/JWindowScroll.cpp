// The scroll record of a window and its scroll bars.
#include "ui/controls/ScrollBar.h"
#include "ui/windows/JWindow.h"

namespace {

// Null: the real scroll bar.
ScrollBarFactory g_ScrollBarFactory = nullptr;
ScrollBarUpdate g_ScrollBarUpdate = nullptr;
ScrollBarWheel g_ScrollBarWheel = nullptr;

bool SameRect(const CRect& a, const CRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

CJWindow* MakeScrollBar(CJWindow* owner, bool vertical)
{
    if (g_ScrollBarFactory)
        return g_ScrollBarFactory(owner, vertical);
    auto* bar = new CJScrollBar(owner, vertical ? CJScrollBar::kVertical : CJScrollBar::kHorizontal);
    bar->SetBoundWindow(owner);
    return bar;
}

// Range 0..maximum and the window's scroll offset, each set only when it
// differs; a line is 10 pixels and a page the visible extent.
void UpdateScrollBar(CJWindow* bar, int32_t maximum, int32_t value, int32_t page)
{
    // A replacement update hook gets the maximum and the value but not the page, and it takes over
    // the whole job, including the check for values that did not change.
    if (g_ScrollBarUpdate) {
        g_ScrollBarUpdate(bar, maximum, value);
        return;
    }
    // Without a hook, a bar that is no CJScrollBar is left as it is.
    auto* scrollBar = dynamic_cast<CJScrollBar*>(bar);
    if (!scrollBar)
        return;
    if (scrollBar->GetMinimum() != 0.0f || scrollBar->GetMaximum() != float(maximum))
        scrollBar->SetRange(0.0f, float(maximum));
    // A dragged thumb may stand between two pixels of the same offset.
    if (int32_t(scrollBar->GetValue()) != value)
        scrollBar->SetValue(float(value), true);
    scrollBar->SetLineStep(10.0f);
    scrollBar->SetPageStep(float(page));
}

} // namespace

// The three hooks belong together. If a factory returns a bar that is no CJScrollBar, the bar also
// needs the update hook, since UpdateScrollBar skips such a bar otherwise. Passing nulls brings
// the real scroll bar back.
void SetScrollBarFactory(ScrollBarFactory factory, ScrollBarUpdate update, ScrollBarWheel wheel)
{
    g_ScrollBarFactory = factory;
    g_ScrollBarUpdate = update;
    g_ScrollBarWheel = wheel;
}

bool OfferWheelToScrollBar(CJWindow* bar, int32_t delta, const CPoint& point)
{
    if (!bar)
        return false;
    return g_ScrollBarWheel ? g_ScrollBarWheel(bar, delta, point) : bar->OnMouseWheel(delta, point);
}

// The record is made on first need. The reference holds until DropScrollDataWhenEmpty deletes the
// record, so callers finish with it before they call that.
JWindowScrollData& CJWindow::MakeScrollData()
{
    if (!m_pScroll)
        m_pScroll = new JWindowScrollData();
    return *m_pScroll;
}

void CJWindow::DropScrollDataWhenEmpty()
{
    if (m_pScroll && m_pScroll->IsAllZero()) {
        delete m_pScroll;
        m_pScroll = nullptr;
    }
}

void CJWindow::SetContentSize(int32_t width, int32_t height)
{
    JWindowScrollData& scroll = MakeScrollData();
    // Compared before the fields are overwritten, and kept in a local because the record may be
    // deleted two steps further on.
    const bool changed = scroll.m_ContentWidth != width || scroll.m_ContentHeight != height;
    scroll.m_ContentWidth = width;
    scroll.m_ContentHeight = height;
    DropScrollDataWhenEmpty();
    if (changed)
        SetRect(m_Rect);
}

// Limits the offset so the client area does not run past the content: with content 500 and client
// 200, an x of 400 becomes 300. Content smaller than the client gives a negative result, which
// ends as 0. A content extent of 0 means no upper limit.
void CJWindow::SetScrollPosition(int32_t x, int32_t y)
{
    JWindowScrollData& scroll = MakeScrollData();
    const int32_t clientWidth = GetClientWidth();
    const int32_t clientHeight = GetClientHeight();
    if (scroll.m_ContentWidth && x + clientWidth > scroll.m_ContentWidth)
        x = scroll.m_ContentWidth - clientWidth;
    if (scroll.m_ContentHeight && y + clientHeight > scroll.m_ContentHeight)
        y = scroll.m_ContentHeight - clientHeight;
    scroll.m_ScrollX = x < 0 ? 0 : x;
    scroll.m_ScrollY = y < 0 ? 0 : y;
    DropScrollDataWhenEmpty();
    SetRect(m_Rect);
}

// Unlike SetScrollPosition, this stores the offset as given, negative or beyond the content.
void CJWindow::SetScrollOrigin(int32_t x, int32_t y)
{
    JWindowScrollData& scroll = MakeScrollData();
    scroll.m_ScrollX = x;
    scroll.m_ScrollY = y;
    DropScrollDataWhenEmpty();
    SetRect(m_Rect);
}

void CJWindow::SetScrollX(int32_t x)
{
    if (x != GetScrollX())
        SetScrollPosition(x, GetScrollY());
}

void CJWindow::SetScrollY(int32_t y)
{
    if (y != GetScrollY())
        SetScrollPosition(GetScrollX(), y);
}

void CJWindow::EnableScrolling(bool on)
{
    // With a record present, switching on is just the flag. Switching off without a record returns
    // early, so none is made for nothing.
    if (on && m_pScroll) {
        m_pScroll->m_bScrollingOn = true;
        return;
    }
    if (!on && !m_pScroll)
        return;
    JWindowScrollData& scroll = MakeScrollData();
    scroll.m_bScrollingOn = on;
    if (!on) {
        // The record lets go of the bars before they are closed, because Close may delete a bar at
        // once and closing it can lead back into this window's scroll code.
        CJWindow* vertical = scroll.m_pVerticalBar;
        CJWindow* horizontal = scroll.m_pHorizontalBar;
        scroll.m_pVerticalBar = nullptr;
        scroll.m_pHorizontalBar = nullptr;
        if (vertical)
            vertical->Close();
        if (horizontal)
            horizontal->Close();
    }
    DropScrollDataWhenEmpty();
}

void CJWindow::ScreenToContentPoint(const CPoint& screen, CPoint& out) const
{
    // Example: screen x 120 in a window whose left edge is at 100, scrolled by 30, gives content x
    // 50.
    out.x = screen.x - m_ScreenRect.left + GetScrollX();
    out.y = screen.y - m_ScreenRect.top + GetScrollY();
}

bool CJWindow::GetVisibleClientRect(int32_t insetX, int32_t insetY, CRect& out)
{
    const int32_t left = GetClientLeft() + insetX;
    const int32_t top = GetClientTop() + insetY;
    const int32_t scrollX = GetScrollX();
    const int32_t scrollY = GetScrollY();
    // The inset shrinks the client area on both sides, then the scroll offset moves it: client
    // left 2, inset 3 and scroll 10 give 15. The result is false or true as the intersection
    // reports.
    const CRect client = { left + scrollX, top + scrollY, GetClientLeft() + GetClientWidth() - insetX + scrollX,
        GetClientTop() + GetClientHeight() - insetY + scrollY };
    return out.Intersect(client, m_LocalVisibleRect);
}

void CJWindow::SetRectOfScrollBar(CJWindow* bar, const CRect& rect)
{
    // The bar is a child and so moves with the content; adding the offset cancels that and keeps
    // it at the window's edge. SetRect is skipped for an equal rectangle, as Update comes here on
    // every pass while scrolling is on.
    const CPoint scroll = GetScrollOffsetOrZero();
    const CRect moved = { rect.left + scroll.x, rect.top + scroll.y, rect.right + scroll.x, rect.bottom + scroll.y };
    if (!SameRect(bar->GetRect(), moved))
        bar->SetRect(moved);
}

void CJWindow::UpdateScrollBars()
{
    if (!m_pScroll)
        return;
    JWindowScrollData& scroll = *m_pScroll;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    const int32_t contentWidth = m_ContentSize.x;
    const int32_t contentHeight = m_ContentSize.y;
    // Each bar takes room from the other direction, so content that just fits in height still
    // needs a vertical bar once a horizontal one is due.
    bool vertical = contentHeight > height || (contentHeight + kScrollBarSize > height && contentWidth > width);
    bool horizontal = contentWidth + (vertical ? kScrollBarSize : 0) > width;
    // A window too small for its bars loses them, the vertical one first. At 50 by 50 with both
    // wanted, the vertical bar fails the height test of 60; the horizontal one is then judged
    // alone, and passes with height over 15 and width over 45.
    if (vertical && !(horizontal ? (width > 30 && height > 60) : (width > 15 && height > 45)))
        vertical = false;
    if (horizontal && !(vertical ? (height > 30 && width > 60) : (height > 15 && width > 45)))
        horizontal = false;

    // Bars are made before any is placed; a bar being made or closed
    // re-enters through SetRect, so work on locals and the record only.
    if (!vertical && scroll.m_pVerticalBar) {
        CJWindow* bar = scroll.m_pVerticalBar;
        scroll.m_pVerticalBar = nullptr;
        // Without a bar the user could not scroll back, so the offset returns to 0.
        scroll.m_ScrollY = 0;
        bar->Close();
    }
    if (!horizontal && scroll.m_pHorizontalBar) {
        CJWindow* bar = scroll.m_pHorizontalBar;
        scroll.m_pHorizontalBar = nullptr;
        scroll.m_ScrollX = 0;
        bar->Close();
    }
    if (vertical && !scroll.m_pVerticalBar) {
        if (CJWindow* bar = MakeScrollBar(this, true)) {
            // Stored before AddChild, whose SetRect can re-enter: a nested call then finds this
            // bar and makes no second one.
            scroll.m_pVerticalBar = bar;
            AddChild(bar, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow | kPlaceGrowWithoutMargin);
        }
    }
    if (horizontal && !scroll.m_pHorizontalBar) {
        if (CJWindow* bar = MakeScrollBar(this, false)) {
            scroll.m_pHorizontalBar = bar;
            AddChild(bar, kPlaceNone, nullptr, kDefaultOffset, kDefaultOffset, kPlaceNoGrow | kPlaceGrowWithoutMargin);
        }
    }
    // The calls above may have dropped the record, and the reference to it would then be dead.
    if (!m_pScroll)
        return;
    const bool hasVertical = scroll.m_pVerticalBar != nullptr;
    const bool hasHorizontal = scroll.m_pHorizontalBar != nullptr;
    if (hasVertical) {
        SetRectOfScrollBar(scroll.m_pVerticalBar,
            { width - kScrollBarSize, GetClientTop(), width, hasHorizontal ? height - kScrollBarSize : height });
        // The range ends where the last part of the content fills the client area: content 500 and
        // client 200 give a maximum of 300.
        UpdateScrollBar(scroll.m_pVerticalBar, contentHeight - GetClientHeight(), scroll.m_ScrollY, GetClientHeight());
    }
    if (hasHorizontal) {
        SetRectOfScrollBar(scroll.m_pHorizontalBar,
            { GetClientLeft(), height - kScrollBarSize, hasVertical ? width - kScrollBarSize : width, height });
        UpdateScrollBar(scroll.m_pHorizontalBar, contentWidth - GetClientWidth(), scroll.m_ScrollX, GetClientWidth());
    }
}
