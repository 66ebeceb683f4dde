/*
 * Manages a row of columns whose widths are the master data: LayoutColumns derives each left edge
 * from the widths before it. A drag is decided once, at its start, as either resizing an edge or
 * pressing a column, and OnMouseUp turns a press that ends over the same column into a choice of
 * sort column. Width changes go through SetColumnWidth, which limits them, lays out again and then
 * tells the listeners; loading from the settings file lays out without telling anyone. Listeners
 * may destroy the header, so a CToolkitDispatchScope is asked after such calls before members are
 * touched again.
 */
#include "ui/controls/Header.h"

#include <cstdlib>
#include <string>

#include "foundation/math/Rect.h"
#include "foundation/system/IniSettings.h"
#include "graphics/frames/proxies/ClippedProxyFrame.h"
#include "graphics/frames/FrameInterface.h"
#include "objects/messages/Command.h"
#include "platform/IniFile.h"
#include "ui/windows/ToolkitFont.h"
#include "ui/windows/ToolkitState.h"

namespace {

// OnMouseDrag receives a mask of buttons, but OnMouseUp a button index, which is shifted into a
// bit before it is compared with this.
constexpr uint32_t kLeftButtonBit = 1;

// A column named Size is stored as "Size Column Width". Columns with equal names share one entry,
// and renaming a column loses its saved width.
std::string WidthKeyOf(const CJHeaderColumn& column)
{
    return std::string(column.m_Name.GetCString()) + " Column Width";
}

} // namespace

CJHeader::CJHeader(CJWindow* themeSpecifier)
    : CJWindow(themeSpecifier, "~CJHeader")
{
    // The extra pixel is the bottom row, where Draw puts the line under the titles.
    SetSize(100, GetFontPointSizeInPixels(GetFont()) + 1);
}

CJHeader::~CJHeader()
{
    FreeColumns();
}

void CJHeader::FreeColumns()
{
    while (!m_Columns.empty())
        m_Columns.pop_back();
}

void CJHeader::AddColumn(const CJString& name, int32_t width, CFont* font, uint32_t alignment,
    uint32_t compareKind, uint32_t descending, int32_t extra)
{
    auto column = std::make_unique<CJHeaderColumn>();
    if (!m_Columns.empty()) {
        const CJHeaderColumn& previous = *m_Columns.back();
        // The new column starts where the previous one ends: after one at 50 with width 80 it
        // starts at 130. The stretching to m_FillWidth is left to the next LayoutColumns.
        column->m_X = uint32_t(int64_t(previous.m_X) + previous.m_Width);
    }
    column->m_Width = width;
    // A header without width yet gives every column the fraction 0.
    column->m_WidthFraction = GetWidth() > 0 ? float(width) / float(GetWidth()) : 0.0f;
    column->m_Name = name;
    column->m_pFont = font ? font : GetFont();
    column->m_Alignment = alignment;
    column->m_CompareKind = compareKind;
    column->m_Descending = descending;
    column->m_Extra = extra;
    m_Columns.push_back(std::move(column));
}

// Answers null for an index past the end. Each column is its own heap object, so the pointer stays
// good when more columns are added, until FreeColumns.
const CJHeaderColumn* CJHeader::GetColumn(uint32_t index) const
{
    return index < m_Columns.size() ? m_Columns[index].get() : nullptr;
}

int32_t CJHeader::GetColumnWidth(uint32_t index) const
{
    const CJHeaderColumn* column = GetColumn(index);
    return column ? column->m_Width : 0;
}

bool CJHeader::GetColumnCompareKind(uint32_t index) const
{
    const CJHeaderColumn* column = GetColumn(index);
    return column && column->m_CompareKind == 0;
}

uint32_t CJHeader::IsColumnDescending(uint32_t index) const
{
    const CJHeaderColumn* column = GetColumn(index);
    return column ? column->m_Descending : 0;
}

void CJHeader::SetColumnDescending(uint32_t index, uint32_t descending)
{
    if (index < m_Columns.size())
        m_Columns[index]->m_Descending = descending;
}

void CJHeader::SetColumnResizable(uint32_t index, bool resizable)
{
    if (index < m_Columns.size())
        m_Columns[index]->m_bResizable = resizable;
}

void CJHeader::LayoutColumns()
{
    int64_t x = 0;
    for (const std::unique_ptr<CJHeaderColumn>& column : m_Columns) {
        column->m_X = uint32_t(x);
        x += column->m_Width;
    }
    // The last column takes up what is left, growing or shrinking: with a fill width of 300 and a
    // left edge of 180 it becomes 120 wide. A fill width of 0 turns this off, and a last column
    // starting at or beyond the fill width keeps its own.
    if (m_FillWidth != 0 && !m_Columns.empty()) {
        CJHeaderColumn& last = *m_Columns.back();
        if (last.m_X < m_FillWidth)
            last.m_Width = int32_t(m_FillWidth - last.m_X);
    }
}

