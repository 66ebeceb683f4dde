// The mouse of CJListBox: a press (and a drag with the button held) selects
// the row under the pointer, a double click opens or closes a folder and
// tells the parent, and the wheel scrolls.
#include "ui/controls/list/ListBox.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/ToolkitState.h"

namespace {

constexpr uint32_t kLeftButton = 0;
constexpr uint32_t kLeftButtonBit = 1u << kLeftButton;

bool IsInside(const CRect& rect, const CPoint& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

bool CJListBox::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (GetToolkitState().m_bListBoxInDoubleClick || !(buttons & kLeftButtonBit)
        || !IsInside(GetVisibleRect(), point))
        return CJWindow::OnMouseDrag(point, delta, buttons, cursor);
    const int32_t row = RowAtPoint(point);
    // A one-row box (a combo box) keeps its choice under a press.
    const bool keepsChoice = m_ShownRows < 2 && (m_ShownRows == 0 || m_SelectedRow >= 0);
    if (row >= 0 && uint32_t(row) < GetRowCount() && !keepsChoice)
        SelectIndex(row, false);
    return true;
}

bool CJListBox::OnMouseDoubleClick(uint32_t button, const CPoint& point, bool)
{
    if (button != kLeftButton)
        return false;
    // The press goes to the children (the scroll bar) without selecting.
    ToolkitState& state = GetToolkitState();
    const bool wasInDoubleClick = state.m_bListBoxInDoubleClick;
    state.m_bListBoxInDoubleClick = true;
    const bool taken = CJWindow::OnMouseDown(button, point);
    state.m_bListBoxInDoubleClick = wasInDoubleClick;
    if (taken)
        return true;
    if (const JListRow* row = GetRow(m_SelectedRow); row && row->m_bExpandable) {
        if (row->m_bExpanded)
            CollapseRow(m_SelectedRow);
        else
            ExpandRow(m_SelectedRow);
    }
    NotifyParent(kCommandActivated);
    return true;
}

bool CJListBox::OnMouseWheel(int32_t delta, const CPoint& point)
{
    if (m_ShownRows > 1) {
        m_ScrollTarget = ClampScrollTarget(m_ScrollTarget - delta * GetRowHeight());
        return true;
    }
    if (m_ShownRows == 1)
        return OnKeyDown(delta < 1 ? kKeyCommandDown : kKeyCommandUp);
    return CJWindow::OnMouseWheel(delta, point);
}
