// Construction, metrics, the row array and the window overrides of
// CJListBox that belong to no other file.
#include "ui/controls/list/ListBox.h"

#include <algorithm>

#include "foundation/lists/VirtualArray.h"
#include "ui/controls/Header.h"
#include "ui/controls/ScrollBar.h"
#include "ui/windows/ToolkitFont.h"

// Builds the list window, answers its measurements, maps screen points to rows and columns, and
// keeps the shown row count in step with the box height. Both constructors end in Construct, which
// fills the rows first and derives the box size from them. Later the direction turns round:
// SetRect derives the row count from the height. Hit testing and layout share the row height, so a
// change to that metric moves both.
CJListBox::CJListBox(
    CJWindow* themeSpecifier, CVirtualTree* source, CListFilter* filter, uint32_t width, int32_t sort)
    : CJWindow(themeSpecifier, "~CJListBox")
{
    Construct(source, filter, width, sort, false, nullptr);
}

CJListBox::CJListBox(
    CJWindow* themeSpecifier, CVirtualArray* array, CListFilter* filter, uint32_t width, int32_t sort)
    : CJWindow(themeSpecifier, "~CJListBox")
{
    Construct(nullptr, filter, width, sort, true, array);
}

void CJListBox::Construct(CVirtualTree* source, CListFilter* filter, uint32_t width, int32_t sort,
    bool fromArray, CVirtualArray* array)
{
    SetTabStop(true);
    SetAlwaysFramed(true);
    const int32_t u = GetDialogUnit();
    // The limit in pixels: with a dialog unit of 3, a width of 40 gives 120.
    m_WidthLimit = uint32_t(u) * width;
    m_Sort = sort;
    // The row height is needed while the contents are measured.
    m_RowSpacing = 2 * u;
    if (fromArray) {
        if (array)
            SetArrayContents(array, filter);
    } else if (source) {
        SetContents(source, filter, false);
    }
    // Virtual calls made during construction reach this class's versions, so a derived list's row
    // height has no effect on this first size.
    SetSize(int32_t(std::min(m_Widest, m_WidthLimit)) + 2 * u + 3,
        int32_t(m_ShownRows) * GetRowHeight() + 2 * GetTextInset());
    // Turned on after the first sizing, where the height follows from the rows and must not set
    // their number.
    m_bRowsFromHeight = true;
}

CJListBox::~CJListBox()
{
    // A header that outlives the list must not sort a deleted list.
    CJHeader* header = GetHeader();
    // The command is compared because the header may have been given another one since, which has
    // to stay.
    if (header && m_pSortCommand && header->GetClickCommand() == m_pSortCommand)
        header->SetClickCommand(nullptr);
}

CJHeader* CJListBox::GetHeader() const
{
    return static_cast<CJHeader*>(m_Header.Get());
}

const JListRow* CJListBox::GetRow(int32_t row) const
{
    return row >= 0 && uint32_t(row) < m_Rows.size() ? &m_Rows[size_t(row)] : nullptr;
}

// --- metrics --------------------------------------------------------------------------------------

int32_t CJListBox::GetRowHeight() const
{
    return GetFontLineHeight(GetFont()) + m_RowSpacing;
}

int32_t CJListBox::GetRowSpacing() const
{
    return m_RowSpacing;
}

int32_t CJListBox::GetIndentWidth() const
{
    return 4 * GetDialogUnit();
}

int32_t CJListBox::GetTextInset() const
{
    return GetDialogUnit() + 1;
}

// --- points ---------------------------------------------------------------------------------------

int32_t CJListBox::RowAtPoint(const CPoint& screenPoint) const
{
    if (m_ShownRows == 0)
        return -1;
    CPoint local;
    ScreenToContentPoint(screenPoint, local);
    // With a scroll position of 42, y 10, a unit of 3 and rows 21 high this is 49 / 21, row 2. The
    // division truncates towards zero, so a point slightly above the first row still answers 0.
    return (m_ScrollPosition + local.y - GetDialogUnit()) / GetRowHeight();
}

int32_t CJListBox::ColumnAtPoint(const CPoint& screenPoint, int32_t& columnX) const
{
    columnX = 0;
    const CJHeader* header = GetHeader();
    if (!header || header->GetColumnCount() < 2)
        return 0;
    CPoint local;
    ScreenToContentPoint(screenPoint, local);
    int32_t left = 0;
    for (uint32_t column = 0; column < header->GetColumnCount(); ++column) {
        const int32_t right = left + header->GetColumnWidth(column);
        // A shared edge belongs to the column on its left: with widths 50 and 70, x 50 is column 0
        // and x 51 is column 1 with its left edge at 50.
        if (right >= local.x) {
            columnX = left;
            return int32_t(column);
        }
        left = right;
    }
    return -1;
}

// --- window overrides -----------------------------------------------------------------------------

void CJListBox::OnCommand(CJWindow* sender, uint32_t code)
{
    // Without the null test a null sender would match a list that has no scroll bar.
    if (sender && sender == m_pScrollBar && code == kCommandChanged) {
        ScrollTo(int32_t(m_pScrollBar->GetValue()));
        return;
    }
    CJWindow::OnCommand(sender, code);
}

void CJListBox::SetRect(const CRect& rect)
{
    CJWindow::SetRect(rect);
    if (m_bRowsFromHeight) {
        // Whole rows only: a height of 113 with insets of 4 and rows 21 high gives 105 / 21 = 5. A
        // box lower than its insets gives a negative number, cut to 0 below.
        const int32_t rows = (GetHeight() - 2 * GetTextInset()) / GetRowHeight();
        m_RequestedRows = uint32_t(std::max(rows, 0));
        SetShownRowsFromCount();
    }
    if (m_pScrollBar && m_pScrollBar->GetRect().right != GetWidth()) {
        const CRect& bar = m_pScrollBar->GetRect();
        // The bar keeps its width and vertical extent and moves to the new right edge.
        m_pScrollBar->SetRect({ GetWidth() - bar.GetWidth(), bar.top, GetWidth(), bar.bottom });
    }
    UpdateScrollBar();
}

void CJListBox::SetShownRowsFromCount()
{
    m_ShownRows = std::min(m_RequestedRows, GetRowCount());
}

CJString& GetTabField(CJString& out, const CJString& text, uint32_t field)
{
    uint32_t start = 0;
    for (uint32_t i = 0; i < field; ++i) {
        const int32_t tab = text.FindChar(u'\t', start);
        if (tab < 0) {
            out.Empty();
            return out;
        }
        // The next field starts behind the tab: in "ab", tab, "c", field 1 starts at 3.
        start = uint32_t(tab) + 1;
    }
    const int32_t end = text.FindChar(u'\t', start);
    if (end < 0)
        return text.Mid(out, start);
    return text.MidN(out, start, uint32_t(end) - start);
}
