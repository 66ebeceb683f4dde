// The rows of CJListBox: building them from the source tree through the
// filter, expanding and collapsing folders, and listing a given item.
#include <algorithm>
#include <vector>

#include "foundation/lists/VirtualArray.h"
#include "foundation/text/CStringHelpers.h"
#include "objects/properties/ListFilter.h"
#include "ui/controls/Header.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/list/ListBox.h"
#include "ui/windows/ToolkitFont.h"

namespace {

// Deeper than any folder tree can be; only a broken parent chain gets here.
constexpr uint32_t kMaxTreeDepth = 4096;

// Searches depth first and stops at the first accepted item. An id below the array's count is an
// item for the filter to judge; an id from the count on is a folder to descend into. With 100
// items, id 40 goes to the filter and id 105 is searched.
bool HasAcceptedDescendantOf(const CVirtualTree& tree, const CVirtualArray& array, CListFilter& filter,
    CVirtualTree::Handle folder, uint32_t depth)
{
    // Bounds the recursion; a folder this deep counts as having nothing accepted.
    if (depth >= kMaxTreeDepth)
        return false;
    const uint32_t count = tree.GetChildCount(folder);
    for (uint32_t i = 0; i < count; ++i) {
        const CVirtualTree::Handle id = tree.GetChild(folder, i);
        // The same test as in AddChildren, so a folder is not kept for an item that would not be
        // listed.
        if (!tree.QueryItemFlag(id))
            continue;
        const bool accepted = id < array.GetCount()
            ? filter.AcceptsItem(array, id)
            : HasAcceptedDescendantOf(tree, array, filter, id, depth + 1);
        if (accepted)
            return true;
    }
    return false;
}

} // namespace

// --- contents ---------------------------------------------------------------------------------------

void CJListBox::SetContents(CVirtualTree* source, CListFilter* filter, bool rootEntry)
{
    m_pFilter = filter;
    // Read before the rows are cleared, because the selection is held as an index into them.
    const Handle remembered = GetSelectedId();
    m_pSource = source;
    m_ScrollTarget = 0;
    m_ScrollPosition = 0;
    if (m_pScrollBar)
        m_pScrollBar->SetValue(0.0f, true);
    // Cleared before rows are added: AddChildren shifts a selection at or behind the insertion
    // point, and -1 is left alone.
    m_SelectedRow = -1;
    m_bHasFolders = false;
    m_Rows.clear();
    if (source) {
        const Handle root = source->GetRoot();
        if (rootEntry) {
            JListRow row;
            row.m_Id = root;
            // Set without asking for children, so that ExpandRow does not refuse the root row. Its
            // children are then listed at depth 1.
            row.m_bExpandable = true;
            row.m_ParentId = root;
            row.m_LastChildMask = 1;
            m_Rows.push_back(row);
            ExpandRow(0);
        } else {
            AddChildren(root, 0, 0, 0);
            const CVirtualArray* array = source->GetSourceArray();
            // An array of 14 items is opened completely; one of 15 opens just the short levels
            // that AddChildren opens itself.
            if (array && array->GetCount() < kExpandAllBelowItems)
                ExpandAll();
        }
        MeasureWidest();
    }
    // Half as much again for a list with folders: 164 becomes 246. MeasureWidest starts from 0, so
    // running it later drops this addition.
    if (m_bHasFolders)
        m_Widest += m_Widest / 2;
    SetShownRowsFromCount();
    // Kept as it always was: an id is taken for a row count (a list of many
    // rows keeps the selected item, a short one may lose it).
    if (remembered < GetRowCount())
        SelectItemById(remembered, true);
    else
        SelectIndex(-1, true);
    UpdateScrollBar();
}

void CJListBox::SetArrayContents(CVirtualArray* array, CListFilter* filter)
{
    // The bridge is a member, so the source pointer kept by SetContents stays valid as long as the
    // list does.
    m_Bridge = CVirtualTreeToVirtualArrayBridge(array);
    SetContents(&m_Bridge, filter, false);
}

void CJListBox::AttachHeader(CJHeader* header)
{
    m_Header = header;
    m_pSortCommand = nullptr;
    if (header) {
        // A click on the header runs SortAll. The pointer is kept so that the destructor can
        // recognise its own command.
        m_pSortCommand = new CObjectFunctionCommand<CJListBox>(this, &CJListBox::SortAll);
        header->SetClickCommand(m_pSortCommand);
    }
}

