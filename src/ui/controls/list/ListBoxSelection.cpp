// The selection of CJListBox and the texts of its rows.
#include "ui/controls/ScrollBar.h"
#include "ui/controls/list/ListBox.h"

// Keeps the selection as a row index and translates it to and from the source's item ids.
// SelectIndex checks the row, stores it, moves the scroll target just far enough to show it, and
// tells the parent if the row changed and the call is not quiet. SelectItemById finds the row and
// ends there too.
void CJListBox::SelectIndex(int32_t row, bool quiet)
{
    const int32_t previous = m_SelectedRow;
    if (m_Rows.empty()) {
        row = -1;
    } else {
        // A row that does not exist changes nothing, like a disabled one.
        if (row < -1 || row >= int32_t(m_Rows.size()))
            return;
        if (row >= 0 && !m_pSource->IsItemEnabled(m_Rows[size_t(row)].m_Id))
            return;
    }
    m_SelectedRow = row;
    if (row >= 0) {
        const int32_t rowHeight = GetRowHeight();
        const int32_t top = row * rowHeight - m_ScrollPosition;
        if (top < 0)
            m_ScrollTarget = ClampScrollTarget(m_ScrollPosition + top);
        const int32_t visibleHeight = GetVisibleHeight();
        // With rows of 20 pixels, 100 visible and position 0, row 7 has top 140 and below 60, so
        // the target becomes 60.
        const int32_t below = top - visibleHeight + rowHeight;
        if (visibleHeight != 0 && below > 0)
            m_ScrollTarget = ClampScrollTarget(m_ScrollPosition + below);
    }
    // A one-row box (a combo box) has nothing to glide through.
    if (m_ShownRows <= 1) {
        m_ScrollPosition = m_ScrollTarget;
        if (m_pScrollBar)
            m_pScrollBar->SetValue(float(m_ScrollPosition), true);
    }
    if (m_SelectedRow != previous && !quiet)
        NotifyParent(kCommandChanged);
}

void CJListBox::SelectItemById(Handle id, bool quiet)
{
    if (id == kNoId) {
        SelectIndex(-1, quiet);
        return;
    }
    int32_t row = FindRowById(id);
    // An item without a row is shown first, then looked up again for its new index.
    if (row < 0) {
        EnsureItemShown(id);
        row = FindRowById(id);
    }
    SelectIndex(row, quiet);
}

CJListBox::Handle CJListBox::GetSelectedId() const
{
    const JListRow* row = GetRow(m_SelectedRow);
    return row ? row->m_Id : kNoId;
}

CJString& CJListBox::GetSelectedText(CJString& out) const
{
    return GetItemText(out, m_SelectedRow);
}

CJString& CJListBox::GetItemText(CJString& out, int32_t row) const
{
    const JListRow* record = GetRow(row);
    if (!record || !m_pSource) {
        out.Empty();
        return out;
    }
    return m_pSource->GetDisplayName(out, record->m_Id);
}

CJString& CJListBox::GetItemToolTip(CJString& out, int32_t, int32_t) const
{
    // An empty tip sends UpdateHint on to the item's description.
    out.Empty();
    return out;
}