void CJHeader::SetColumnWidth(uint32_t index, int32_t width, bool keepInside)
{
    const uint32_t count = GetColumnCount();
    if (index >= count)
        return;
    if (keepInside) {
        if (width < kMinimumColumnWidth)
            width = kMinimumColumnWidth;
        // The last column is exempt because LayoutColumns sets its width anyway. With a fill width
        // of 300, a minimum of 10 and another column of 100, the room is 290 and this column is
        // held to 190.
        if (m_FillWidth != 0 && count > 1 && index != count - 1) {
            // The other columns before the last one stay as they are, and the
            // last keeps a sliver that can still be grabbed.
            int64_t others = 0;
            for (uint32_t i = 0; i + 1 < count; ++i)
                if (i != index)
                    others += m_Columns[i]->m_Width;
            const int64_t room = int64_t(m_FillWidth) - kMinimumColumnWidth;
            if (others + width > room)
                width = int32_t(room - others);
        }
    }
    m_Columns[index]->m_Width = width;
    // Laid out before anyone is told, so that listeners read the final positions.
    LayoutColumns();

    // The parent, its command handler or the width command may close the header.
    CToolkitDispatchScope scope(this);
    NotifyParent(kCommandChanged);
    if (scope.IsWindowGone())
        return;
    if (CJWindow* parent = GetParent())
        parent->OnCommand(this, kCommandChanged);
    // The scope is asked first; the command pointer is a member and must not be read once the
    // header is gone.
    if (!scope.IsWindowGone() && m_pWidthCommand)
        m_pWidthCommand->Execute();
}

void CJHeader::ResizeColumnBy(uint32_t index, int32_t delta, bool keepInside)
{
    // An index past the end counts as width 0 here and is then dropped by SetColumnWidth.
    SetColumnWidth(index, int32_t(int64_t(GetColumnWidth(index)) + delta), keepInside);
}

// The widths are stored under the parent's section, so a header without a parent neither saves nor
// loads.
const char* CJHeader::GetSettingsSection() const
{
    const CJWindow* parent = GetParent();
    return parent ? parent->GetLayoutSection() : nullptr;
}

void CJHeader::SaveColumnWidths()
{
    const std::string& file = GetToolkitSettingsFile();
    const char* section = GetSettingsSection();
    if (file.empty() || !section)
        return;
    for (const std::unique_ptr<CJHeaderColumn>& column : m_Columns)
        WriteIniInt(file.c_str(), section, WidthKeyOf(*column).c_str(), column->m_Width);
}

void CJHeader::LoadColumnWidths()
{
    const std::string& file = GetToolkitSettingsFile();
    const char* section = GetSettingsSection();
    if (file.empty() || !section)
        return;
    const platform::ProfileReadScope readTogether;
    for (const std::unique_ptr<CJHeaderColumn>& column : m_Columns) {
        // The current width is the default, so a column without an entry in the file keeps the
        // width it has.
        int32_t width = ReadIniInt(file.c_str(), section, WidthKeyOf(*column).c_str(), column->m_Width);
        // The settings file is outside data: a negative width would fold the
        // layout back on itself, and a resizable column must stay grabbable.
        const int32_t least = column->m_bResizable ? kMinimumColumnWidth : 0;
        if (width < least)
            width = least;
        column->m_Width = width;
    }
    LayoutColumns();
}

void CJHeader::SetClickCommand(CCommand* command)
{
    m_pClickCommand.reset(command);
}

void CJHeader::SetWidthCommand(CCommand* command)
{
    m_pWidthCommand.reset(command);
}

int32_t CJHeader::HitTestEdge(const CPoint& point) const
{
    for (uint32_t i = 0; i < m_Columns.size(); ++i) {
        const CJHeaderColumn& column = *m_Columns[i];
        if (!column.m_bResizable)
            continue;
        // The last pixel inside the column, where Draw puts the separator: 129 for a column at 50
        // with width 80. If two edges are within reach, the left one wins.
        const int64_t edge = int64_t(column.m_X) + column.m_Width - 1;
        if (std::llabs(int64_t(point.x) - edge) < kEdgeGrabDistance)
            return int32_t(i);
    }
    return -1;
}

// Looks at x only. With widths 50 and 80, x = 50 still belongs to column 0, 51 to 130 to column 1,
// and 131 gives -1.
int32_t CJHeader::ColumnAt(const CPoint& point) const
{
    int64_t right = 0;
    for (uint32_t i = 0; i < m_Columns.size(); ++i) {
        right += m_Columns[i]->m_Width;
        if (right >= point.x)
            return int32_t(i);
    }
    return -1;
}

