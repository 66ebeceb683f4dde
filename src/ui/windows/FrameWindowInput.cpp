// Frame window pointer handling: the border hit test, the resize cursors,
// moving and resizing by dragging, and resizing with the minimum size held.
#include "ui/windows/FrameWindow.h"

#include "ui/controls/Resize.h"
#include "ui/input/MouseState.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// A bit in the held and captured button masks, not the button number the press and release
// handlers receive.
constexpr uint32_t kLeftButtonBit = 1;
constexpr uint32_t kHorizontalEdges = kBorderLeft | kBorderRight;
constexpr uint32_t kVerticalEdges = kBorderTop | kBorderBottom;

} // namespace

// Works in two passes: first the thin bands along each edge, then the widening near corners. With
// a font line height of 20 the unit is 4, both bands are 8 and the corner reach is 24. In a 200 x
// 100 window, point (20, 3) lies in the top band only, but 20 is within 24 of the left side, so
// the result is left and top. Point (20, 20) touches no band and gives 0.
uint32_t CJFrameWindow::HitTestBorder(const CPoint& point)
{
    const int32_t unit = GetDialogUnit();
    const int32_t nearBand = 2 * unit;
    // The right and bottom bands follow the skins' shadowed edge.
    const int32_t farBand = (GetFontLineHeight(GetFont()) * 4 / 5 / 2) & ~1;
    const int32_t cornerReach = 6 * unit;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();

    uint32_t bands = 0;
    if (point.x <= nearBand)
        bands |= kBorderLeft;
    if (point.y <= nearBand)
        bands |= kBorderTop;
    if (point.x >= width - farBand)
        bands |= kBorderRight;
    if (point.y >= height - farBand)
        bands |= kBorderBottom;

    // Near a corner a band takes in the edge it meets.
    uint32_t edges = bands;
    // These tests read bands, not edges, so an edge added here cannot bring in another one.
    if (point.x <= cornerReach && (bands & kVerticalEdges))
        edges |= kBorderLeft;
    if (point.y <= cornerReach && (bands & kHorizontalEdges))
        edges |= kBorderTop;
    if (point.x >= width - cornerReach && (bands & kVerticalEdges))
        edges |= kBorderRight;
    if (point.y >= height - cornerReach && (bands & kHorizontalEdges))
        edges |= kBorderBottom;
    return edges;
}

uint32_t CJFrameWindow::GetResizeCursorIndex(uint32_t edges, bool pressed)
{
    uint32_t index = 0;
    switch (edges) {
    case kBorderLeft:
    case kBorderRight:
        index = 7;
        break;
    case kBorderTop:
    case kBorderBottom:
        index = 9;
        break;
    case kBorderLeft | kBorderTop:
    case kBorderRight | kBorderBottom:
        index = 11;
        break;
    case kBorderTop | kBorderRight:
    case kBorderLeft | kBorderBottom:
        index = 13;
        break;
    // Returns before the pressed step, so a press on no edges, or on a combination without a
    // cursor, still gives 0.
    default:
        return 0;
    }
    return pressed ? index + 1 : index;
}

CSequence* CJFrameWindow::GetCursor(const CPoint& point)
{
    if (!IsResizable())
        return CJSolidWindow::GetCursor(point);
    // The bands belong to the window, not to its scrolled content.
    const CPoint local { point.x - GetScrollX(), point.y - GetScrollY() };
    m_RequestedCursorIndex = GetResizeCursorIndex(HitTestBorder(local), false);
    return GetCursorByIndex(m_RequestedCursorIndex);
}

uint32_t CJFrameWindow::GetDraggedEdges() const
{
    // The grip holds the edges of the drag. If it is deleted during a drag, this gives 0 and the
    // drag goes on as a move.
    return m_pResizeGrip ? m_pResizeGrip->GetEdges() : 0;
}

void CJFrameWindow::SetDraggedEdges(uint32_t edges)
{
    if (m_pResizeGrip)
        m_pResizeGrip->SetEdges(edges);
}

bool CJFrameWindow::OnMouseDown(uint32_t button, const CPoint& point)
{
    // Read first: a handler below may close this window.
    const bool inside = Contains(GetScreenRect(), point);
    // Nothing behind a frame window hears a press inside it.
    return CJSolidWindow::OnMouseDown(button, point) || inside;
}

