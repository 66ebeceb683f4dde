// The keys of CJListBox: the tree keys of a list with folders, navigation
// that skips disabled rows, and everything else to the type-ahead search.
#include <algorithm>

#include "platform/Clock.h"
#include "ui/controls/list/ListBox.h"
#include "ui/input/KeyboardState.h"

namespace {

// Offers a key to a chain of handlers in which the first to return true ends the search, so order
// decides who owns it: "+", "-", "*" and "/" command the tree in a list with folders and are typed
// characters elsewhere. Navigation scans for an enabled row, selects it through SelectIndex and
// drops the typed text, so the next character starts a new search.
constexpr uint32_t kKeyTab = 9;

} // namespace

bool CJListBox::OnKeyDown(uint32_t key)
{
    if (CJWindow::OnKeyDown(key))
        return true;
    if (m_bHasFolders && HandleTreeKey(key))
        return true;
    if (HandleNavigationKey(key))
        return true;
    if (key == kKeyTab) {
        // Tab steps to the next match only while there is typed text; otherwise it is left to the
        // caller.
        if (m_TypedText.IsEmpty())
            return false;
        m_TypedTime = platform::GetTickCount32();
        FindNextMatch();
        return true;
    }
    if (key == '/' && !m_bHasFolders) {
        // "/" completes the typed text to the selected path's next folder.
        CJString selected;
        GetSelectedText(selected);
        const uint32_t typedLength = m_TypedText.GetLength();
        if (typedLength < selected.GetLength()) {
            const int32_t slash = selected.FindChar(u'/', typedLength);
            if (slash >= 0) {
                // The slash is left out because TypeAhead appends it: "ma" typed on "Maps/Desert"
                // becomes "Maps" here and "Maps/" there.
                selected.Left(m_TypedText, uint32_t(slash));
                // Without a fresh time, TypeAhead could find the old one expired and empty the
                // completed text.
                m_TypedTime = platform::GetTickCount32();
            }
        }
    }
    return TypeAhead(key);
}

bool CJListBox::HandleTreeKey(uint32_t key)
{
    switch (key) {
    case kKeyCommandLeft:
        if (const JListRow* row = GetRow(m_SelectedRow)) {
            // An open folder closes first; a closed one or a plain item moves to its parent, and
            // at depth 0 nothing happens.
            if (row->m_bExpanded)
                CollapseRow(m_SelectedRow);
            else if (row->m_Depth > 0)
                SelectItemById(m_pSource->GetParent(row->m_Id), false);
        }
        return true;
    case kKeyCommandRight:
    case '+':
        ExpandRow(m_SelectedRow);
        return true;
    case '*':
        ExpandAll();
        return true;
    case '-':
        CollapseRow(m_SelectedRow);
        return true;
    case '/':
        CollapseAll();
        return true;
    default:
        return false;
    }
}

bool CJListBox::IsRowSelectable(int32_t row) const
{
    const JListRow* record = GetRow(row);
    return record && m_pSource && m_pSource->IsItemEnabled(record->m_Id);
}

int32_t CJListBox::FirstSelectableFrom(int32_t row) const
{
    for (row = std::max(row, 0); row < int32_t(m_Rows.size()); ++row)
        if (IsRowSelectable(row))
            return row;
    return -1;
}

int32_t CJListBox::LastSelectableAtOrBefore(int32_t row) const
{
    // A start past the end is pulled back to the last row; an empty list gives -1 at once.
    for (row = std::min(row, int32_t(m_Rows.size()) - 1); row >= 0; --row)
        if (IsRowSelectable(row))
            return row;
    return -1;
}

void CJListBox::SelectFromNavigation(int32_t row)
{
    SelectIndex(row, false);
    ClearTypedText();
}

bool CJListBox::HandleNavigationKey(uint32_t key)
{
    const int32_t count = int32_t(m_Rows.size());
    const int32_t selected = m_SelectedRow;
    const int32_t shown = int32_t(m_ShownRows);
    switch (key) {
    case kKeyCommandHome:
        SelectFromNavigation(FirstSelectableFrom(0));
        return true;
    case kKeyCommandEnd:
        SelectFromNavigation(LastSelectableAtOrBefore(count - 1));
        return true;
    case kKeyCommandUp:
        if (selected < 0)
            SelectFromNavigation(FirstSelectableFrom(0));
        else if (selected == 0)
            ClearTypedText();
        else
            SelectFromNavigation(LastSelectableAtOrBefore(selected - 1));
        return true;
    case kKeyCommandDown:
        if (selected < 0)
            SelectFromNavigation(FirstSelectableFrom(0));
        else if (selected >= count - 1)
            ClearTypedText();
        else
            SelectFromNavigation(FirstSelectableFrom(selected + 1));
        return true;
    case kKeyCommandPageUp:
        // With 10 rows shown and row 25 selected, the scan starts at 15 and runs down towards the
        // old row, so disabled rows shorten the jump.
        if (selected < 0 || selected < shown)
            SelectFromNavigation(FirstSelectableFrom(0));
        else
            SelectFromNavigation(FirstSelectableFrom(selected - shown));
        return true;
    case kKeyCommandPageDown:
        // From row 25 with 10 shown, a list of 40 aims at row 35 and scans upwards; a list of 30
        // goes to its last enabled row.
        if (selected + shown < count)
            SelectFromNavigation(
                selected < 0 ? FirstSelectableFrom(0) : LastSelectableAtOrBefore(selected + shown));
        else
            SelectFromNavigation(LastSelectableAtOrBefore(count - 1));
        return true;
    default:
        return false;
    }
}