bool CJListBox::AcceptsChild(Handle id) const
{
    CVirtualArray* array = m_pSource->GetSourceArray();
    if (!array || !m_pFilter)
        return true;
    if (id < array->GetCount()) {
        // The "none" entry of a list offers no choice, so it is never filtered out.
        if (id == 0) {
            // Just entry 0 gets this exception; when its name is null the filter decides.
            const char* name = array->GetItemName(0);
            if (name && FindNoCase(name, "none"))
                return true;
        }
        return m_pFilter->AcceptsItem(*array, id);
    }
    // From here on the id is a folder. Either its contents decide, which may search the whole
    // subtree, or its path does.
    if (m_pFilter->HidesEmptyFolders())
        return HasAcceptedDescendant(id);
    CJString path;
    m_pSource->GetPath(path, id);
    return m_pFilter->AcceptsFolder(path.GetCString());
}

bool CJListBox::HasAcceptedDescendant(Handle folder) const
{
    const CVirtualArray* array = m_pSource->GetSourceArray();
    if (!array || !m_pFilter)
        return m_pSource->GetChildCount(folder) > 0;
    return HasAcceptedDescendantOf(*m_pSource, *array, *m_pFilter, folder, 0);
}

// Gathers the accepted children, inserts them as one run, sorts them and marks the last one. It
// can recurse through ExpandRow, so more rows may be added than the returned number, which counts
// the direct children.
uint32_t CJListBox::AddChildren(Handle parent, uint32_t depth, uint32_t firstRow, uint32_t mask)
{
    // The run is gathered first and inserted at once, so a large level moves
    // the rows behind it only once.
    std::vector<JListRow> run;
    const uint32_t count = m_pSource->GetChildCount(parent);
    for (uint32_t i = 0; i < count; ++i) {
        const Handle id = m_pSource->GetChild(parent, i);
        if (!m_pSource->QueryItemFlag(id) || !AcceptsChild(id))
            continue;
        JListRow row;
        row.m_Id = id;
        row.m_bExpandable = m_pSource->GetChildCount(id) > 0;
        row.m_Depth = depth;
        row.m_ParentId = parent;
        // The parent's bits are inherited, since they tell which lines of the upper levels stop;
        // the row's own bit follows after sorting.
        row.m_LastChildMask = mask;
        run.push_back(row);
    }
    const uint32_t inserted = uint32_t(run.size());
    if (inserted == 0)
        return 0;
    firstRow = std::min(firstRow, GetRowCount());
    m_Rows.insert(m_Rows.begin() + firstRow, run.begin(), run.end());
    // The selection follows its item.
    if (m_SelectedRow >= int32_t(firstRow))
        m_SelectedRow += int32_t(inserted);
    // Sorting comes before the mark below, because it decides which row ends the run.
    SortRows(firstRow, inserted);
    // The mask has 32 bits, so deeper levels get no mark. A last child at depth 2 under a parent
    // with mask 2 ends up with 2 | 4 = 6. The bit has to be set before ExpandRow hands the mask on
    // to the row's children.
    if (depth < 32)
        m_Rows[firstRow + inserted - 1].m_LastChildMask |= 1u << depth;
    // Short levels open by themselves.
    if (inserted <= 2)
        ExpandRow(int32_t(firstRow + inserted - 1));
    return inserted;
}

void CJListBox::MeasureWidest()
{
    m_Widest = 0;
    m_bHasFolders = false;
    CJString text;
    for (int32_t row = 0; row < int32_t(m_Rows.size()); ++row) {
        const int32_t width = GetFontStringWidth(GetFont(), GetItemText(text, row));
        m_Widest = std::max(m_Widest, uint32_t(std::max(width, 0)));
        if (m_Rows[size_t(row)].m_bExpandable)
            m_bHasFolders = true;
    }
    // The flag must be up to date here, because GetIconWidth answers 0 without it. A widest text
    // of 100, icons of 16 and an indent of 12 give 100 + 16 + 48 = 164, whatever the real depth of
    // the rows.
    if (m_bHasFolders)
        m_Widest += uint32_t(GetIconWidth() + 4 * GetIndentWidth());
}

