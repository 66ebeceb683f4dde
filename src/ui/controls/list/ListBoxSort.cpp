// Sorting the rows of CJListBox: by the display name, or by the field of the
// header's sort column (numeric for a column of compare kind 0), ascending
// or descending. Each row's key is made once per sort, not per comparison.
#include <algorithm>
#include <vector>

#include "ui/controls/Header.h"
#include "ui/controls/list/ListBox.h"

namespace {

// The characters a numeric column compares; "9 kb" counts as 9.
constexpr const char* kNumericChars = "0123456789.";

struct SortKeyRules {
    bool m_bField = false;
    uint32_t m_Column = 0;
    bool m_bNumeric = false;
    bool m_bDescending = false;
};

struct SortKey {
    CJString m_Text;
    int32_t m_Number = 0;
    uint32_t m_Index = 0;
};

SortKeyRules GetSortKeyRules(const CJHeader* header)
{
    SortKeyRules rules;
    if (header && header->GetSortColumn() < header->GetColumnCount()) {
        rules.m_bField = true;
        rules.m_Column = header->GetSortColumn();
        rules.m_bNumeric = header->GetColumnCompareKind(rules.m_Column);
        rules.m_bDescending = header->IsColumnDescending(rules.m_Column) == 1;
    }
    return rules;
}

void MakeSortKey(SortKey& key, const CVirtualTree& tree, CVirtualTree::Handle id, const SortKeyRules& rules)
{
    tree.GetDisplayName(key.m_Text, id);
    if (rules.m_bField) {
        CJString field;
        GetTabField(field, key.m_Text, rules.m_Column);
        key.m_Text = field;
        if (rules.m_bNumeric)
            key.m_Text.KeepOnlyChars(kNumericChars);
    }
    key.m_Text.TrimLeft();
    key.m_Number = rules.m_bNumeric ? key.m_Text.ToInt() : 0;
}

int CompareKeys(const SortKey& a, const SortKey& b, const SortKeyRules& rules)
{
    int result;
    if (rules.m_bNumeric)
        result = a.m_Number < b.m_Number ? -1 : (a.m_Number > b.m_Number ? 1 : 0);
    else
        result = a.m_Text.CompareNoCase(b.m_Text);
    return rules.m_bDescending ? -result : result;
}

// The order of the rows at indexes (into rows), by their keys.
void SortIndexes(std::vector<uint32_t>& indexes, const std::vector<JListRow>& rows, const CVirtualTree& tree,
    const SortKeyRules& rules)
{
    std::vector<SortKey> keys(indexes.size());
    for (size_t i = 0; i < indexes.size(); ++i) {
        MakeSortKey(keys[i], tree, rows[indexes[i]].m_Id, rules);
        keys[i].m_Index = indexes[i];
    }
    std::sort(keys.begin(), keys.end(),
        [&rules](const SortKey& a, const SortKey& b) { return CompareKeys(a, b, rules) < 0; });
    for (size_t i = 0; i < keys.size(); ++i)
        indexes[i] = keys[i].m_Index;
}

// Appends rows[first, last) to out with each run of siblings sorted, every
// row followed by its listed descendants.
void AppendSortedBlock(std::vector<JListRow>& out, const std::vector<JListRow>& rows, size_t first,
    size_t last, const CVirtualTree& tree, const SortKeyRules& rules)
{
    if (first >= last)
        return;
    const uint32_t depth = rows[first].m_Depth;
    std::vector<uint32_t> heads;
    for (size_t i = first; i < last; ++i)
        if (rows[i].m_Depth <= depth)
            heads.push_back(uint32_t(i));
    std::vector<uint32_t> order = heads;
    SortIndexes(order, rows, tree, rules);
    for (uint32_t head : order) {
        const auto next = std::upper_bound(heads.begin(), heads.end(), head);
        const size_t end = next == heads.end() ? last : *next;
        out.push_back(rows[head]);
        AppendSortedBlock(out, rows, size_t(head) + 1, end, tree, rules);
    }
}

// Last-child bits again after a reorder: a row carries its parent's mask
// and its own depth's bit when no sibling follows it.
void RecomputeLastChildMasks(std::vector<JListRow>& rows)
{
    uint32_t maxDepth = 0;
    for (const JListRow& row : rows)
        maxDepth = std::max(maxDepth, row.m_Depth);
    std::vector<bool> siblingFollows(size_t(maxDepth) + 1, false);
    std::vector<bool> isLast(rows.size(), false);
    for (size_t i = rows.size(); i-- > 0;) {
        const uint32_t depth = rows[i].m_Depth;
        isLast[i] = !siblingFollows[depth];
        siblingFollows[depth] = true;
        for (uint32_t deeper = depth + 1; deeper <= maxDepth; ++deeper)
            siblingFollows[deeper] = false;
    }
    std::vector<uint32_t> maskAtDepth(size_t(maxDepth) + 1, 0);
    for (size_t i = 0; i < rows.size(); ++i) {
        const uint32_t depth = rows[i].m_Depth;
        uint32_t mask = depth > 0 ? maskAtDepth[depth - 1] : (rows[i].m_LastChildMask & ~1u);
        if (isLast[i] && depth < 32)
            mask |= 1u << depth;
        rows[i].m_LastChildMask = mask;
        maskAtDepth[depth] = mask;
    }
}

} // namespace

void CJListBox::SortAll()
{
    if (m_Sort != 1 || m_Rows.empty() || !m_pSource)
        return;
    const Handle selected = GetSelectedId();
    const bool nested
        = std::any_of(m_Rows.begin(), m_Rows.end(), [](const JListRow& row) { return row.m_Depth > 0; });
    if (!nested) {
        SortRows(0, GetRowCount());
    } else {
        // Sorting a tree's rows as one run would part children from their
        // folders: each run of siblings is sorted instead.
        std::vector<JListRow> sorted;
        sorted.reserve(m_Rows.size());
        AppendSortedBlock(sorted, m_Rows, 0, m_Rows.size(), *m_pSource, GetSortKeyRules(GetHeader()));
        m_Rows.swap(sorted);
        RecomputeLastChildMasks(m_Rows);
    }
    // The selection follows its item.
    if (selected != kNoId)
        m_SelectedRow = FindRowById(selected);
}

void CJListBox::SortRows(uint32_t first, uint32_t count)
{
    if (m_Sort != 1 || count == 0 || !m_pSource || first >= m_Rows.size())
        return;
    count = std::min(count, GetRowCount() - first);
    std::vector<uint32_t> indexes(count);
    for (uint32_t i = 0; i < count; ++i)
        indexes[i] = first + i;
    SortIndexes(indexes, m_Rows, *m_pSource, GetSortKeyRules(GetHeader()));
    std::vector<JListRow> run(count);
    for (uint32_t i = 0; i < count; ++i)
        run[i] = m_Rows[indexes[i]];
    std::copy(run.begin(), run.end(), m_Rows.begin() + first);
}

int CJListBox::CompareRows(const JListRow& a, const JListRow& b) const
{
    if (!m_pSource)
        return 0;
    const SortKeyRules rules = GetSortKeyRules(GetHeader());
    SortKey keyA;
    SortKey keyB;
    MakeSortKey(keyA, *m_pSource, a.m_Id, rules);
    MakeSortKey(keyB, *m_pSource, b.m_Id, rules);
    return CompareKeys(keyA, keyB, rules);
}
