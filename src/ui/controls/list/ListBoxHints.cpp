// The hints of CJListBox: a row's tool tip, else its item's description,
// else its text (or its column's field) when the text does not fit.
#include "foundation/lists/VirtualArray.h"
#include "ui/controls/Header.h"
#include "ui/controls/list/ListBox.h"
#include "ui/windows/ToolkitFont.h"

namespace {

constexpr uint32_t kHintBelowPointer = 0;
constexpr uint32_t kHintOverText = 1;

} // namespace

bool CJListBox::UpdateHint(const CPoint& point)
{
    int32_t columnX = 0;
    const int32_t column = ColumnAtPoint(point, columnX);
    const int32_t row = m_bSelectionOnly ? m_SelectedRow : RowAtPoint(point);
    if (row < 0 || uint32_t(row) >= GetRowCount() || column == -1 || !m_pSource)
        return CJWindow::UpdateHint(point);

    CJString text;
    if (GetItemToolTip(text, row, column).IsNotEmpty()) {
        ShowHint(kHintBelowPointer, text, -1, -1);
        return true;
    }
    const Handle id = m_Rows[size_t(row)].m_Id;
    if (const CVirtualArray* array = m_pSource->GetSourceArray(); array && id < array->GetCount()) {
        const CJString& description = array->GetItemDescription(id);
        if (description.IsNotEmpty()) {
            ShowHint(kHintBelowPointer, description, -1, -1);
            return true;
        }
    }
    // A clipped text is shown whole, laid over the row where it starts.
    GetItemText(text, row);
    int32_t room = GetWidth();
    if (const CJHeader* header = GetHeader(); header && header->GetColumnCount() >= 2) {
        CJString field;
        GetTabField(field, text, uint32_t(column));
        text = field;
        room = header->GetColumnWidth(uint32_t(column));
    }
    const int32_t inset = GetTextInset();
    if (text.IsNotEmpty() && GetFontStringWidth(GetFont(), text) + 2 * inset > room) {
        const int32_t x = inset + GetScreenRect().left + columnX;
        const int32_t y = row * GetRowHeight() - m_ScrollPosition + inset + GetScreenRect().top + 2;
        ShowHint(kHintOverText, text, x, y);
        return true;
    }
    return CJWindow::UpdateHint(point);
}