// --- expanding and collapsing ----------------------------------------------------------------------

void CJListBox::ExpandRow(int32_t row)
{
    if (row < 0 || uint32_t(row) >= m_Rows.size())
        return;
    JListRow& record = m_Rows[size_t(row)];
    if (record.m_bExpanded || !record.m_bExpandable)
        return;
    record.m_bExpanded = true;
    // A copy, because inserting rows can move the vector's storage and leave the reference
    // dangling.
    const JListRow copy = record;
    AddChildren(copy.m_Id, copy.m_Depth + 1, uint32_t(row) + 1, copy.m_LastChildMask);
    SetShownRowsFromCount();
    UpdateScrollBar();
}

void CJListBox::CollapseRow(int32_t row)
{
    if (row < 0 || uint32_t(row) >= m_Rows.size() || !m_Rows[size_t(row)].m_bExpanded) {
        UpdateScrollBar();
        return;
    }
    m_Rows[size_t(row)].m_bExpanded = false;
    // The listed descendants are the deeper rows that follow.
    const uint32_t depth = m_Rows[size_t(row)].m_Depth;
    // For depths 0, 1, 2, 1, 0 collapsing row 0 stops at row 4 and removes three rows. A selection
    // on row 4 becomes row 1; one on row 2 is cleared without a notification. The expanded states
    // of the removed rows are lost with them.
    size_t end = size_t(row) + 1;
    while (end < m_Rows.size() && m_Rows[end].m_Depth > depth)
        ++end;
    const int32_t first = row + 1;
    const int32_t removed = int32_t(end) - first;
    m_Rows.erase(m_Rows.begin() + first, m_Rows.begin() + int32_t(end));
    // The selection follows its item, or is cleared when the item went away.
    if (m_SelectedRow >= first + removed)
        m_SelectedRow -= removed;
    else if (m_SelectedRow >= first)
        m_SelectedRow = -1;
    SetShownRowsFromCount();
    // Fewer rows allow less scrolling; the drawn position then follows the target through
    // StepSmoothScroll.
    m_ScrollTarget = ClampScrollTarget(m_ScrollTarget);
    UpdateScrollBar();
}

void CJListBox::ExpandAll()
{
    // The size is read again on each pass, so rows inserted behind the current one are visited and
    // opened in turn.
    for (size_t row = 0; row < m_Rows.size(); ++row)
        if (m_Rows[row].m_bExpandable && !m_Rows[row].m_bExpanded)
            ExpandRow(int32_t(row));
}

void CJListBox::CollapseAll()
{
    // Collapsing a row removes its listed descendants, so the next index is already the next row
    // outside that branch.
    for (size_t row = 0; row < m_Rows.size(); ++row)
        if (m_Rows[row].m_bExpanded)
            CollapseRow(int32_t(row));
}

int32_t CJListBox::FindRowById(Handle id) const
{
    for (size_t row = 0; row < m_Rows.size(); ++row)
        if (m_Rows[row].m_Id == id)
            return int32_t(row);
    return -1;
}

void CJListBox::EnsureItemShown(Handle id)
{
    if (!m_pSource || id == kNoId)
        return;
    const Handle root = m_pSource->GetRoot();
    if (id == root || m_pSource->GetChildCount(root) == 0)
        return;
    // The ancestors up to the first listed one (or the root), then each
    // expanded from the top down.
    std::vector<Handle> chain;
    // Climbs from the item's parent. If A is listed and the item lies in A / B / C, the chain is
    // C, B, A. The length limit ends a parent chain that runs in a circle.
    for (Handle parent = m_pSource->GetParent(id); chain.size() < kMaxTreeDepth;
         parent = m_pSource->GetParent(parent)) {
        chain.push_back(parent);
        if (parent == root || parent == kNoId || FindRowById(parent) >= 0)
            break;
    }
    // Top down, because a folder has a row only once its parent is expanded. An ancestor without a
    // row, such as an unlisted root or a filtered folder, is passed over, so the item may still
    // end up unlisted.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const int32_t row = FindRowById(*it);
        if (row >= 0)
            ExpandRow(row);
    }
}