bool CJFrameWindow::OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled)
{
    // Must exist before the base handler runs, since it tells afterwards whether this window is
    // gone and its members must not be touched.
    CToolkitDispatchScope scope(this);
    const bool inside = Contains(GetScreenRect(), point);
    if (CJSolidWindow::OnMouseDoubleClick(button, point, handled))
        return true;
    if (scope.IsWindowGone() || !inside)
        return false;
    // So that a double click can start a drag.
    OnMouseDown(button, point);
    return true;
}

bool CJFrameWindow::OnMouseUp(uint32_t button, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    const bool handled = CJSolidWindow::OnMouseUp(button, point);
    // Releasing another button while the left one is still captured keeps the edges, so the resize
    // goes on.
    if (!scope.IsWindowGone() && !(GetCapturedButtons() & kLeftButtonBit))
        SetDraggedEdges(0);
    return handled;
}

bool CJFrameWindow::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & kLeftButtonBit))
        return false;
    // The edges are picked only while the left button is not yet captured. Later calls reuse them,
    // even when the pointer has left the band.
    const bool starting = !(GetCapturedButtons() & kLeftButtonBit);
    if (starting) {
        const CRect& screen = GetScreenRect();
        if (!Contains(screen, point))
            return false;
        // The hit test wants a point relative to the window's top left, so the screen origin is
        // taken off.
        SetDraggedEdges(IsResizable() ? HitTestBorder({ point.x - screen.left, point.y - screen.top }) : 0);
    }
    const uint32_t edges = GetDraggedEdges();
    if (edges == 0) {
        if (!m_bMovable)
            return false;
        // A drag without movement is still taken, but sets no rectangle.
        if (delta.x != 0 || delta.y != 0)
            MoveTo(GetRect().left + delta.x, GetRect().top + delta.y);
        return true;
    }
    m_RequestedCursorIndex = GetResizeCursorIndex(edges, true);
    if (cursor)
        *cursor = GetCursorByIndex(m_RequestedCursorIndex);
    CRect rect = GetRect();
    if (edges & kBorderLeft)
        rect.left += delta.x;
    if (edges & kBorderRight)
        rect.right += delta.x;
    if (edges & kBorderTop)
        rect.top += delta.y;
    if (edges & kBorderBottom)
        rect.bottom += delta.y;
    ResizeTo(rect, edges, point);
    return true;
}

// Lets SetRect apply the minimum, then measures how much larger the result is than the request.
// Say the left edge of a window from 100 to 300 is dragged to 180 with a minimum width of 150. The
// request is 120 wide, so shortX is 30. If SetRect answered 180 to 330, both sides shift back by
// 30 to 150 and 300, and the pointer moves 30 left with the edge.
void CJFrameWindow::ResizeTo(const CRect& rect, uint32_t edges, const CPoint& pointer)
{
    SetRect(rect);
    const CRect& set = GetRect();
    const int32_t shortX = set.GetWidth() - rect.GetWidth();
    const int32_t shortY = set.GetHeight() - rect.GetHeight();
    // Neither side was enlarged, so the rectangle and the pointer stay as they are.
    if (shortX <= 0 && shortY <= 0)
        return;
    CRect corrected = set;
    CPoint moved = pointer;
    if (shortX > 0) {
        if (edges & kBorderLeft) {
            // The right edge stays; the window and the pointer go left.
            corrected.left -= shortX;
            corrected.right -= shortX;
            moved.x -= shortX;
        } else if (edges & kBorderRight) {
            moved.x += shortX;
        }
    }
    if (shortY > 0) {
        if (edges & kBorderTop) {
            corrected.top -= shortY;
            corrected.bottom -= shortY;
            moved.y -= shortY;
        } else if (edges & kBorderBottom) {
            moved.y += shortY;
        }
    }
    // Only a left or top drag changes the position. For right and bottom, the first SetRect
    // already stands and just the pointer is corrected.
    if (corrected.left != set.left || corrected.top != set.top)
        SetRect(corrected);
    if (CMouseState* mouse = GetMouseState())
        mouse->SetPosition(moved.x, moved.y);
}
