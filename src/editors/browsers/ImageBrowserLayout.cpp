// The image browser's flow layout: cells left to right from the margin,
// a new row when the next cell would pass the client width less the
// margin, each row's cells ending on one line.
#include "editors/browsers/ImageBrowser.h"

#include "editors/browsers/ImageBrowserCell.h"

void CImageBrowser::LayoutCells()
{
    if (!m_bLayoutNeeded)
        return;
    const int32_t margin = GetMargin();
    const int32_t limit = GetClientWidth() - margin;
    int32_t x = margin;
    int32_t y = margin;
    uint32_t rowHeight = 0;
    uint32_t rowStart = 0;
    int32_t widest = 0;
    const uint32_t count = uint32_t(m_Cells.size());
    for (uint32_t i = 0; i < count; ++i) {
        ImageBrowserCell& cell = *m_Cells[i];
        // Unsigned: a window narrower than its margins never breaks a row.
        if (x > margin && uint32_t(x) + cell.m_Width > uint32_t(limit)) {
            AlignRow(rowStart, i - 1, rowHeight);
            y += int32_t(rowHeight);
            x = margin;
            rowHeight = 0;
            rowStart = i;
        }
        cell.m_CellRect.Set(x, y, x + int32_t(cell.m_Width), y + int32_t(cell.m_Height));
        cell.m_RowOffset = 0;
        rowHeight = cell.m_Height > rowHeight ? cell.m_Height : rowHeight;
        widest = cell.m_CellRect.right > widest ? cell.m_CellRect.right : widest;
        x += int32_t(cell.m_Width);
    }
    int32_t contentHeight = margin;
    if (count > 0) {
        AlignRow(rowStart, count - 1, rowHeight);
        contentHeight = y + int32_t(rowHeight) + margin;
    }
    const JWindowScrollData* scroll = GetScrollData();
    const int32_t oldWidth = scroll ? scroll->m_ContentWidth : 0;
    const int32_t oldHeight = scroll ? scroll->m_ContentHeight : 0;
    if (oldWidth != widest || oldHeight != contentHeight)
        SetContentSize(widest, contentHeight);
    m_bLayoutNeeded = false;
}

void CImageBrowser::AlignRow(uint32_t first, uint32_t last, uint32_t rowHeight)
{
    for (uint32_t i = first; i <= last && i < m_Cells.size(); ++i) {
        ImageBrowserCell& cell = *m_Cells[i];
        const int32_t drop = int32_t(rowHeight - cell.m_Height);
        cell.m_CellRect.bottom += drop;
        cell.m_RowOffset = drop;
    }
}
