// Scrolling and sizing of CJListBox: the scroll target and the smooth glide
// of the drawn position towards it, the vertical scroll bar made and dropped
// on demand, and the box's size from its rows.
#include <algorithm>
#include <cstdlib>

#include "ui/controls/ScrollBar.h"
#include "ui/controls/list/ListBox.h"

int32_t CJListBox::ClampScrollTarget(int32_t pixels) const
{
    const int32_t largest
        = m_ShownRows < GetRowCount() ? GetRowHeight() * int32_t(GetRowCount() - m_ShownRows) : 0;
    return std::clamp(pixels, 0, std::max(largest, 0));
}

void CJListBox::ScrollTo(int32_t pixels)
{
    m_ScrollTarget = ClampScrollTarget(pixels);
    m_ScrollPosition = pixels;
    if (m_pScrollBar)
        m_pScrollBar->SetValue(float(pixels), true);
}

void CJListBox::StepSmoothScroll()
{
    if (m_ScrollPosition == m_ScrollTarget)
        return;
    const int32_t distance = m_ScrollTarget - m_ScrollPosition;
    const int32_t sign = distance < 0 ? -1 : 1;
    const int32_t rowHeight = GetRowHeight();
    if (std::abs(distance) > rowHeight)
        m_ScrollPosition = m_ScrollTarget - sign * rowHeight;
    else if (std::abs(distance) > kSmoothScrollStep)
        m_ScrollPosition += sign * kSmoothScrollStep;
    else
        m_ScrollPosition = m_ScrollTarget;
    if (m_pScrollBar)
        m_pScrollBar->SetValue(float(m_ScrollPosition), true);
}

void CJListBox::CenterSelection()
{
    if (m_SelectedRow < 0)
        return;
    int32_t first = m_SelectedRow - int32_t(m_ShownRows / 2);
    first = std::min(first, int32_t(GetRowCount()) - int32_t(m_ShownRows));
    first = std::max(first, 0);
    ScrollTo(first * GetRowHeight());
}

void CJListBox::SetVisibleRows(uint32_t rows)
{
    m_RequestedRows = rows;
    SetShownRowsFromCount();
    // The height is set for rows; the rectangle must not count them again.
    const bool rowsFromHeight = m_bRowsFromHeight;
    m_bRowsFromHeight = false;
    SetHeight(GetRowHeight() * int32_t(rows) + 2 * GetTextInset());
    m_bRowsFromHeight = rowsFromHeight;
    UpdateScrollBar();
}

void CJListBox::FitWidth()
{
    SetWidth(int32_t(std::min(m_Widest, m_WidthLimit)) + 2 * GetDialogUnit() + 3);
}

int32_t CJListBox::GetVisibleHeight() const
{
    return std::max(GetHeight() - 2 * GetTextInset(), 0);
}

CJScrollBar* CJListBox::CreateScrollBar()
{
    return new CJScrollBar(this, CJScrollBar::kVertical);
}

void CJListBox::UpdateScrollBar()
{
    if (GetWidth() == 0 || GetHeight() == 0 || m_bUpdatingScrollBar)
        return;
    const uint32_t rowCount = GetRowCount();
    const bool needed = m_ShownRows < rowCount && rowCount >= 2 && m_ShownRows >= 2;
    if (!needed) {
        if (m_pScrollBar) {
            CJScrollBar* bar = m_pScrollBar;
            m_pScrollBar = nullptr;
            delete bar;
        }
        return;
    }
    if (!m_pScrollBar) {
        // The bar is placed at the box's right edge and the box grows back to
        // include it; neither step may re-count the rows or re-enter here.
        m_bUpdatingScrollBar = true;
        const bool rowsFromHeight = m_bRowsFromHeight;
        m_bRowsFromHeight = false;
        SetMargin(0);
        m_pScrollBar = CreateScrollBar();
        SetWidth(GetWidth() - m_pScrollBar->GetWidth());
        AddChild(m_pScrollBar, kScrollBarPlacement);
        m_bRowsFromHeight = rowsFromHeight;
        m_bUpdatingScrollBar = false;
    } else if (m_pScrollBar->GetHeight() != GetHeight()) {
        m_pScrollBar->SetHeight(GetHeight());
    }
    m_pScrollBar->SetRange(0.0f, float(GetRowHeight() * int32_t(rowCount - m_ShownRows)));
    m_pScrollBar->SetLineStep(float(GetRowHeight()));
    m_pScrollBar->SetPageStep(float(GetHeight()));
}