bool CJHeader::OnMouseDrag(const CPoint& point, const CPoint& delta, uint32_t buttons, CSequence** cursor)
{
    if (!(buttons & kLeftButtonBit))
        return CJWindow::OnMouseDrag(point, delta, buttons, cursor);
    // No button captured yet marks the first event of a drag. Later events keep the choice made
    // here, so a resize goes on even when the pointer strays from the edge. Edges are tested first
    // because they lie inside the columns and would otherwise count as a press.
    if (GetCapturedButtons() == 0) {
        CPoint local;
        ScreenToContentPoint(point, local);
        m_ResizedColumn = HitTestEdge(local);
        m_bColumnPressed = false;
        m_PressedColumn = -1;
        if (m_ResizedColumn < 0) {
            m_PressedColumn = ColumnAt(local);
            m_bColumnPressed = m_PressedColumn >= 0;
        }
    }
    if (m_ResizedColumn >= 0) {
        ResizeColumnBy(uint32_t(m_ResizedColumn), delta.x, true);
        if (cursor)
            *cursor = GetCursorByIndex(kSizingCursor);
        return true;
    }
    if (m_bColumnPressed) {
        CPoint local;
        ScreenToContentPoint(point, local);
        // Renewed with each move, so sliding off the column and back again still counts as a click
        // on release.
        m_bOverPressedColumn = ColumnAt(local) == m_PressedColumn;
        return true;
    }
    return CJWindow::OnMouseDrag(point, delta, buttons, cursor);
}

bool CJHeader::OnMouseUp(uint32_t button, const CPoint& point)
{
    CToolkitDispatchScope scope(this);
    if ((1u << button) == kLeftButtonBit) {
        m_ResizedColumn = -1;
        if (m_bColumnPressed) {
            m_bColumnPressed = false;
            if (m_bOverPressedColumn && m_PressedColumn >= 0) {
                const uint32_t pressed = uint32_t(m_PressedColumn);
                // Only a click on the column already sorted by flips its direction, 0 to 1 or 1 to
                // 0. A click on another column selects it and keeps the direction it had.
                if (pressed == m_SortColumn && pressed < m_Columns.size())
                    m_Columns[pressed]->m_Descending ^= 1u;
                m_SortColumn = pressed;
                m_PressedColumn = -1;
                if (CJWindow* parent = GetParent())
                    parent->OnCommand(this, kCommandActivated);
                // Returns without the base call, which would run on a destroyed header.
                if (scope.IsWindowGone())
                    return true;
                if (m_pClickCommand)
                    m_pClickCommand->Execute();
                if (scope.IsWindowGone())
                    return true;
            }
        }
    }
    return CJWindow::OnMouseUp(button, point);
}

void CJHeader::OnMouseCaptureCancelled(uint32_t buttons)
{
    // Escape or deactivation: a later release must not pick the column.
    if (buttons & kLeftButtonBit) {
        m_ResizedColumn = -1;
        m_bColumnPressed = false;
        m_bOverPressedColumn = false;
        m_PressedColumn = -1;
    }
    CJWindow::OnMouseCaptureCancelled(buttons);
}

CSequence* CJHeader::GetCursor(const CPoint& point)
{
    return HitTestEdge(point) >= 0 ? GetCursorByIndex(kEdgeCursor) : CJWindow::GetCursor(point);
}

void CJHeader::DrawColumn(CFrameInterface* frame, const CJHeaderColumn& column)
{
    const int32_t left = int32_t(column.m_X);
    const int32_t margin = int32_t(m_TextMargin);
    // With left edge 100, width 80, margin 4 and a text 30 wide, the text starts at 104 on the
    // left, at 125 centred and at 146 on the right. Alignments other than 1 and 2 count as left.
    int32_t x = left + margin;
    if (column.m_Alignment == 1)
        x = left + column.m_Width / 2 - GetFontStringWidth(column.m_pFont, column.m_Name) / 2;
    else if (column.m_Alignment == 2)
        x = left + column.m_Width - margin - GetFontStringWidth(column.m_pFont, column.m_Name);
    const int32_t y = (GetHeight() - GetFontLineHeight(column.m_pFont)) / 2;

    auto* proxy = dynamic_cast<COffsetClippedProxyFrame*>(frame);
    CRect saved;
    if (proxy) {
        proxy->GetRect(saved);
        CRect clip;
        // Cuts a long name off at its column's edge. The intersection keeps the text inside the
        // area the caller allowed.
        clip.Intersect(saved, CRect { left, 0, left + column.m_Width, GetHeight() });
        proxy->SetClipRectangle(clip);
    }
    DrawFontString(column.m_pFont, frame, x, y, column.m_Name);
    // Put back so that the next column is not clipped to this one's area as well.
    if (proxy)
        proxy->SetClipRectangle(saved);
}

void CJHeader::Draw(CFrameInterface* frame)
{
    const int32_t bottom = GetHeight() - 1;
    for (const std::unique_ptr<CJHeaderColumn>& column : m_Columns) {
        DrawColumn(frame, *column);
        // Only columns that can be resized get a separator. It is drawn after the text, whose clip
        // includes that pixel column.
        if (column->m_bResizable) {
            const int32_t edge = int32_t(column->m_X) + column->m_Width - 1;
            frame->DrawLine(edge, 0, edge, bottom, m_HighlightColor);
        }
    }
    frame->DrawLine(0, bottom, GetWidth() - 1, bottom, m_HighlightColor);
}
