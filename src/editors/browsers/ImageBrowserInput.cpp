// The image browser's keys and mouse: moving the selection, opening an
// item, the context menu, and dragging a picture out of the browser window.
#include "editors/browsers/ImageBrowser.h"

#include "editors/browsers/ImageBrowserCell.h"
#include "objects/messages/Message.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

// Mouse presses carry a button number, while drags and capture queries carry a mask with one bit
// per button, so button 0 is tested there as 1 << 0 = 1.
constexpr uint32_t kLeftButton = 0;
constexpr uint32_t kRightButton = 1;
constexpr uint32_t kLeftButtonBit = 1u << kLeftButton;

} // namespace

bool CImageBrowser::HandleShortcutKey(uint32_t character)
{
    // The base handler or a parent told of a change may destroy this window; the scope lives on
    // the stack and can still be asked afterwards, before a member is touched.
    CToolkitDispatchScope scope(this);
    if (CJWindow::OnKeyDown(character))
        return true;
    if (scope.IsWindowGone())
        return false;
    if (character == kKeyCommandContextMenu) {
        ShowContextMenu();
        return true;
    }
    if (m_Cells.empty())
        return false;
    const int32_t last = int32_t(m_Cells.size()) - 1;
    const bool back = character == kKeyCommandUp || character == kKeyCommandLeft;
    const bool forward = character == kKeyCommandDown || character == kKeyCommandRight;
    if (m_Selected < 0) {
        if (!back && !forward)
            return false;
        SetSelection(back ? 0 : last);
        return true;
    }
    // The ends clamp instead of wrapping: with 5 cells, forward from index 4 selects 4 again, and
    // the key still counts as handled.
    if (back) {
        SetSelection(m_Selected > 0 ? m_Selected - 1 : 0);
        return true;
    }
    if (forward) {
        SetSelection(m_Selected < last ? m_Selected + 1 : last);
        return true;
    }
    if (character == kTypedEnter) {
        NotifyParent(kCommandActivated);
        return true;
    }
    return false;
}

bool CImageBrowser::OnMouseDown(uint32_t button, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    if (CJWindow::OnMouseDown(button, point))
        return true;
    if (scope.IsWindowGone())
        return true;
    if (button == kLeftButton) {
        SelectAt(point);
    } else if (button == kRightButton) {
        // Selecting comes first because ShowContextMenu fixes each entry's enabled state from the
        // selection when it builds the menu. The parent's reaction to the selection may close the
        // window, hence the second check.
        SelectAt(point);
        if (!scope.IsWindowGone())
            ShowContextMenu();
    }
    return true;
}

bool CImageBrowser::OnMouseDoubleClick(uint32_t button, const CPoint& point, bool handled)
{
    CToolkitDispatchScope scope(this);
    if (CJWindow::OnMouseDoubleClick(button, point, handled))
        return true;
    if (scope.IsWindowGone() || button != kLeftButton || m_Selected < 0)
        return false;
    NotifyParent(kCommandActivated);
    return true;
}

// The first call of a drag, before the left button is captured, selects and records the grab
// offset; it and later calls add up the deltas. Returning false on that call means there is no
// picture to drag.
bool CImageBrowser::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (CJWindow::OnMouseDrag(point, delta, buttons, cursor))
        return true;
    if (!(buttons & kLeftButtonBit) || !m_bDragEnabled)
        return false;
    if (!(GetCapturedButtons() & kLeftButtonBit)) {
        // The press itself: it selects, and only an item's picture is dragged.
        m_DragOffset = CPoint();
        m_GrabOffset = CPoint();
        CToolkitDispatchScope scope(this);
        SelectAt(point);
        if (scope.IsWindowGone() || m_Selected < 0 || m_Cells[size_t(m_Selected)]->m_bFolder)
            return false;
        const ImageBrowserCell& cell = *m_Cells[size_t(m_Selected)];
        const CRect& screen = GetScreenRect();
        // Offset from the pointer to the picture's corner, without scrolling: cell left 10, image
        // offset 2, screen left 100 and a press at 130 give -18. GetDragImagePosition subtracts
        // the scroll position later.
        m_GrabOffset.x = cell.m_CellRect.left + cell.m_ImageOffsetX + screen.left - point.x;
        m_GrabOffset.y = cell.m_CellRect.top + cell.m_RowOffset + cell.m_ImageOffsetY + screen.top - point.y;
    }
    m_DragOffset.x += delta.x;
    m_DragOffset.y += delta.y;
    return true;
}

// Squared lengths are compared, which needs no square root: a move of (3, 4) counts as 25.
bool CImageBrowser::IsDragUnderWay() const
{
    return m_bDragEnabled && m_Selected >= 0 && uint32_t(m_Selected) < m_Cells.size()
        && m_DragOffset.x * m_DragOffset.x + m_DragOffset.y * m_DragOffset.y >= kDragThresholdSquared
        && (GetCapturedButtons() & kLeftButtonBit);
}

CPoint CImageBrowser::GetDragImagePosition() const
{
    const CPoint& press = GetCaptureStart();
    // With a press at 130, scroll 40, a move of 5 and a grab offset of -18, x becomes 130 - 40 + 5
    // - 18 = 77.
    return { press.x - GetScrollX() + m_DragOffset.x + m_GrabOffset.x,
        press.y - GetScrollY() + m_DragOffset.y + m_GrabOffset.y };
}

void CImageBrowser::OnMouseCaptureReleased(const CPoint& point, uint32_t buttons)
{
    CJWindow::OnMouseCaptureReleased(point, buttons);
    if (!(buttons & kLeftButtonBit) || !m_bDragEnabled || m_Selected < 0)
        return;
    // A release inside the parent's visible rectangle is no drop, so nothing is broadcast.
    CJWindow* parent = GetParent();
    if (!parent || Contains(parent->GetVisibleRect(), point))
        return;
    // The distance is tested by itself because IsDragUnderWay also requires the left button to be
    // captured.
    if (m_DragOffset.x * m_DragOffset.x + m_DragOffset.y * m_DragOffset.y < kDragThresholdSquared)
        return;
    const CPoint at = GetDragImagePosition();
    // Message and point live on this stack frame and travel as integer addresses, so a receiver
    // must not keep them after the broadcast returns.
    CBrowserItemDroppedMessage message(parent, at.x, at.y);
    CPoint dropPoint = point;
    if (CJWindow* root = GetRootWindow())
        root->BroadcastTwoArgs(reinterpret_cast<uintptr_t>(&message), reinterpret_cast<uintptr_t>(&dropPoint));
}
